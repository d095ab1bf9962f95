/*
 * Holds a distance in centimetres and derives the step time and the button text from it. The
 * default, the picker's answer and a loaded program all go through setDistance, so the three stay
 * in agreement. When the step runs, a single drive command goes to the robot, and the derived step
 * time decides how long the chain stays on this block.
 */
#include "blocks/MotionForwardDistanceBlock.h"

#include "blocks/ControlType.h"
#include "blocks/MotionPickers.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "robot/ToboRobot.h"
#include "ui/SelectDistancePopup.h"

#include <string>

using namespace engine;

namespace {

// Takes a whole number of centimetres first and a floating-point number of inches second; a
// changed text must keep that order and those types.
constexpr const char* kValueFormat = "%d cm / %.2f inch";

} // namespace

MotionForwardDistanceBlock::MotionForwardDistanceBlock() {
    controlType = kControlTypeMotionForwardDistance;
}

MotionForwardDistanceBlock* MotionForwardDistanceBlock::create(const std::string& picture, const Color3B& blockColour,
                                                               const Color3B& executingColour,
                                                               const Color4B& captionTextColour,
                                                               const Color3B& buttonColour,
                                                               const Color4B& valueTextColour) {
    return initOrDelete(new MotionForwardDistanceBlock(), [&](MotionForwardDistanceBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool MotionForwardDistanceBlock::init(const std::string& picture, const Color3B& blockColour,
                                      const Color3B& executingColour, const Color4B& captionTextColour,
                                      const Color3B& buttonColour, const Color4B& valueTextColour) {
    if (!ControlBlockNode::init(blockColour, executingColour, captionTextColour, buttonColour, valueTextColour)) {
        return false;
    }
    _setAttachGeometry(
        face.build(this, picture, _getCaptionText(), {{true, ""}}, [this](Ref* sender) { buttonAction(sender); }));
    // Must follow face.build, because it writes to the value label; it also replaces the empty
    // text the label was built with.
    setDistance(kDefaultDistanceCM);
    return true;
}

void MotionForwardDistanceBlock::setDistance(int cm) {
    distanceCM = cm;
    face.getValueLabel(0)->setString(std::to_string(cm) + " cm");
    const float distance = static_cast<float>(cm);
    const float ramp = (30.f - distance) * 0.2f / 30.f;
    // Below 30 cm each centimetre costs extra time, up to 0.2 s more near 0; from 30 cm on the
    // rate stays at 0.06 s. For 10 cm the ramp is 0.133, so the step takes 0.193 * 10 + 0.2, about
    // 2.13 s; for 100 cm it takes 6.2 s.
    const float secondsPerCm = ramp > 0.f ? ramp + 0.06f : 0.06f;
    actionDuration = MotionPickers::toSafeStepSeconds(secondsPerCm * distance + 0.2f);
}

void MotionForwardDistanceBlock::executeBlock(ToboRobot* robot) {
    ControlBlockNode::executeBlock(robot);
    // Without a robot only the command is left out; the base class has still been told that the
    // step runs.
    if (robot) robot->toboDriveDistanceByCm(distanceCM);
}

void MotionForwardDistanceBlock::setIsExecuting(bool executing) {
    ControlBlockNode::setIsExecuting(executing);
    face.tintBody(*this, executing);
}

void MotionForwardDistanceBlock::popupDidSelectDistance(SelectDistancePopup* popup, int value) {
    (void)popup;
    setDistance(value);
}

void MotionForwardDistanceBlock::buttonAction(Ref* sender) {
    (void)sender;
    const MotionPickers::Colours colours = MotionPickers::getColours(*this);
    // The minimum and maximum bind the picker alone; setDistance and a loaded program may bring in
    // other numbers.
    SelectDistancePopup* picker = SelectDistancePopup::create(
        projectType, distanceCM, kMinimumDistanceCM, kMaximumDistanceCM, colours.bar, colours.title, _getCaptionText(),
        kValueFormat, MotionPickers::getDriveIcon(projectType), colours.valueText);
    picker->setDelegate(this);
    MotionPickers::show(picker);
}

rapidjson::Value MotionForwardDistanceBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    object.AddMember("distanceCM", distanceCM, allocator);
    return object;
}

void MotionForwardDistanceBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    // Must come after the base load: setDistance overwrites the step time read there with the one
    // that fits the distance.
    setDistance(SafeJson::readInt(object, "distanceCM"));
}
