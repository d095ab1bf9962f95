/*
 * Makes the target invisible when the action fires, or does nothing without a target.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

} // namespace engine
