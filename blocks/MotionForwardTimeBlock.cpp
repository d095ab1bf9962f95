/*
 * Runs a timed drive as two commands: executeBlock starts the robot, and _endExecuteBlock sends
 * the short stop drive. Between the two the block holds one reference to the robot, so that a stop
 * arriving without a robot can still reach the one that is driving. The Direction passed to the
 * constructor picks the command set, control type and speed title, which lets a subclass reuse
 * everything else. The time also sets the step time, while the speed only goes into the drive
 * command.
 */
#include "blocks/MotionForwardTimeBlock.h"

#include "blocks/ControlType.h"
#include "blocks/MotionPickers.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "robot/ToboRobot.h"
#include "ui/LocalizedString.h"
#include "ui/SelectDistancePopup.h"

#include <string>

using namespace engine;

// The control type is set here from the direction, so a subclass needs to pass only its own
// Direction.
MotionForwardTimeBlock::MotionForwardTimeBlock(const Direction& direction) : direction(direction) {
    controlType = direction.controlType;
}

MotionForwardTimeBlock* MotionForwardTimeBlock::create(const std::string& picture, const Color3B& blockColour,
                                                       const Color3B& executingColour, const Color4B& captionTextColour,
                                                       const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new MotionForwardTimeBlock({kControlTypeMotionForwardTime, "drive_forward_speed", false}),
                        [&](MotionForwardTimeBlock* block) {
                            return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour,
                                               valueTextColour);
                        });
}

MotionForwardTimeBlock::~MotionForwardTimeBlock() {
    // A block destroyed between start and end of its step still holds the robot; this gives the
    // reference back.
    _letGoOfRobot();
}

bool MotionForwardTimeBlock::init(const std::string& picture, const Color3B& blockColour,
                                  const Color3B& executingColour, const Color4B& captionTextColour,
                                  const Color3B& buttonColour, const Color4B& valueTextColour) {
    if (!ControlBlockNode::init(blockColour, executingColour, captionTextColour, buttonColour, valueTextColour)) {
        return false;
    }
    _setAttachGeometry(face.build(this, picture, _getCaptionText(), {{false, ""}, {false, ""}},
                                  [this](Ref* sender) { buttonAction(sender); }));
    // Both setters write to labels that face.build creates, so they must come after it. Value 0 of
    // the face is the speed and value 1 the time.
    setTimeSec(kDefaultTimeSec);
    setSpeed(kDefaultSpeed);
    return true;
}

void MotionForwardTimeBlock::setTimeSec(int seconds) {
    timeSec = seconds;
    getTimeLabel()->setString(std::to_string(seconds) + " s");
    // timeSec and the text keep the number as given, and only the step time is made safe: -3 shows
    // "-3 s" but runs for no time.
    actionDuration = MotionPickers::toSafeStepSeconds(static_cast<float>(seconds));
}

void MotionForwardTimeBlock::setSpeed(int value) {
    speed = value;
    getSpeedLabel()->setString(std::to_string(value));
}

void MotionForwardTimeBlock::executeBlock(ToboRobot* robot) {
    ControlBlockNode::executeBlock(robot);
    if (!robot) return;
    // Inside a repeat the block runs many times; dropping the earlier reference first keeps the
    // count at one at most.
    _letGoOfRobot();
    // The command carries 0 milliseconds rather than timeSec: the length of the drive comes from
    // the step time, at whose end _endExecuteBlock sends the stop.
    _drive(robot, 0, speed);
    robot->retain();
    lastRobot = robot;
}

void MotionForwardTimeBlock::_endExecuteBlock(ToboRobot* robot) {
    ControlBlockNode::_endExecuteBlock(robot);
    // The robot passed in wins; lastRobot fills in when none is passed. With neither, no command
    // is sent.
    ToboRobot* driving = robot ? robot : lastRobot;
    if (driving) _drive(driving, kStopMilliseconds, kStopSpeed);
    // Comes after the stop command, since this may give up the reference that keeps the driving
    // robot alive.
    _letGoOfRobot();
}

void MotionForwardTimeBlock::_drive(ToboRobot* robot, int milliseconds, int driveSpeed) {
    if (direction.backward) {
        robot->toboDriveBackwardForMilliseconds(milliseconds, driveSpeed);
    } else {
        robot->toboDriveForwardForMilliseconds(milliseconds, driveSpeed);
    }
}

void MotionForwardTimeBlock::_letGoOfRobot() {
    if (lastRobot) lastRobot->release();
    // Clearing the pointer lets this be called again without a second release, as happens when the
    // destructor follows a finished step.
    lastRobot = nullptr;
}

void MotionForwardTimeBlock::setIsExecuting(bool executing) {
    ControlBlockNode::setIsExecuting(executing);
    face.tintBody(*this, executing);
}

void MotionForwardTimeBlock::popupDidSelectDistance(SelectDistancePopup* popup, int value) {
    (void)popup;
    setTimeSec(value);
}

void MotionForwardTimeBlock::popupDidSelectSpeed(SelectSpeedPopup* popup, int value) {
    (void)popup;
    setSpeed(value);
}

void MotionForwardTimeBlock::buttonAction(Ref* sender) {
    const MotionPickers::Colours colours = MotionPickers::getColours(*this);
    // The sender tells the two buttons apart. Both pickers open at the current value, and their
    // answers come back through separate delegate methods.
    if (sender == getTimeButton()) {
        SelectDistancePopup* picker = SelectDistancePopup::create(
            projectType, timeSec, 0, kMaximumTimeSec, colours.bar, colours.title, _getCaptionText(),
            "%d " + LocalizedString::create("drive_secs"), MotionPickers::getDriveIcon(projectType), colours.valueText);
        picker->setDelegate(static_cast<SelectDistancePopupDelegate*>(this));
        MotionPickers::show(picker);
    } else if (sender == getSpeedButton()) {
        MotionPickers::showSpeedPicker(*this, this, speed, kMaximumSpeed, direction.speedTitleKey);
    }
}

rapidjson::Value MotionForwardTimeBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    object.AddMember("speed", speed, allocator);
    object.AddMember("timeSec", timeSec, allocator);
    return object;
}

void MotionForwardTimeBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    setSpeed(SafeJson::readInt(object, "speed"));
    // Replaces the step time from the base load with the drive's seconds, so it has to run after
    // that load.
    setTimeSec(SafeJson::readInt(object, "timeSec"));
}
