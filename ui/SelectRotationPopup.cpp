/*
 * Lets the user turn a dial to a signed angle and reports it on closing. init clamps the opening
 * value into the range, builds the dial, value text and side icons on the card, and sets the dial
 * to match. From then on each dial update is converted back to a value in _value and shown by
 * _showValue. hidePopup hands _value to the delegate, so closing without touching the dial reports
 * the clamped opening value.
 */
#include "ui/SelectRotationPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/DialPickerFace.h"
#include "ui/DialRange.h"
#include "ui/SelectRotationPopupDelegate.h"
#include "ui/TouchableLayerColor.h"
#include "ui/TwoSideCircularSlider.h"

#include <cstdlib>

using namespace engine;

namespace {
constexpr const char* kDegreeSign = "\u00B0";
}

SelectRotationPopup* SelectRotationPopup::create(int projectType, int value, int minimum, int halfRange,
                                                 const Color3B& barColor, const Color3B& titleColor,
                                                 const std::string& title, const std::string& negativeIconFile,
                                                 const std::string& positiveIconFile, const Color3B& positiveColor,
                                                 const Color3B& negativeColor, const Color3B& valueTextColor) {
    return initOrDelete(new SelectRotationPopup(), [&](SelectRotationPopup* popup) {
        return popup->init(projectType, value, minimum, halfRange, barColor, titleColor, title, negativeIconFile,
                           positiveIconFile, positiveColor, negativeColor, valueTextColor);
    });
}

bool SelectRotationPopup::init(int projectType, int value, int minimum, int halfRange, const Color3B& barColor,
                               const Color3B& titleColor, const std::string& title, const std::string& negativeIconFile,
                               const std::string& positiveIconFile, const Color3B& positiveColor,
                               const Color3B& negativeColor, const Color3B& valueTextColor) {
    if (!BaseBlockPopup::init(projectType, barColor, titleColor, title, Size::ZERO)) return false;
    _minimum = minimum;
    _halfRange = halfRange;
    // An opening value outside the range is corrected here, so the dial, the text and the final
    // report agree from the start.
    _value = DialRange::clampSignedValue(value, minimum, halfRange);

    Sprite* background = DialPickerFace::addBackground(_card, _barHeight);
    _dial = TwoSideCircularSlider::create(DialPickerFace::createTinted(DialPickerFace::kHandlePicture, barColor),
                                          DialPickerFace::createTinted(DialPickerFace::kTrackPicture, barColor),
                                          negativeColor, positiveColor, DialPickerFace::kRadiusFactor);
    if (!_dial) return false;
    DialPickerFace::placeOnBackground(_dial, _card, background);
    _valueLabel = DialPickerFace::addValueLabel(_card, background->getPosition(), Color4B(valueTextColor, 255));
    _negativeIcon = DialPickerFace::addIconAbove(_card, negativeIconFile, _valueLabel);
    _positiveIcon = DialPickerFace::addIconAbove(_card, positiveIconFile, _valueLabel);

    // As in the distance picker: the opening value is kept, not derived back from the dial.
    _dial->setPercentage(DialRange::signedPercentageForValue(_value, _minimum, _halfRange));
    // The delegate is connected after the percentage is set, so positioning the dial cannot call
    // circularSliderDidUpdate and overwrite _value with a converted figure.
    _dial->setDelegate(this);
    _showValue();
    return true;
}

// Updates that arrive while the popup is closing are dropped, so the text keeps showing the angle
// that was reported.
void SelectRotationPopup::circularSliderDidUpdate(CircularSlider*, float percentage) {
    if (isHiding()) return;
    _value = DialRange::valueForSignedPercentage(percentage, _minimum, _halfRange);
    _showValue();
}

void SelectRotationPopup::_showValue() {
    // The sign is left to the icons: -45 shows 45 with the degree sign. Widening before abs
    // matters for the lowest int, whose positive counterpart does not fit in an int.
    _valueLabel->setString(std::to_string(std::abs(static_cast<long long>(_value))) + kDegreeSign);
    // Zero counts as positive, so exactly one side is chosen for each value. Either icon may be
    // null and is then skipped.
    const bool negative = _value < 0;
    if (_negativeIcon) _negativeIcon->setVisible(negative);
    if (_positiveIcon) _positiveIcon->setVisible(!negative);
}

// The hiding state is read before the base call, which starts the hiding; read afterwards, it
// would suppress the report even on the first close. A repeated call finds it already set and
// reports nothing.
void SelectRotationPopup::hidePopup(bool animated) {
    const bool reported = isHiding();
    BaseBlockPopup::hidePopup(animated);
    if (!reported && _delegate) _delegate->popupDidSelectRotation(this, _value);
}
