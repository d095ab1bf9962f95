#pragma once

#include "ui/BaseBlockPopup.h"
#include "ui/CircularSliderDelegate.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

class SelectRotationPopupDelegate;
class TwoSideCircularSlider;

// Sets a signed angle on the two-sided dial: the range runs from the minimum over twice the half range, the dial's
// centre is its middle. The value text shows the size of the turn with the degree sign and an icon for its side.
// Closing reports the angle to the delegate (not owned), once; until the user turns the dial it is the opening one.
class SelectRotationPopup : public BaseBlockPopup, public CircularSliderDelegate {
public:
    static SelectRotationPopup* create(int projectType, int value, int minimum, int halfRange,
                                       const engine::Color3B& barColor, const engine::Color3B& titleColor,
                                       const std::string& title, const std::string& negativeIconFile,
                                       const std::string& positiveIconFile, const engine::Color3B& positiveColor,
                                       const engine::Color3B& negativeColor, const engine::Color3B& valueTextColor);

    void hidePopup(bool animated) override;
    using BaseBlockPopup::init;
    virtual bool init(int projectType, int value, int minimum, int halfRange, const engine::Color3B& barColor,
                      const engine::Color3B& titleColor, const std::string& title, const std::string& negativeIconFile,
                      const std::string& positiveIconFile, const engine::Color3B& positiveColor,
                      const engine::Color3B& negativeColor, const engine::Color3B& valueTextColor);
    void circularSliderDidUpdate(CircularSlider* slider, float percentage) override;
    virtual SelectRotationPopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(SelectRotationPopupDelegate* delegate) { _delegate = delegate; }

    int getValue() const { return _value; }
    engine::Label* getValueLabel() const { return _valueLabel; }
    TwoSideCircularSlider* getDial() const { return _dial; }
    engine::Sprite* getNegativeIcon() const { return _negativeIcon; }
    engine::Sprite* getPositiveIcon() const { return _positiveIcon; }

private:
    SelectRotationPopup() = default;
    void _showValue();

    SelectRotationPopupDelegate* _delegate = nullptr; // not owned
    int _value = 0;
    int _minimum = 0;
    int _halfRange = 0;
    engine::Label* _valueLabel = nullptr;    // a child of the card
    TwoSideCircularSlider* _dial = nullptr;  // a child of the card
    engine::Sprite* _negativeIcon = nullptr; // a child of the card, or none
    engine::Sprite* _positiveIcon = nullptr; // a child of the card, or none
};
