/*
 * Bends an inner action's time so that it runs past its end and returns.
 */
#include "engine/actions/EaseBackOut.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* action = new EaseBackOut(inner);
    action->autorelease();
    return action;
}

float EaseBackOut::ease(float time) const {
    // At time 0.5, t is -0.5 and the result about 1.088.
    float t = time - 1.f;
    return t * t * ((kOvershoot + 1.f) * t + kOvershoot) + 1.f;
}

} // namespace engine
