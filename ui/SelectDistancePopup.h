#pragma once

#include "ui/BaseBlockPopup.h"
#include "ui/CircularSliderDelegate.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class SelectDistancePopupDelegate;

// Sets a whole number between a minimum and a maximum on the round dial, shown through a value format ("%d", or
// "%d cm / %.2f inch" for a figure with its inches) with an optional icon above it. While open it only previews;
// closing reports the value to the delegate (not owned), once. Until the user turns the dial the value is the one
// it was opened with.
class SelectDistancePopup : public BaseBlockPopup, public CircularSliderDelegate {
public:
    // The cm to inch factor of the second figure.
    static constexpr float kInchesPerCm = 0.393701f;

    // An empty icon file shows no icon.
    static SelectDistancePopup* create(int projectType, int value, int minimum, int maximum,
                                       const engine::Color3B& barColor, const engine::Color3B& titleColor,
                                       const std::string& title, const std::string& valueFormat,
                                       const std::string& iconFile, const engine::Color4B& valueTextColor);

    void hidePopup(bool animated) override;
    using BaseBlockPopup::init;
    virtual bool init(int projectType, int value, int minimum, int maximum, const engine::Color3B& barColor,
                      const engine::Color3B& titleColor, const std::string& title, const std::string& valueFormat,
                      const std::string& iconFile, const engine::Color4B& valueTextColor);
    void circularSliderDidUpdate(CircularSlider* slider, float percentage) override;
    virtual SelectDistancePopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(SelectDistancePopupDelegate* delegate) { _delegate = delegate; }

    int getValue() const { return _value; }
    engine::Label* getValueLabel() const { return _valueLabel; }
    CircularSlider* getDial() const { return _dial; }
    engine::Sprite* getIcon() const { return _icon; }

protected:
    SelectDistancePopup() = default;
    // Shows the current value in the label.
    virtual void _showValue();

    SelectDistancePopupDelegate* _delegate = nullptr; // not owned
    engine::Label* _valueLabel = nullptr;             // a child of the card
    int _value = 0;
    int _minimum = 0;
    int _maximum = 0;
    std::string _valueFormat;
    int _conversionCount = 0;
    CircularSlider* _dial = nullptr; // a child of the card
    engine::Sprite* _icon = nullptr; // a child of the card, or none
};
