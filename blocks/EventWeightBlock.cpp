/*
 * Starts a chain of blocks when enough weight lies on the robot's sensor. A repeating action set
 * up in init keeps asking the chosen robot for readings; the answers come back as events through
 * the sensor face to handleToboNotification, which compares them with the chosen weight. Asking
 * and answering are separate steps, so nothing here waits for a reading. The face shows only a
 * level, while the exact number is what is compared and saved.
 */
#include "blocks/EventWeightBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/EventCustom.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotReceiveWeightReadingEventInfo.h"
#include "ui/LocalizedString.h"
#include "ui/SelectWeightPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

// The tops of the light and middle weight levels.
constexpr int kLevel1Top = 85;
constexpr int kLevel2Top = 169;

// Both tops belong to the lower level: 85 gives weight_l1, 86 and 169 give weight_l2, and 170
// gives weight_l3.
const char* valueKey(int weight) {
    if (weight <= kLevel1Top) return "weight_l1";
    if (weight <= kLevel2Top) return "weight_l2";
    return "weight_l3";
}

} // namespace

EventWeightBlock::EventWeightBlock() {
    controlType = kControlTypeEventWeight;
}

EventWeightBlock* EventWeightBlock::create(const std::string& picture, const Color3B& blockColour,
                                           const Color3B& executingColour, const Color4B& captionTextColour,
                                           const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new EventWeightBlock(), [&](EventWeightBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

EventWeightBlock::~EventWeightBlock() {
    // The polling action calls back into this object through a captured pointer, so it must not
    // outlive it.
    stopAllActionsByTag(kWeightPollActionTag);
}

bool EventWeightBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                            const Color4B& captionTextColour, const Color3B& buttonColour,
                            const Color4B& valueTextColour) {
    if (!EventStartBlock::init(picture, blockColour, executingColour, captionTextColour, buttonColour,
                               valueTextColour)) {
        return false;
    }
    sensorFace.build(
        this, [this](Ref* sender) { selWeightButtonAction(sender); },
        [this](EventCustom* event) { handleToboNotification(event); });
    setWeight(weight);
    // The request comes before the delay, so each round asks first and then waits. Rounds without
    // a robot do nothing but keep the loop going, so a robot chosen later is asked from the next
    // round on.
    Action* poll = RepeatForever::create(
        Sequence::create(CallFunc::create([this] { requestWeightValue(); }), DelayTime::create(kWeightPollSeconds)));
    poll->setTag(kWeightPollActionTag);
    runAction(poll);
    return true;
}

void EventWeightBlock::setWeight(int value) {
    weight = value;
    sensorFace.setValueText(LocalizedString::create(valueKey(value)));
}

void EventWeightBlock::requestWeightValue() {
    if (selectedTobo) selectedTobo->readToboSensorWeightLevel();
}

void EventWeightBlock::executeBlock(ToboRobot* robot) {
    (void)robot;
    // Arming needs no request to the robot, since the polling already runs.
    if (selectedTobo) setIsExecuting(true);
}

void EventWeightBlock::handleToboNotification(EventCustom* event) {
    auto* report = static_cast<ToboRobotReceiveWeightReadingEventInfo*>(
        SensorEventFace::findReport(*this, event, kToboEventTypeReceiveWeightReading));
    // The chosen weight itself counts: with 100 chosen, a reading of 100 passes and 99 does not. A
    // weight left in place passes again with each new reading; _executeNextBlock turns these down
    // while the chain runs, so the chain can start again once it has ended.
    if (report && report->getWeight() >= weight) _executeNextBlock(selectedTobo);
}

// The weight dial reports through the distance picker's delegate, so the value here is a weight.
void EventWeightBlock::popupDidSelectDistance(SelectDistancePopup* popup, int value) {
    (void)popup;
    setWeight(value);
}

void EventWeightBlock::selWeightButtonAction(Ref* sender) {
    (void)sender;
    SensorEventFace::showDialPicker(*this, this, [&](const Color3B& bar, const Color3B& title) {
        return SelectWeightPopup::create(projectType, weight, 0, kMaximumWeight, bar, title,
                                         LocalizedString::create("weight_object"), "res/WeightIcon.png");
    });
}

rapidjson::Value EventWeightBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = EventStartBlock::convertToJsonValue(allocator);
    object.AddMember("weight", weight, allocator);
    return object;
}

void EventWeightBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    EventStartBlock::loadJsonValue(projectType, object);
    // Goes through setWeight so that the level on the face matches the loaded number.
    setWeight(SafeJson::readInt(object, "weight"));
}
