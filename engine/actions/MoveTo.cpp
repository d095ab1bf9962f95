/*
 * Moves a target by mixing its start and end positions with the time share.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(double duration, const Vec2& position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float time) {
    if (!_target) return;
    // At exactly 1 the end itself is used, as the float sum could miss it slightly.
    _target->setPosition(time == 1.f ? _end : _start + (_end - _start) * time);
}

} // namespace engine
