/*
 * Keeps the wait solely as the block's step time, actionDuration, with no field of its own. The
 * number pad's answer and a loaded program both go through setDelayTime, which writes the step
 * time and the button text together. init builds the face first, since that text lives in the
 * face's value label.
 */
#include "blocks/LogicWaitBlock.h"

#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "ui/NumPadPopup.h"
#include "ui/PopupHost.h"

#include <string>

using namespace engine;

LogicWaitBlock::LogicWaitBlock() {
    controlType = kControlTypeLogicWait;
}

LogicWaitBlock* LogicWaitBlock::create(const std::string& picture, const Color3B& blockColour,
                                       const Color3B& executingColour, const Color4B& captionTextColour,
                                       const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new LogicWaitBlock(), [&](LogicWaitBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

bool LogicWaitBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                          const Color4B& captionTextColour, const Color3B& buttonColour,
                          const Color4B& valueTextColour) {
    if (!ControlBlockNode::init(blockColour, executingColour, captionTextColour, buttonColour, valueTextColour)) {
        return false;
    }
    // Matches the "1s" given to face.build below, because init does not go through setDelayTime;
    // change the two together.
    actionDuration = 1.f;
    _setAttachGeometry(
        face.build(this, picture, _getCaptionText(), {{true, "1s"}}, [this](Ref* sender) { buttonAction(sender); }));
    return true;
}

void LogicWaitBlock::setDelayTime(int seconds) {
    // A value of 3 gives a step time of 3.0 and the text "3s". The label exists only once init has
    // built the face.
    actionDuration = static_cast<float>(seconds);
    face.getValueLabel(0)->setString(std::to_string(seconds) + "s");
}

void LogicWaitBlock::popupDidEnterNumber(NumPadPopup* popup, int value) {
    (void)popup;
    setDelayTime(value);
}

void LogicWaitBlock::buttonAction(Ref* sender) {
    (void)sender;
    NumPadPopup* pad =
        NumPadPopup::create(projectType, SafeJson::toSaturatedInt(actionDuration), kDigitLimit, _getCaptionText());
    pad->setDelegate(this);
    PopupHost::post(pad);
}

void LogicWaitBlock::setIsExecuting(bool executing) {
    ControlBlockNode::setIsExecuting(executing);
    face.tintBody(*this, executing);
}

void LogicWaitBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    // Runs after the base load, which fills actionDuration; a stored 2.5 becomes 2 and the button
    // shows "2s".
    setDelayTime(SafeJson::toSaturatedInt(actionDuration));
}
