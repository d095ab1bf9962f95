/*
 * Bends an inner action's time by the inverse power: with rate 2, time 0.25 shows 0.5 of it.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    if (!inner) return nullptr;
    auto* action = new EaseOut(inner, rate);
    action->autorelease();
    return action;
}

float EaseOut::ease(float time) const {
    return std::pow(time, 1.f / _rate);
}

} // namespace engine
