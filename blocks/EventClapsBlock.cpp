/*
 * Holds a chain back until the chosen robot reports the wanted number of claps. Arming only
 * switches clap detection on and marks the block as executing; the chain starts later, from the
 * report callback that init hands to the sensor face. The number comes from the picker or the
 * chain object, and both pass through setNumOfClaps, which keeps the face's text in step.
 */
#include "blocks/EventClapsBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/EventCustom.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotReceiveNumOfClapsEventInfo.h"
#include "ui/SelectDistancePopup.h"
#include "ui/UiConstants.h"

#include <string>

using namespace engine;

EventClapsBlock::EventClapsBlock() {
    controlType = kControlTypeEventClaps;
}

EventClapsBlock* EventClapsBlock::create(const std::string& picture, const Color3B& blockColour,
                                         const Color3B& executingColour, const Color4B& captionTextColour,
                                         const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new EventClapsBlock(), [&](EventClapsBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool EventClapsBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                           const Color4B& captionTextColour, const Color3B& buttonColour,
                           const Color4B& valueTextColour) {
    // The base goes first, because it makes the sprite and sets the content size of the block that
    // the sensor face is then built on.
    if (!EventStartBlock::init(picture, blockColour, executingColour, captionTextColour, buttonColour,
                               valueTextColour)) {
        return false;
    }
    sensorFace.build(
        this, [this](Ref* sender) { selClapsButtonAction(sender); },
        [this](EventCustom* event) { handleToboNotification(event); });
    // Setting the field to itself is what writes the starting number, 3, on the newly built face.
    setNumOfClaps(numOfClaps);
    return true;
}

void EventClapsBlock::setNumOfClaps(int value) {
    numOfClaps = value;
    sensorFace.setValueText(std::to_string(value));
}

void EventClapsBlock::executeBlock(ToboRobot* robot) {
    (void)robot;
    // A passed robot does not stand in for the chosen one. The base step is not run, so no step
    // time or pause leads on to the next block.
    if (!selectedTobo) return;
    selectedTobo->setToboClapEnable(true);
    setIsExecuting(true);
}

void EventClapsBlock::handleToboNotification(EventCustom* event) {
    auto* report = static_cast<ToboRobotReceiveNumOfClapsEventInfo*>(
        SensorEventFace::findReport(*this, event, kToboEventTypeReceiveNumOfClaps));
    // Only an exact count matches: with 3 chosen, reports of 2 or 4 do nothing. EventStartBlock's
    // _executeNextBlock still turns a match down while a block below is running.
    if (report && report->getNumClaps() == numOfClaps) _executeNextBlock(selectedTobo);
}

void EventClapsBlock::popupDidSelectDistance(SelectDistancePopup* popup, int value) {
    (void)popup;
    setNumOfClaps(value);
}

void EventClapsBlock::selClapsButtonAction(Ref* sender) {
    (void)sender;
    const bool licensed = projectType == kProjectTypeBimlet;
    SensorEventFace::showDialPicker(*this, this, [&](const Color3B& bar, const Color3B& title) {
        return SelectDistancePopup::create(projectType, numOfClaps, kMinimumClaps, kMaximumClaps, bar, title,
                                           _getCaptionText(), "%d",
                                           licensed ? "res/bimlet/bimletClapicon.png" : "res/ClapIcon.png",
                                           licensed ? Color4B(255, 220, 0, 255) : Color4B(100, 100, 100, 255));
    });
}

rapidjson::Value EventClapsBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = EventStartBlock::convertToJsonValue(allocator);
    object.AddMember("numOfClaps", numOfClaps, allocator);
    return object;
}

void EventClapsBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    EventStartBlock::loadJsonValue(projectType, object);
    setNumOfClaps(SafeJson::readInt(object, "numOfClaps"));
}
