/*
 * Turns a target by mixing its start and end angles with the time share.
 */
#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(double duration, float degrees) {
    auto* action = new RotateTo(duration, degrees);
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateTo::update(float time) {
    if (!_target) return;
    // From 350 to 10, time 0.5 gives 180. At 1 the end itself is set, free of float rounding.
    _target->setRotation(time == 1.f ? _end : _start + (_end - _start) * time);
}

} // namespace engine
