/*
 * Lets a hand gesture start a chain of blocks. The sensor face built in init has two callbacks:
 * one opens the gesture picker, the other takes robot events. The choice lives in gestureVal, and
 * init, the picker and a loaded program all set it through setGesture, so the text on the face
 * follows it. executeBlock only arms the block; the chain is handed over later, from
 * handleToboNotification.
 */
#include "blocks/EventSwipeBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/EventCustom.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotReceiveGestureEventInfo.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/LocalizedString.h"

using namespace engine;

namespace {

// The choices offered by the picker. The text keys are repeated in valueKey, which names the
// choice on the block, so a new gesture needs an entry in both places.
const std::vector<SensorEventFace::Choice> kGestures = {
    {kToboGestureLeft, {"res/HandGesture_left.png", "res/bimlet/handgesture_left.png"}, "gesture_left"},
    {kToboGestureRight, {"res/HandGesture_right.png", "res/bimlet/handgesture_right.png"}, "gesture_right"},
    {kToboGestureForward, {"res/ToboIR_Send.png", "res/bimlet/handgesture_away.png"}, "gesture_forward"},
    {kToboGestureBack, {"res/ToboIR_Receive.png", "res/bimlet/handgesture_toward.png"}, "gesture_back"},
};

// Gives null for a value outside the four gestures, which a loaded program can hold; setGesture
// relies on that.
const char* valueKey(kToboGestureValue gesture) {
    switch (gesture) {
    case kToboGestureLeft:
        return "gesture_left";
    case kToboGestureRight:
        return "gesture_right";
    case kToboGestureForward:
        return "gesture_forward";
    case kToboGestureBack:
        return "gesture_back";
    }
    return nullptr;
}

} // namespace

EventSwipeBlock::EventSwipeBlock() {
    controlType = kControlTypeEventSwipe;
}

EventSwipeBlock* EventSwipeBlock::create(const std::string& picture, const Color3B& blockColour,
                                         const Color3B& executingColour, const Color4B& captionTextColour,
                                         const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new EventSwipeBlock(), [&](EventSwipeBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool EventSwipeBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                           const Color4B& captionTextColour, const Color3B& buttonColour,
                           const Color4B& valueTextColour) {
    if (!EventStartBlock::init(picture, blockColour, executingColour, captionTextColour, buttonColour,
                               valueTextColour)) {
        return false;
    }
    sensorFace.build(
        this, [this](Ref* sender) { selGestureButtonAction(sender); },
        [this](EventCustom* event) { handleToboNotification(event); });
    // Stores the value it already has, just to put the first text on the face; the label has to be
    // built before this.
    setGesture(gestureVal);
    return true;
}

void EventSwipeBlock::setGesture(kToboGestureValue value) {
    gestureVal = value;
    // An unknown value is still stored, but the label keeps its last text.
    if (const char* key = valueKey(value)) sensorFace.setValueText(LocalizedString::create(key));
}

void EventSwipeBlock::executeBlock(ToboRobot* robot) {
    (void)robot;
    // Without a chosen robot the block stays unarmed and is not marked as executing.
    if (!selectedTobo) return;
    selectedTobo->setToboGestureMode(kToboGestureModeHandGesture);
    setIsExecuting(true);
}

void EventSwipeBlock::handleToboNotification(EventCustom* event) {
    // The cast is valid only because findReport is asked for this one event type; the type
    // constant and the class must change together.
    auto* report = static_cast<ToboRobotReceiveGestureEventInfo*>(
        SensorEventFace::findReport(*this, event, kToboEventTypeReceiveGesture));
    if (report && report->getGestureValue() == gestureVal) _executeNextBlock(selectedTobo);
}

void EventSwipeBlock::popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) {
    (void)popup;
    setGesture(static_cast<kToboGestureValue>(item.value));
}

void EventSwipeBlock::selGestureButtonAction(Ref* sender) {
    (void)sender;
    // The block is passed twice: as the block itself and as the delegate whose popupDidSelect gets
    // the choice.
    SensorEventFace::showChoicePicker(*this, this, kGestures, gestureVal, _getCaptionText(), blockColour,
                                      executingColour);
}

rapidjson::Value EventSwipeBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = EventStartBlock::convertToJsonValue(allocator);
    // The enum's number goes into the saved program, so renumbering the gestures would change the
    // meaning of programs already saved.
    object.AddMember("gestureVal", static_cast<int>(gestureVal), allocator);
    return object;
}

void EventSwipeBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    EventStartBlock::loadJsonValue(projectType, object);
    // Only the low eight bits of the saved number count: 258 becomes 2 and -1 becomes 255.
    setGesture(static_cast<kToboGestureValue>(static_cast<uint8_t>(SafeJson::readInt(object, "gestureVal"))));
}
