/*
 * Keeps a signed angle, a speed, their labels and the step time in agreement, and sends the turn
 * to the robot. After construction, a new value from init, a picker or stored JSON goes through
 * setRotation or setSpeed, which store it, refresh its label and recompute actionDuration. The
 * labels belong to the face, so init must build the face before either setter runs.
 */
#include "blocks/MotionRotationBlock.h"

#include "blocks/ControlType.h"
#include "blocks/MotionPickers.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "robot/ToboRobot.h"
#include "ui/LocalizedString.h"
#include "ui/SelectRotationPopup.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr const char* kDegreeSign = "\u00B0";

} // namespace

MotionRotationBlock::MotionRotationBlock() {
    controlType = kControlTypeMotionRotation;
}

MotionRotationBlock* MotionRotationBlock::create(const std::string& picture, const Color3B& blockColour,
                                                 const Color3B& executingColour, const Color4B& captionTextColour,
                                                 const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new MotionRotationBlock(), [&](MotionRotationBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool MotionRotationBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                               const Color4B& captionTextColour, const Color3B& buttonColour,
                               const Color4B& valueTextColour) {
    if (!ControlBlockNode::init(blockColour, executingColour, captionTextColour, buttonColour, valueTextColour)) {
        return false;
    }
    // The face's button and label at index 0 serve the speed and those at index 1 the angle, as
    // the header's getters expect.
    _setAttachGeometry(face.build(this, picture, _getCaptionText(), {{false, ""}, {true, ""}},
                                  [this](Ref* sender) { buttonAction(sender); }));
    // The field defaults alone would leave the labels and step time unset, so the setters run once
    // here: 45 degrees shows "R 45°" and takes 0.38 + 45 / 125 = 0.74 seconds.
    setRotation(kDefaultAngle);
    setSpeed(kDefaultSpeed);
    return true;
}

void MotionRotationBlock::setRotation(int degrees) {
    angle = degrees;
    // The letter replaces the sign, so -90 reads "L 90°"; zero counts as right.
    getAngleLabel()->setString((degrees < 0 ? "L " : "R ") + std::to_string(MotionPickers::getMagnitude(degrees)) +
                               kDegreeSign);
    _updateStepTime();
}

void MotionRotationBlock::setSpeed(int value) {
    speed = value;
    getSpeedLabel()->setString(std::to_string(value));
    _updateStepTime();
}

void MotionRotationBlock::_updateStepTime() {
    const float magnitude = static_cast<float>(MotionPickers::getMagnitude(angle));
    // Up to a right angle the turn takes its time whatever the speed.
    if (magnitude <= 90.f) {
        actionDuration = 0.38f + magnitude / 125.f;
        return;
    }
    // The floor of 1 keeps the divisor above zero, since a stored speed can be 0 or negative. For
    // example, 180 degrees at speed 10 takes 0.4 + 180 / 320 = 0.9625 seconds.
    const float stepSpeed = static_cast<float>(std::max(speed, 1));
    actionDuration = MotionPickers::toSafeStepSeconds(0.4f + magnitude / (stepSpeed * 32.f));
}

void MotionRotationBlock::executeBlock(ToboRobot* robot) {
    ControlBlockNode::executeBlock(robot);
    // Without a robot the base class still does its part; only the command is left out.
    if (!robot) return;
    // The choice of call carries the direction, so a left turn passes a positive size: -45 becomes
    // 45 to the left. The lowest int has no positive counterpart in 32 bits, so it is widened
    // first and saturated afterwards.
    if (angle < 0) {
        robot->toboTurnLeftByDegrees(MotionPickers::toCommandInt(MotionPickers::getMagnitude(angle)), speed);
    } else {
        robot->toboTurnRightByDegrees(angle, speed);
    }
}

void MotionRotationBlock::setIsExecuting(bool executing) {
    ControlBlockNode::setIsExecuting(executing);
    face.tintBody(*this, executing);
}

void MotionRotationBlock::popupDidSelectRotation(SelectRotationPopup* popup, int value) {
    (void)popup;
    setRotation(value);
}

void MotionRotationBlock::popupDidSelectSpeed(SelectSpeedPopup* popup, int value) {
    (void)popup;
    setSpeed(value);
}

void MotionRotationBlock::buttonAction(Ref* sender) {
    const MotionPickers::Colours colours = MotionPickers::getColours(*this);
    const bool licensed = projectType == kProjectTypeBimlet;
    if (sender == getAngleButton()) {
        SelectRotationPopup* picker =
            SelectRotationPopup::create(projectType, angle, kMinimumAngle, kHalfAngleRange, colours.bar, colours.title,
                                        LocalizedString::create("rotate_degree"),
                                        licensed ? "res/bimlet/RotateLeftIcon.png" : "res/RotateLeftIcon.png",
                                        licensed ? "res/bimlet/RotateRightIcon.png" : "res/RotateRightIcon.png",
                                        licensed ? Color3B(254, 110, 22) : Color3B(255, 99, 71),
                                        licensed ? blockColour : Color3B(135, 206, 235), Color3B(colours.valueText));
        // The delegate is set before the picker is shown, so that a choice can reach
        // popupDidSelectRotation.
        picker->setDelegate(static_cast<SelectRotationPopupDelegate*>(this));
        MotionPickers::show(picker);
    } else if (sender == getSpeedButton()) {
        MotionPickers::showSpeedPicker(*this, this, speed, kMaximumSpeed, "rotate_speed");
    }
}

rapidjson::Value MotionRotationBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    // The names must match those in loadJsonValue. ProgramReader also compares this output with
    // the stored object, so a stored member not written here is reported as left out.
    object.AddMember("angle", angle, allocator);
    object.AddMember("speed", speed, allocator);
    return object;
}

void MotionRotationBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    // Running after the base load, the setters replace any step time it left. The first may still
    // compute with the old speed; the second settles the result.
    setRotation(SafeJson::readInt(object, "angle"));
    setSpeed(SafeJson::readInt(object, "speed"));
}
