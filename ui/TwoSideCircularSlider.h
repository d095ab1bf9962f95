#pragma once

#include "engine/base/Color.h"
#include "ui/CircularSlider.h"

// The round dial made two-sided: -100 to 100 percent, clockwise positive, tinted by the sign. One move turns it by
// at most a quarter turn and the value is clamped at the ends, so it never jumps from one end to the other.
class TwoSideCircularSlider : public CircularSlider {
public:
    static TwoSideCircularSlider* create(engine::Sprite* handle, engine::Sprite* track,
                                         const engine::Color3B& negativeColor, const engine::Color3B& positiveColor,
                                         float radiusFactor);

    void setPercentage(float percentage) override;
    float calculateTouchPosPercentage(const engine::Vec2& point) override;
    virtual bool init(engine::Sprite* handle, engine::Sprite* track, const engine::Color3B& negativeColor,
                      const engine::Color3B& positiveColor, float radiusFactor);

protected:
    TwoSideCircularSlider() = default;
    using CircularSlider::init;

    float _maximumStep = 1.5707964f;
    engine::Color3B _negativeColor;
    engine::Color3B _positiveColor;
};
