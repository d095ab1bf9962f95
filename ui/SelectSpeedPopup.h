#pragma once

#include "ui/BaseBlockPopup.h"
#include "ui/SpeedSliderDelegate.h"

#include <string>

namespace engine {
class Label;
}

class SelectSpeedPopupDelegate;

// Sets a speed between a minimum and a maximum on the needle dial, shown after a prefix text. Closing reports the
// speed to the delegate (not owned), once; until the user moves the needle it is the opening one.
class SelectSpeedPopup : public BaseBlockPopup, public SpeedSliderDelegate {
public:
    static SelectSpeedPopup* create(int projectType, int value, int minimum, int maximum,
                                    const engine::Color3B& barColor, const engine::Color3B& titleColor,
                                    const engine::Color3B& sectorColor, const engine::Color3B& pointerColor,
                                    const engine::Color3B& valueTextColor, const std::string& title,
                                    const std::string& prefix);

    void hidePopup(bool animated) override;
    using BaseBlockPopup::init;
    virtual bool init(int projectType, int value, int minimum, int maximum, const engine::Color3B& barColor,
                      const engine::Color3B& titleColor, const engine::Color3B& sectorColor,
                      const engine::Color3B& pointerColor, const engine::Color3B& valueTextColor,
                      const std::string& title, const std::string& prefix);
    void speedSliderDidUpdate(SpeedSlider* slider, float percentage) override;
    virtual SelectSpeedPopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(SelectSpeedPopupDelegate* delegate) { _delegate = delegate; }

    int getValue() const { return _value; }
    engine::Label* getValueLabel() const { return _valueLabel; }
    SpeedSlider* getDial() const { return _dial; }

private:
    SelectSpeedPopup() = default;
    void _showValue();

    SelectSpeedPopupDelegate* _delegate = nullptr; // not owned
    int _value = 0;
    int _minimum = 0;
    int _maximum = 0;
    engine::Label* _valueLabel = nullptr; // a child of the card
    SpeedSlider* _dial = nullptr;         // a child of the card
    std::string _prefix;
};
