/*
 * Starts its chain when the chosen robot reports one particular position. Unlike the claps block,
 * it sends the robot nothing when armed and only marks itself as executing. Init, the picker and
 * loading all set the wanted position through setTriggerPos, and handleToboNotification compares a
 * report with it before the next block gets the robot.
 */
#include "blocks/EventPositionChangeBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/EventCustom.h"
#include "robot/ToboRobotReceivePositionEventInfo.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/LocalizedString.h"

using namespace engine;

namespace {

// A row ties the value that comes back as item.value in popupDidSelect to its two pictures and its
// picker text. The text on the block's face comes from valueKey instead, so a new position needs a
// row here and a case there.
const std::vector<SensorEventFace::Choice> kPositions = {
    {kToboPositionFallBack, {"res/ToboFallBackIcon.png", "res/bimlet/bimletFallBackYellow.png"}, "position_fall_back"},
    {kToboPositionFallForward, {"res/ToboFallIcon.png", "res/bimlet/bimletFallYellow.png"}, "position_fall_forward"},
    {kToboPositionUpright, {"res/ToboUprightIcon.png", "res/bimlet/bimletUpright.png"}, "position_upright"},
    {kToboPositionPickup, {"res/ToboPickupIcon.png", "res/bimlet/bimletPickup.png"}, "position_pickup"},
};

const char* valueKey(kToboPositionValue position) {
    switch (position) {
    case kToboPositionFallBack:
        return "gesture_back";
    case kToboPositionFallForward:
        return "gesture_forward";
    case kToboPositionUpright:
        return "position_upright";
    case kToboPositionPickup:
        return "picked";
    }
    // Reached by a number that matches no case, which a loaded program can give because its
    // position is made by a cast.
    return nullptr;
}

} // namespace

EventPositionChangeBlock::EventPositionChangeBlock() {
    controlType = kControlTypeEventPositionChange;
}

EventPositionChangeBlock* EventPositionChangeBlock::create(const std::string& picture, const Color3B& blockColour,
                                                           const Color3B& executingColour,
                                                           const Color4B& captionTextColour,
                                                           const Color3B& buttonColour,
                                                           const Color4B& valueTextColour) {
    return initOrDelete(new EventPositionChangeBlock(), [&](EventPositionChangeBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool EventPositionChangeBlock::init(const std::string& picture, const Color3B& blockColour,
                                    const Color3B& executingColour, const Color4B& captionTextColour,
                                    const Color3B& buttonColour, const Color4B& valueTextColour) {
    if (!EventStartBlock::init(picture, blockColour, executingColour, captionTextColour, buttonColour,
                               valueTextColour)) {
        return false;
    }
    sensorFace.build(
        this, [this](Ref* sender) { selPositionButtonAction(sender); },
        [this](EventCustom* event) { handleToboNotification(event); });
    setTriggerPos(triggerPos);
    return true;
}

void EventPositionChangeBlock::setTriggerPos(kToboPositionValue value) {
    triggerPos = value;
    if (const char* key = valueKey(value)) sensorFace.setValueText(LocalizedString::create(key));
}

void EventPositionChangeBlock::executeBlock(ToboRobot* robot) {
    (void)robot;
    // Without a chosen robot the block stays unarmed, even if the caller passes one.
    if (selectedTobo) setIsExecuting(true);
}

void EventPositionChangeBlock::handleToboNotification(EventCustom* event) {
    auto* report = static_cast<ToboRobotReceivePositionEventInfo*>(
        SensorEventFace::findReport(*this, event, kToboEventTypeReceivePosition));
    // The position is read when the report arrives, so a new choice in the picker counts from the
    // next report on, without arming again.
    if (report && report->getPosition() == triggerPos) _executeNextBlock(selectedTobo);
}

void EventPositionChangeBlock::popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) {
    (void)popup;
    setTriggerPos(static_cast<kToboPositionValue>(item.value));
}

void EventPositionChangeBlock::selPositionButtonAction(Ref* sender) {
    (void)sender;
    SensorEventFace::showChoicePicker(*this, this, kPositions, triggerPos, _getCaptionText(), Color3B(192, 57, 42),
                                      Color3B(255, 79, 61));
}

rapidjson::Value EventPositionChangeBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = EventStartBlock::convertToJsonValue(allocator);
    // The enum's own number is stored, so renumbering kToboPositionValue would change what saved
    // programs wait for.
    object.AddMember("triggerPos", static_cast<int>(triggerPos), allocator);
    return object;
}

void EventPositionChangeBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    EventStartBlock::loadJsonValue(projectType, object);
    // The number is cut to eight bits before it becomes a position, so 257 is read as 1. Going
    // through the setter brings the face's text along with the value.
    setTriggerPos(static_cast<kToboPositionValue>(static_cast<uint8_t>(SafeJson::readInt(object, "triggerPos"))));
}
