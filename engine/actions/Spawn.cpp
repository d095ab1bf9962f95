/*
 * Runs several actions on one target side by side. advance() cuts dt into slices that end at the
 * nearest next event of the running actions, and gives a slice to all of them before cutting the
 * next. The spawn is done when no action is running, and the time after that goes back to the
 * caller.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    double duration = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) return nullptr;
        duration = std::max(duration, action->getDuration());
    }
    auto* spawn = new Spawn(duration);
    for (FiniteTimeAction* action : actions)
        spawn->_actions.pushBack(action);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* action : _actions)
        action->startWithTarget(target);
}

void Spawn::stop() {
    if (_target) {
        for (FiniteTimeAction* action : _actions) {
            if (!action->isDone()) action->stop();
        }
    }
    ActionInterval::stop();
}

double Spawn::advance(double dt) {
    if (_done || !_target) return dt;
    unsigned int run = _starts;
    for (;;) {
        double toNext = getTimeToNextEvent();
        bool reachesMoment = toNext <= dt;
        // With dt 0.25 and the nearest event at 0.1, the first slice is 0.1 and 0.15 stays for the
        // next pass.
        double slice = reachesMoment ? toNext : dt;
        for (FiniteTimeAction* action : _actions) {
            if (action->isDone()) continue;
            action->advance(slice);
            // An action's callback may have stopped or restarted this spawn, so the rest of the
            // slice is dropped.
            if (!_target || run != _starts) return 0.0;
        }
        dt -= slice;
        _elapsed += slice;
        bool running = std::any_of(_actions.begin(), _actions.end(), [](FiniteTimeAction* a) { return !a->isDone(); });
        if (!running) {
            _elapsed = _duration;
            _done = true;
            return reachesMoment ? dt : 0.0;
        }
        if (!reachesMoment) return 0.0;
    }
}

double Spawn::getTimeToNextEvent() const {
    if (_done || !_target) return kNoEvent;
    double toNext = kNoEvent;
    bool running = false;
    for (FiniteTimeAction* action : _actions) {
        if (action->isDone()) continue;
        running = true;
        toNext = std::min(toNext, action->getTimeToNextEvent());
    }
    // With nothing running 0 is reported, so an empty spawn takes a zero slice and is done at
    // once.
    return running ? toNext : 0.0;
}

void Spawn::update(float time) {
    _advanceToShare(time);
}

} // namespace engine
