#pragma once

class CircularSlider;

// Hears every change of a circular dial, from code or from a finger.
class CircularSliderDelegate {
public:
    virtual ~CircularSliderDelegate() = default;
    virtual void circularSliderDidUpdate(CircularSlider* slider, float percentage) = 0;
};
