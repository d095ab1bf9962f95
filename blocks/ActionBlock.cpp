/*
 * Gives action blocks their shared behaviour on top of ControlBlockNode: building the face,
 * running a step, tinting the body while executing and opening a picker. The concrete kind fills
 * in _sendRobotCommand and _createPicker, which executeBlock and buttonAction call at the right
 * moment. _initActionFace has to succeed first, because the tint and the label and button getters
 * all reach into the face it builds.
 */
#include "blocks/ActionBlock.h"

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "robot/ToboRobot.h"
#include "ui/BaseControlPopup.h"
#include "ui/PopupHost.h"
#include "ui/UiConstants.h"

using namespace engine;

bool ActionBlock::_initActionFace(const std::string& picture, const Color3B& blockColour,
                                  const Color3B& executingColour, const Color4B& captionTextColour,
                                  const Color3B& buttonColour, const Color4B& valueTextColour, float stepSeconds) {
    if (!ControlBlockNode::init(blockColour, executingColour, captionTextColour, buttonColour, valueTextColour)) {
        return false;
    }
    actionDuration = stepSeconds;
    _setAttachGeometry(
        face.build(this, picture, _getCaptionText(), {{true, "1"}}, [this](Ref* sender) { buttonAction(sender); }));
    return true;
}

void ActionBlock::executeBlock(ToboRobot* robot) {
    ControlBlockNode::executeBlock(robot);
    if (robot) _sendRobotCommand(robot);
}

void ActionBlock::setIsExecuting(bool executing) {
    ControlBlockNode::setIsExecuting(executing);
    face.tintBody(*this, executing);
}

void ActionBlock::buttonAction(Ref* sender) {
    (void)sender;
    BaseControlPopup* picker = _createPicker();
    if (!picker) return;
    PopupHost::post(picker);
}

void ActionBlock::_fitValueText() {
    Label* label = getValueLabel();
    const float labelWidth = label->getContentSize().width;
    // A text 150 wide on a button 100 wide gives 0.9 * 100 / 150 = 0.6 and is shrunk to that. A
    // text 50 wide gives 1.8 and is held at 1, so short texts are not enlarged. A label of width 0
    // skips the division and takes 1.
    const float fit =
        labelWidth > 0.f ? kValueTextWidthShare * getEditButton()->getContentSize().width / labelWidth : 1.f;
    label->setScale(fit < 1.f ? fit : 1.f);
}

Color3B ActionBlock::_getTitleColour() const {
    return projectType == kProjectTypeBimlet ? Color3B::BLACK : Color3B::WHITE;
}
