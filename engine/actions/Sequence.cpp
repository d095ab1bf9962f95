/*
 * Runs a list of steps on one target, one at a time, with _current marking the running step.
 * advance() gives time to that step, stops it when done and starts the next with what remains.
 * Once no step is left, the unused time goes back to the caller, which lets sequences nest.
 */
#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& steps) {
    double duration = 0.0;
    for (FiniteTimeAction* step : steps) {
        // Nulls are found before the sequence is allocated, so nothing needs undoing.
        if (!step) return nullptr;
        duration += step->getDuration();
    }
    auto* sequence = new Sequence(duration);
    for (FiniteTimeAction* step : steps)
        sequence->_steps.pushBack(step);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    if (!_steps.empty()) _steps[0]->startWithTarget(target);
}

void Sequence::stop() {
    if (_target && _current < _steps.size()) _steps[_current]->stop();
    ActionInterval::stop();
}

double Sequence::advance(double dt) {
    if (_done || !_target) return dt;
    unsigned int run = _starts;
    while (_current < _steps.size()) {
        FiniteTimeAction* step = _steps[_current];
        double left = step->advance(dt);
        // A callback stopped or restarted this sequence: what it did stands, nothing more runs here.
        if (!_target || run != _starts) return 0.0;
        if (!step->isDone()) {
            _elapsed += dt;
            return 0.0;
        }
        double used = dt - left;
        _elapsed += used;
        // A delay of 0.1 given 0.25 leaves 0.15, which the next step gets on the next pass.
        dt = left;
        step->stop();
        if (++_current < _steps.size()) _steps[_current]->startWithTarget(_target);
    }
    // The added slices can differ slightly from the summed lengths, so _elapsed is set to the
    // total.
    _elapsed = _duration;
    _done = true;
    return dt;
}

double Sequence::getTimeToNextEvent() const {
    if (_done || !_target) return kNoEvent;
    // An empty sequence is due at once, and its first advance finishes it.
    return _current < _steps.size() ? _steps[_current]->getTimeToNextEvent() : 0.0;
}

void Sequence::update(float time) {
    _advanceToShare(time);
}

} // namespace engine
