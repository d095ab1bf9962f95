/*
 * Tints a target by mixing red, green and blue separately between the start and end colours.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest level: 10 to 20 at 0.25 gives 12.5 and then 13. The clamp matters when
// time goes past 1: 200 to 250 at 1.2 gives 260, which does not fit a uint8_t and becomes 255.
uint8_t mix(uint8_t from, uint8_t to, float time) {
    float value = std::round(from + (static_cast<float>(to) - from) * time);
    return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f));
}

} // namespace

TintTo* TintTo::create(double duration, const Color3B& color) {
    auto* action = new TintTo(duration, color);
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float time) {
    if (!_target) return;
    if (time == 1.f) {
        _target->setColor(_end);
        return;
    }
    _target->setColor(Color3B(mix(_start.r, _end.r, time), mix(_start.g, _end.g, time), mix(_start.b, _end.b, time)));
}

} // namespace engine
