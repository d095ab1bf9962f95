/*
 * Keeps one inner action going by stopping and restarting it whenever it is done. Time left over
 * from a run flows into the next within the same advance, and this action itself never finishes.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : ActionInterval(kNoEvent), _inner(action) {
    _inner->retain();
}

RepeatForever::~RepeatForever() {
    _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_target) _inner->stop();
    ActionInterval::stop();
}

double RepeatForever::advance(double dt) {
    if (!_target) return dt;
    unsigned int run = _starts;
    for (;;) {
        double left = _inner->advance(dt);
        if (!_target || run != _starts) return 0.0;
        if (!_inner->isDone()) return 0.0;
        dt = left;
        _inner->stop();
        _inner->startWithTarget(_target);
        // A run that takes no time would never use up dt, so the loop leaves after one.
        if (_inner->getDuration() == 0.0) return 0.0;
    }
}

double RepeatForever::getTimeToNextEvent() const {
    // A zero-length inner action would be due again after each run, and reporting that would keep
    // a spawn stepping by 0 without end.
    if (!_target || _inner->getDuration() == 0.0) return kNoEvent;
    return _inner->getTimeToNextEvent();
}

} // namespace engine
