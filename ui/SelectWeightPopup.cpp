/*
 * Reuses the distance picker's dial and changes only how its value is shown: _showValue turns the
 * number into one of three level keys and displays the localized text. The value itself stays a
 * number, so the exact threshold is kept.
 */
#include "ui/SelectWeightPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "ui/LocalizedString.h"

#include <algorithm>

using namespace engine;

namespace {
// Both bounds belong to the lower level: 85 is still level 1, 86 to 169 are level 2, and 170
// starts level 3.
constexpr int kLevel1Top = 85;
constexpr int kLevel2Top = 169;
constexpr Color4B kLevelTextColour(100, 100, 100, 255);
} // namespace

SelectWeightPopup* SelectWeightPopup::create(int projectType, int value, int minimum, int maximum,
                                             const Color3B& barColor, const Color3B& titleColor,
                                             const std::string& title, const std::string& iconFile) {
    return initOrDelete(new SelectWeightPopup(), [&](SelectWeightPopup* popup) {
        return popup->init(projectType, value, minimum, maximum, barColor, titleColor, title, iconFile);
    });
}

bool SelectWeightPopup::init(int projectType, int value, int minimum, int maximum, const Color3B& barColor,
                             const Color3B& titleColor, const std::string& title, const std::string& iconFile) {
    return SelectDistancePopup::init(projectType, value, minimum, maximum, barColor, titleColor, title, std::string(),
                                     iconFile, kLevelTextColour);
}

const char* SelectWeightPopup::getLevelKey(int value) {
    if (value <= kLevel1Top) return "weight_level1";
    if (value <= kLevel2Top) return "weight_level2";
    return "weight_level3";
}

void SelectWeightPopup::_showValue() {
    _valueLabel->setString(LocalizedString::create(getLevelKey(_value)));
    float width = _valueLabel->getContentSize().width;
    // Text only shrinks, never grows: a width of 200 gives 0.7, a width of 100 stays at 1. An
    // empty width skips the division.
    _valueLabel->setScale(width > 0.f ? std::min(1.f, kMaxLevelWidth / width) : 1.f);
}
