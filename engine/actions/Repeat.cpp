/*
 * Plays one inner action several times by stopping and restarting it on the same target. advance()
 * feeds it time until a run ends, then gives what is left to the next run. Time left after the
 * last run goes back to the caller.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * times), _inner(action), _times(times) {
    _inner->retain();
}

Repeat::~Repeat() {
    _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _runsDone = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_target && _runsDone < _times) _inner->stop();
    ActionInterval::stop();
}

double Repeat::advance(double dt) {
    if (_done || !_target) return dt;
    // A callback in the inner action may stop or restart this repeat; a null _target or changed
    // _starts then ends this call.
    unsigned int run = _starts;
    while (_runsDone < _times) {
        double left = _inner->advance(dt);
        if (!_target || run != _starts) return 0.0;
        if (!_inner->isDone()) {
            _elapsed += dt;
            return 0.0;
        }
        // With runs of 0.1 and dt 0.25, the first uses 0.1 and leaves 0.15 for the second.
        _elapsed += dt - left;
        dt = left;
        _inner->stop();
        if (++_runsDone < _times) _inner->startWithTarget(_target);
    }
    // Drops the rounding error of the added slices. With zero times the loop is skipped and the
    // whole dt is returned.
    _elapsed = _duration;
    _done = true;
    return dt;
}

double Repeat::getTimeToNextEvent() const {
    if (_done || !_target) return kNoEvent;
    return _runsDone < _times ? _inner->getTimeToNextEvent() : 0.0;
}

void Repeat::update(float time) {
    _advanceToShare(time);
}

} // namespace engine
