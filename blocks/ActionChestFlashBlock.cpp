/*
 * Keeps one flash speed for the chest light, shows it as text on the edit button and turns it into
 * a robot command when the step runs. The speed comes from init, from the picker through
 * popupDidSelect or from a saved project through loadJsonValue, and all three go through setSpeed
 * so that the text follows the value. The picker, the saved object and the command then read the
 * same field. The colour is not stored here but asked of the robot at each step.
 */
#include "blocks/ActionChestFlashBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "robot/ToboRobot.h"
#include "ui/LocalizedString.h"
#include "ui/SelectChestFlashPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

// Indexed by speed in the same order as kFlashTimings, so the two tables must change together. The
// index is also the number written to saved projects, so a new order would change what existing
// ones mean.
constexpr const char* kSpeedTextKeys[ActionChestFlashBlock::kSpeedCount] = {"chest_flash_slow", "chest_flash_medium",
                                                                            "chest_flash_fast", "chest_flash_v_fast"};

bool isKnownSpeed(int speed) {
    return speed >= 0 && speed < ActionChestFlashBlock::kSpeedCount;
}

} // namespace

ActionChestFlashBlock::ActionChestFlashBlock() {
    controlType = kControlTypeActionChestFlash;
}

ActionChestFlashBlock* ActionChestFlashBlock::create(const std::string& picture, const Color3B& blockColour,
                                                     const Color3B& executingColour, const Color4B& captionTextColour,
                                                     const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new ActionChestFlashBlock(), [&](ActionChestFlashBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool ActionChestFlashBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                                 const Color4B& captionTextColour, const Color3B& buttonColour,
                                 const Color4B& valueTextColour) {
    if (!_initActionFace(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour,
                         kStepSeconds)) {
        return false;
    }
    // Has to come after _initActionFace, since setSpeed writes to the value label made there. It
    // replaces the placeholder "1" with the text for medium.
    setSpeed(1);
    return true;
}

void ActionChestFlashBlock::setProjectType(int type) {
    ControlBlockNode::setProjectType(type);
    getCaptionLabel()->setString(_getCaptionText(type));
}

void ActionChestFlashBlock::popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) {
    (void)popup;
    setSpeed(item.value);
}

void ActionChestFlashBlock::setSpeed(int newSpeed) {
    if (isKnownSpeed(newSpeed)) getValueLabel()->setString(LocalizedString::create(kSpeedTextKeys[newSpeed]));
    _fitValueText();
    speed = newSpeed;
}

void ActionChestFlashBlock::_sendRobotCommand(ToboRobot* robot) {
    // setSpeed keeps unknown values, so the range is tested again before the table is indexed: a
    // loaded speed of 7 would read past the four timings. Speed 2 sends 20 and 10.
    if (!isKnownSpeed(speed)) return;
    const Color3B color = robot->getLastLEDColor();
    const FlashTiming& timing = kFlashTimings[speed];
    robot->setToboChestRGBLedFlashingWithColor(color.r, color.g, color.b, timing.first, timing.second);
}

BaseControlPopup* ActionChestFlashBlock::_createPicker() {
    SelectChestFlashPopup* picker = SelectChestFlashPopup::create(projectType, speed, blockColour, _getTitleColour(),
                                                                  getCaptionLabel()->getString());
    // The block is the picker's delegate, so the choice comes back through popupDidSelect.
    if (picker) picker->setDelegate(this);
    return picker;
}

rapidjson::Value ActionChestFlashBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    object.AddMember("speed", speed, allocator);
    return object;
}

void ActionChestFlashBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    setSpeed(SafeJson::readInt(object, "speed"));
}
