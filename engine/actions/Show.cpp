/*
 * Makes the target visible when the action fires, or does nothing without a target.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

} // namespace engine
