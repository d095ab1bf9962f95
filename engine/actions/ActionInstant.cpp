/*
 * Fires update once per start and uses up no time.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _fired = false;
}

double ActionInstant::advance(double dt) {
    if (_fired || !_target) return dt;
    // Set before update, so a restart from inside the callback stays pending.
    _fired = true;
    update(1.f);
    return dt;
}

double ActionInstant::getTimeToNextEvent() const {
    return _fired || !_target ? kNoEvent : 0.0;
}

} // namespace engine
