/*
 * Bends an inner action's time by a power: with rate 2, time 0.5 shows 0.25 of it.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    if (!inner) return nullptr;
    auto* action = new EaseIn(inner, rate);
    action->autorelease();
    return action;
}

float EaseIn::ease(float time) const {
    return std::pow(time, _rate);
}

} // namespace engine
