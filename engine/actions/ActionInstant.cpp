#include "engine/actions/ActionInstant.h"

#include "engine/actions/ActionManager.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _fired = false;
}

void ActionInstant::step(float dt) {
    advance(ActionManager::getMomentBeingProcessed(), dt);
}

double ActionInstant::advance(double at, double dt) {
    if (_fired || !_target) return dt;
    _fired = true;
    ActionManager::setMomentBeingProcessed(at);
    update(1.f);
    return dt;
}

double ActionInstant::getTimeToNextEvent() const {
    return _fired || !_target ? kNoEvent : 0.0;
}

} // namespace engine
