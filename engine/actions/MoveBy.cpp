/*
 * Reuses the straight move, working out its end from the offset at each start.
 */
#include "engine/actions/MoveBy.h"

namespace engine {

MoveBy* MoveBy::create(double duration, const Vec2& offset) {
    auto* action = new MoveBy(duration, offset);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // _start is fresh only after the base call.
    _end = _start + _offset;
}

} // namespace engine
