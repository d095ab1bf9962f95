/*
 * Stores a volume number, shows it on the value label and sends it to the robot when the block
 * runs. The edition matters only for the picker, whose range and look are chosen from two
 * constants when it is created; the command and the saved form are the same for both. Every change
 * of the volume goes through setVolume, which keeps the number and the label in step.
 */
#include "blocks/ActionSetVolumeBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "robot/ToboRobot.h"
#include "ui/SelectDistancePopup.h"
#include "ui/UiConstants.h"

#include <string>

using namespace engine;

namespace {

// The picker of each edition: its range and its look.
struct VolumePicker {
    // Both ends are handed to the picker; setVolume does not apply them.
    int minimum;
    int maximum;
    const char* iconFile;
};
constexpr VolumePicker kToboVolumePicker{0, 7, "res/VolumeIcon.png"};
constexpr VolumePicker kBimletVolumePicker{1, 10, "res/bimlet/VolumeIcon.png"};
constexpr Color4B kToboValueTextColour{100, 100, 100, 255};

} // namespace

ActionSetVolumeBlock::ActionSetVolumeBlock() {
    controlType = kControlTypeActionSetVolume;
}

ActionSetVolumeBlock* ActionSetVolumeBlock::create(const std::string& picture, const Color3B& blockColour,
                                                   const Color3B& executingColour, const Color4B& captionTextColour,
                                                   const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new ActionSetVolumeBlock(), [&](ActionSetVolumeBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool ActionSetVolumeBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                                const Color4B& captionTextColour, const Color3B& buttonColour,
                                const Color4B& valueTextColour) {
    if (!_initActionFace(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour,
                         kStepSeconds)) {
        return false;
    }
    // The start value 4 lies within both pickers' ranges, 0 to 7 and 1 to 10, so it does not
    // depend on the project type, which is not set yet when a block is created from the table. The
    // label must exist by now.
    setVolume(4);
    return true;
}

// The distance picker serves here as a plain number picker, so the value it reports is the volume
// itself.
void ActionSetVolumeBlock::popupDidSelectDistance(SelectDistancePopup* popup, int value) {
    (void)popup;
    setVolume(value);
}

void ActionSetVolumeBlock::setVolume(int newVolume) {
    volume = newVolume;
    getValueLabel()->setString(std::to_string(newVolume));
}

void ActionSetVolumeBlock::_sendRobotCommand(ToboRobot* robot) {
    robot->setToboVolume(volume);
}

BaseControlPopup* ActionSetVolumeBlock::_createPicker() {
    // Read each time a picker is made, so the project type has to be set before the block is asked
    // for one. Any type other than the licensed edition gets the standard picker.
    const bool licensed = projectType == kProjectTypeBimlet;
    const VolumePicker& range = licensed ? kBimletVolumePicker : kToboVolumePicker;
    SelectDistancePopup* picker = SelectDistancePopup::create(
        projectType, volume, range.minimum, range.maximum, blockColour, _getTitleColour(), _getCaptionText(), "%d",
        range.iconFile, licensed ? Color4B(blockColour, 255) : kToboValueTextColour);
    if (picker) picker->setDelegate(this);
    return picker;
}

rapidjson::Value ActionSetVolumeBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    object.AddMember("volume", volume, allocator);
    return object;
}

void ActionSetVolumeBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    // Runs after the base class has read its part, and goes through the setter so that the label
    // shows the loaded number.
    setVolume(SafeJson::readInt(object, "volume"));
}
