/*
 * Helpers shared by the motion blocks. One group picks colours and icons by project type and opens
 * pickers that start from the asking block's values; the other bounds numbers on their way into a
 * step time or a robot command. Nothing is kept between calls.
 */
#include "blocks/MotionPickers.h"

#include "blocks/ControlBlockNode.h"
#include "ui/LocalizedString.h"
#include "ui/PopupHost.h"
#include "ui/SelectSpeedPopup.h"
#include "ui/UiConstants.h"

#include <cmath>
#include <limits>

using namespace engine;

MotionPickers::Colours MotionPickers::getColours(const ControlBlockNode& block) {
    const Color3B& blockColour = block.getBlockColour();
    if (block.getProjectType() == kProjectTypeBimlet) {
        return {blockColour, Color3B::BLACK, Color4B(blockColour.r, blockColour.g, blockColour.b, 255)};
    }
    return {blockColour, Color3B::WHITE, Color4B(100, 100, 100, 255)};
}

const char* MotionPickers::getDriveIcon(int projectType) {
    return projectType == kProjectTypeBimlet ? "res/bimlet/DriveIcon.png" : "res/DriveIcon.png";
}

void MotionPickers::show(BaseControlPopup* picker) {
    PopupHost::post(picker);
}

void MotionPickers::showSpeedPicker(const ControlBlockNode& block, SelectSpeedPopupDelegate* delegate, int speed,
                                    int maximum, const char* titleKey) {
    const Colours colours = getColours(block);
    SelectSpeedPopup* picker = SelectSpeedPopup::create(
        block.getProjectType(), speed, kMinimumSpeed, maximum, colours.bar, colours.title, kSpeedSectorColour,
        kSpeedPointerColour, Color3B(colours.valueText), LocalizedString::create(titleKey), "");
    // Set before the picker is handed over, so a choice has a receiver from the moment it shows.
    picker->setDelegate(delegate);
    show(picker);
}

// The comparison alone turns away NaN, zero and negatives; the finite test is there for positive
// infinity, which is also above zero.
float MotionPickers::toSafeStepSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
}

// Both limits are tested before the cast, so the value fits by then: 2147483648, the magnitude of
// the most negative int, becomes 2147483647.
int32_t MotionPickers::toCommandInt(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
