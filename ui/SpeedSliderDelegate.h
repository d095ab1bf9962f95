#pragma once

class SpeedSlider;

// Hears every change of the needle dial.
class SpeedSliderDelegate {
public:
    virtual ~SpeedSliderDelegate() = default;
    virtual void speedSliderDidUpdate(SpeedSlider* slider, float percentage) = 0;
};
