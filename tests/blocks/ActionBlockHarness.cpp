/*
 * Makes blocks through ControlBlockNode's factories, puts them on the fixture's canvas and moves
 * the simulated time on while they run or a popup opens. What the robot was told is read from
 * SimulatedRobotHelper's shared log, so a run clears it first.
 */
#include "tests/blocks/ActionBlockHarness.h"

#include "blocks/ActionBlock.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/JsonTextWriter.h"
#include "engine/scene/MenuItemImage.h"
#include "robot/SimulatedRobotHelper.h"
#include "tests/support/PopupHostScene.h"
#include "ui/BaseControlPopup.h"
#include "ui/LocalizedString.h"

using namespace engine;

ControlBlockNode* ActionBlockHarness::makeBlock(int projectType, int controlType) {
    ControlBlockNode* block = ControlBlockNode::createBlockWithType(projectType, controlType);
    if (!block) return nullptr;
    block->setPosition(100.f, 400.f);
    canvas->addChild(block);
    return block;
}

std::vector<RobotHelperCall> ActionBlockHarness::runAlone(ControlBlockNode* block) {
    SimulatedRobotHelper::clearCallLog();
    block->executeBlock(robot(kRobotId));
    // The extra 0.1 s carries the run past the end of the pause, so the chain's end is reported
    // before this returns.
    advance(block->getActionDuration() + ControlBlockNode::kPauseSeconds + 0.1f);
    return robotCalls();
}

BaseControlPopup* ActionBlockHarness::pressEditButton(ActionBlock* block) {
    tapNode(block->getEditButton());
    advance(0.5f);
    return host()->getOpenPopup();
}

void ActionBlockHarness::closePicker(BaseControlPopup* picker) {
    picker->hidePopup(true);
    settle();
}

std::string ActionBlockHarness::compactText(ControlBlockNode* block) {
    rapidjson::Document document;
    // The value's memory comes from the document's allocator, so the document has to outlive the
    // writing.
    return JsonTextWriter::write(block->convertToJsonValue(document.GetAllocator()));
}

ControlBlockNode* ActionBlockHarness::load(int projectType, const std::string& chainText) {
    rapidjson::Document document;
    document.Parse(chainText.c_str());
    // Bad text and a block that cannot be made both give null, and nothing joins the canvas.
    if (document.HasParseError()) return nullptr;
    ControlBlockNode* block = ControlBlockNode::createBlockWithJson(projectType, document);
    if (block) canvas->addChild(block);
    return block;
}

std::string ActionBlockHarness::text(const char* key) {
    return LocalizedString::create(key);
}
