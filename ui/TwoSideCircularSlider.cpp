/*
 * Converts between a signed percentage and a position on the dial. calculateTouchPosPercentage
 * works out a new value from a touch point and the current value without storing it; setPercentage
 * stores a value, then updates tint, ring and handle before it tells the delegate.
 */
#include "ui/TwoSideCircularSlider.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {
// A full turn of 2 pi divided by 100.
constexpr float kRadiansPerPercent = 0.06283185f;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
} // namespace

TwoSideCircularSlider* TwoSideCircularSlider::create(Sprite* handle, Sprite* track, const Color3B& negativeColor,
                                                     const Color3B& positiveColor, float radiusFactor) {
    return initOrDelete(new TwoSideCircularSlider(), [&](TwoSideCircularSlider* slider) {
        return slider->init(handle, track, negativeColor, positiveColor, radiusFactor);
    });
}

bool TwoSideCircularSlider::init(Sprite* handle, Sprite* track, const Color3B& negativeColor,
                                 const Color3B& positiveColor, float radiusFactor) {
    // The colours come first: the base's init already shows 0 % through the override.
    _negativeColor = negativeColor;
    _positiveColor = positiveColor;
    return CircularSlider::init(handle, track, radiusFactor);
}

void TwoSideCircularSlider::setPercentage(float percentage) {
    _percentage = percentage;
    bool negative = percentage < 0.f;
    const Color3B& tint = negative ? _negativeColor : _positiveColor;
    _handle->setColor(tint);
    // The ring shows its picture's own tint, so the sign colour replaces the one the picture was made with.
    _ring->getSprite()->setColor(tint);
    // The ring is given the size of the value and a direction: -25 fills a quarter in reverse.
    // Zero counts as positive.
    _ring->setReverseDirection(negative);
    _ring->setPercentage(negative ? -percentage : percentage);
    _placeHandle(percentage);
    _notifyDelegate(percentage);
}

float TwoSideCircularSlider::calculateTouchPosPercentage(const Vec2& point) {
    float current = _percentage * kRadiansPerPercent;
    // Percentages run clockwise from the top, angles counter-clockwise from the right, so 25 %
    // gives direction 0.
    float handleDirection = std::numbers::pi_v<float> / 2.f - current;
    Vec2 handle(std::cos(handleDirection), std::sin(handleDirection));
    float turn = handle.getAngle(point);
    // A clockwise turn is negative, so subtracting it raises the value: from 25 %, an eighth of a
    // turn clockwise gives 37.5 %. A step above the limit keeps the current value.
    float angle = std::fabs(turn) > _maximumStep ? current : current - turn;
    return std::clamp(angle * 100.f / kTwoPi, -100.f, 100.f);
}
