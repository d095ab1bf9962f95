/*
 * Supplies the defaults of an action that is done at once, changes nothing and hands back all the
 * time it gets.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
    ++_starts;
}

void Action::stop() {
    _target = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::update(float) {}

double Action::advance(double dt) {
    return dt;
}

double Action::getTimeToNextEvent() const {
    return kNoEvent;
}

} // namespace engine
