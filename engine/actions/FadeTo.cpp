/*
 * Moves a node's opacity in a straight line from its value at the start to a given end.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(double duration, uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!_target) return;
    float opacity = time == 1.f ? _end : std::round(_start + (static_cast<float>(_end) - _start) * time);
    // Eases may overshoot: from 0 to 255, a time of 1.2 gives 306, held to 255 to fit the byte.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.f, 255.f)));
}

} // namespace engine
