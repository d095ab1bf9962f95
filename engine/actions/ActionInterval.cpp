/*
 * Turns spans of time into shares of a duration and returns whatever the last span leaves over.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _done = false;
}

double ActionInterval::advance(double dt) {
    if (_done || !_target) return dt;
    // With 0.3 s left, a dt of 0.5 shows the end state and returns 0.2.
    double remaining = _duration - _elapsed;
    if (dt >= remaining) {
        _elapsed = _duration;
        _done = true;
        update(1.f);
        return dt - remaining;
    }
    _elapsed += dt;
    update(static_cast<float>(_elapsed / _duration));
    return 0.0;
}

void ActionInterval::_advanceToShare(float time) {
    double wanted = time >= 1.f ? _duration : static_cast<double>(time) * _duration;
    // A share of 1 advances even by 0, so a zero duration still gets its final update.
    if (wanted > _elapsed || time >= 1.f) {
        advance(std::max(wanted - _elapsed, 0.0));
    }
}

double ActionInterval::getTimeToNextEvent() const {
    if (_done || !_target) return kNoEvent;
    return _duration - _elapsed;
}

} // namespace engine
