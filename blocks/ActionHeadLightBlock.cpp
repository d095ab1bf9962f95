/*
 * Keeps one status for each of the two head lights, shows both as text on the value label and
 * sends them to the robot when the block runs. Start values, picker choices and loaded JSON all
 * pass through the two setters, and each setter redraws the label. A status is stored as it comes
 * and is checked only on its way out, to the label or to the robot.
 */
#include "blocks/ActionHeadLightBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "robot/ToboRobot.h"
#include "ui/LocalizedString.h"
#include "ui/SelectHeadLEDPopup.h"

using namespace engine;

namespace {

// Indexed by the status itself, so the order has to follow the enum values from off to fast. A new
// status needs a key here as well as a wider range in isKnownStatus.
constexpr const char* kStatusTextKeys[] = {"eyes_off", "eyes_on", "eyes_slow", "eyes_fast"};

bool isKnownStatus(int status) {
    return status >= kToboHeadLedOff && status <= kToboHeadLedBlinkFast;
}

std::string statusText(int status) {
    // The range test must come before the indexing, since a loaded program can bring any number: a
    // status of 7 yields no text instead of reading past the four keys.
    return isKnownStatus(status) ? LocalizedString::create(kStatusTextKeys[status]) : std::string();
}

} // namespace

ActionHeadLightBlock::ActionHeadLightBlock() {
    controlType = kControlTypeActionHeadLight;
}

ActionHeadLightBlock* ActionHeadLightBlock::create(const std::string& picture, const Color3B& blockColour,
                                                   const Color3B& executingColour, const Color4B& captionTextColour,
                                                   const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new ActionHeadLightBlock(), [&](ActionHeadLightBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool ActionHeadLightBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                                const Color4B& captionTextColour, const Color3B& buttonColour,
                                const Color4B& valueTextColour) {
    if (!_initActionFace(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour,
                         kStepSeconds)) {
        return false;
    }
    // The setters write to the value label, so they have to wait until the face has been
    // initialised.
    setLeftStatus(kToboHeadLedBlinkSlow);
    setRightStatus(kToboHeadLedBlinkSlow);
    return true;
}

void ActionHeadLightBlock::popupDidPickLightStatus(SelectHeadLEDPopup* popup, int left, int right) {
    (void)popup;
    setLeftStatus(left);
    setRightStatus(right);
}

void ActionHeadLightBlock::setLeftStatus(int status) {
    leftStatus = status;
    updateLEDLabel();
}

void ActionHeadLightBlock::setRightStatus(int status) {
    rightStatus = status;
    updateLEDLabel();
}

kToboHeadLedValue ActionHeadLightBlock::getHeadLEDValue(int status) const {
    return isKnownStatus(status) ? static_cast<kToboHeadLedValue>(status) : kToboHeadLedOn;
}

void ActionHeadLightBlock::updateLEDLabel() {
    // With the right light off and the left one on, this gives the eyes_off text, the bar, then
    // the eyes_on text.
    getValueLabel()->setString(statusText(rightStatus) + " | " + statusText(leftStatus));
    _fitValueText();
}

void ActionHeadLightBlock::_sendRobotCommand(ToboRobot* robot) {
    const kToboHeadLedValue left = getHeadLEDValue(leftStatus);
    const kToboHeadLedValue right = getHeadLEDValue(rightStatus);
    // Each side's value fills two neighbouring arguments, the left pair first. A stored status of
    // 7 goes out as on for its side.
    robot->setToboHeadLeds(left, left, right, right);
}

BaseControlPopup* ActionHeadLightBlock::_createPicker() {
    SelectHeadLEDPopup* picker = SelectHeadLEDPopup::create(projectType, leftStatus, rightStatus, blockColour,
                                                            _getTitleColour(), _getCaptionText());
    if (picker) picker->setDelegate(this);
    return picker;
}

rapidjson::Value ActionHeadLightBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    // These keys are the saved format: loadJsonValue reads the same two names, so renaming one
    // here alone would lose the setting in saved programs.
    object.AddMember("leftStatus", leftStatus, allocator);
    object.AddMember("rightStatus", rightStatus, allocator);
    return object;
}

void ActionHeadLightBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    setLeftStatus(SafeJson::readInt(object, "leftStatus"));
    setRightStatus(SafeJson::readInt(object, "rightStatus"));
}
