/*
 * Turns a value between two bounds into a needle position and back, and keeps it as a whole
 * number. Opening goes from value to percentage to needle. Dragging goes the other way, through
 * speedSliderDidUpdate into _value and the text below the dial. The choice leaves the picker in
 * hidePopup, which hands _value to the delegate.
 */
#include "ui/SelectSpeedPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "ui/DialPickerFace.h"
#include "ui/DialRange.h"
#include "ui/SelectSpeedPopupDelegate.h"
#include "ui/SpeedSlider.h"
#include "ui/TouchableLayerColor.h"

using namespace engine;

namespace {
// How far the value text sits below the dial's bottom edge, to its top.
constexpr float kValueDrop = 60.f;
} // namespace

SelectSpeedPopup* SelectSpeedPopup::create(int projectType, int value, int minimum, int maximum,
                                           const Color3B& barColor, const Color3B& titleColor,
                                           const Color3B& sectorColor, const Color3B& pointerColor,
                                           const Color3B& valueTextColor, const std::string& title,
                                           const std::string& prefix) {
    return initOrDelete(new SelectSpeedPopup(), [&](SelectSpeedPopup* popup) {
        return popup->init(projectType, value, minimum, maximum, barColor, titleColor, sectorColor, pointerColor,
                           valueTextColor, title, prefix);
    });
}

bool SelectSpeedPopup::init(int projectType, int value, int minimum, int maximum, const Color3B& barColor,
                            const Color3B& titleColor, const Color3B& sectorColor, const Color3B& pointerColor,
                            const Color3B& valueTextColor, const std::string& title, const std::string& prefix) {
    if (!BaseBlockPopup::init(projectType, barColor, titleColor, title, Size::ZERO)) return false;
    _minimum = minimum;
    _maximum = maximum;
    _value = DialRange::clampValue(value, minimum, maximum);
    _prefix = prefix;

    const Size card = _card->getContentSize();
    _dial = SpeedSlider::create(pointerColor, Color3B::WHITE, sectorColor);
    if (!_dial) return false;
    // The dial's bottom edge sits at half the height the bar leaves over: a card 400 high with a
    // bar of 60 puts it at 170.
    const float dialY = (card.height - static_cast<float>(_barHeight)) / 2.f;
    _dial->setPosition(Vec2(card.width / 2.f - _dial->getContentSize().width / 2.f, dialY));
    _card->addChild(_dial, 4);
    _valueLabel = DialPickerFace::addValueLabel(_card, Vec2(card.width / 2.f, dialY), Color4B(valueTextColor, 255));
    _valueLabel->setPositionY(dialY - kValueDrop - _valueLabel->getContentSize().height / 2.f);

    // As in the distance picker: the opening value is kept, not derived back from the needle.
    _dial->setPercentage(DialRange::percentageForValue(_value, _minimum, _maximum));
    // Connected only after the needle is placed, because setPercentage calls its delegate at once
    // and speedSliderDidUpdate would replace _value with one computed from the percentage.
    _dial->setDelegate(this);
    _showValue();
    return true;
}

void SelectSpeedPopup::speedSliderDidUpdate(SpeedSlider*, float percentage) {
    // A finger may still drag the needle while the popup closes; the value already reported must
    // not change then.
    if (isHiding()) return;
    _value = DialRange::valueForPercentage(percentage, _minimum, _maximum);
    _showValue();
}

void SelectSpeedPopup::_showValue() {
    _valueLabel->setString(_prefix + " " + std::to_string(_value));
}

void SelectSpeedPopup::hidePopup(bool animated) {
    // Read before the base call, which may start the hiding itself. A second call finds the popup
    // hiding and reports nothing more.
    const bool reported = isHiding();
    BaseBlockPopup::hidePopup(animated);
    if (!reported && _delegate) _delegate->popupDidSelectSpeed(this, _value);
}
