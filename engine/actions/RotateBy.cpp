/*
 * Reuses the turn to an angle, setting its end from the rotation found at each start.
 */
#include "engine/actions/RotateBy.h"

namespace engine {

RotateBy* RotateBy::create(double duration, float degrees) {
    auto* action = new RotateBy(duration, degrees);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    // From 350 by 20 the end is 370, without wrapping.
    _end = _start + _delta;
}

} // namespace engine
