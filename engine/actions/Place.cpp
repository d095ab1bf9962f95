/*
 * Sets the target's position in one step when the action fires, or does nothing without a target.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

} // namespace engine
