/*
 * Keeps a whole number in step with a round dial and a text label, and hands it to the delegate
 * when the popup closes. init clamps the opening value, builds the dial, label and icon on the
 * card, and only then listens to the dial. Each turn comes in through circularSliderDidUpdate,
 * which converts the percentage to a value and redraws the label. hidePopup reports the last value
 * stored.
 */
#include "ui/SelectDistancePopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/CircularSlider.h"
#include "ui/DialPickerFace.h"
#include "ui/DialRange.h"
#include "ui/SelectDistancePopupDelegate.h"
#include "ui/TouchableLayerColor.h"
#include "ui/ValueFormat.h"

using namespace engine;

SelectDistancePopup* SelectDistancePopup::create(int projectType, int value, int minimum, int maximum,
                                                 const Color3B& barColor, const Color3B& titleColor,
                                                 const std::string& title, const std::string& valueFormat,
                                                 const std::string& iconFile, const Color4B& valueTextColor) {
    return initOrDelete(new SelectDistancePopup(), [&](SelectDistancePopup* popup) {
        return popup->init(projectType, value, minimum, maximum, barColor, titleColor, title, valueFormat, iconFile,
                           valueTextColor);
    });
}

bool SelectDistancePopup::init(int projectType, int value, int minimum, int maximum, const Color3B& barColor,
                               const Color3B& titleColor, const std::string& title, const std::string& valueFormat,
                               const std::string& iconFile, const Color4B& valueTextColor) {
    if (!BaseBlockPopup::init(projectType, barColor, titleColor, title, Size::ZERO)) return false;
    _minimum = minimum;
    _maximum = maximum;
    // Clamped before the dial and label are built from it, so both start from the same value,
    // which is also the one reported if the dial is never turned.
    _value = DialRange::clampValue(value, minimum, maximum);
    _valueFormat = valueFormat;
    // Counted once here, because _showValue uses it to decide how many figures to pass to the
    // format.
    _conversionCount = ValueFormat::countPercentSigns(valueFormat);

    Sprite* background = DialPickerFace::addBackground(_card, _barHeight);
    _dial = CircularSlider::create(DialPickerFace::createTinted(DialPickerFace::kHandlePicture, barColor),
                                   DialPickerFace::createTinted(DialPickerFace::kTrackPicture, barColor),
                                   DialPickerFace::kRadiusFactor);
    // Without a dial there is nothing to pick with, so the whole init fails.
    if (!_dial) return false;
    DialPickerFace::placeOnBackground(_dial, _card, background);
    _valueLabel = DialPickerFace::addValueLabel(_card, background->getPosition(), valueTextColor);
    // The icon is placed relative to the value label, so the label has to be made first.
    _icon = DialPickerFace::addIconAbove(_card, iconFile, _valueLabel);

    // The dial shows the opening value before it reports to us: mapped back, the percentage would not always give
    // the same whole number.
    _dial->setPercentage(DialRange::percentageForValue(_value, _minimum, _maximum));
    _dial->setDelegate(this);
    // Setting the percentage above does not reach circularSliderDidUpdate, as the delegate was not
    // attached yet, so the first text is written here.
    _showValue();
    return true;
}

void SelectDistancePopup::circularSliderDidUpdate(CircularSlider*, float percentage) {
    // Once closing has begun the value is frozen, so a late dial movement cannot make getValue
    // differ from what was reported.
    if (isHiding()) return;
    _value = DialRange::valueForPercentage(percentage, _minimum, _maximum);
    _showValue();
}

void SelectDistancePopup::_showValue() {
    switch (_conversionCount) {
    case 2:
        // The second figure is the same value in inches: 30 gives 30 * 0.393701 = 11.81, so the
        // format needs its whole number first and its decimal second.
        _valueLabel->setString(ValueFormat::fill(_valueFormat, _value, static_cast<float>(_value) * kInchesPerCm));
        break;
    case 1:
        _valueLabel->setString(ValueFormat::fill(_valueFormat, _value));
        break;
    // A format with no conversion, or with more than two, leaves the label empty, since there are
    // no matching figures to fill it with.
    default:
        _valueLabel->setString(std::string());
        break;
    }
}

void SelectDistancePopup::hidePopup(bool animated) {
    // Read before the base call, which begins the hiding: afterwards a first close and a repeated
    // one would look the same, and the value could be reported twice or not at all.
    const bool reported = isHiding();
    BaseBlockPopup::hidePopup(animated);
    if (!reported && _delegate) _delegate->popupDidSelectDistance(this, _value);
}
