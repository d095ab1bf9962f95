/*
 * Shows a small fixed program, a start block followed by three waits, with a Play/Stop toggle and
 * a line of status text. init() builds the chain and the controls; from then on each tap goes
 * through _playAction(), which starts or stops the shared BlockInterruptManager and sets the text
 * to match. That runner is not owned by the scene, so leaving the scene has to stop it.
 */
#include "host/BlockProgramScene.h"

#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/EventStartBlock.h"
#include "blocks/LogicWaitBlock.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/services/Director.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/UiConstants.h"

#include <vector>

using namespace engine;

namespace {

const Color4B kBackground(250, 246, 236, 255);
const Color4B kInk(52, 58, 94, 255);
constexpr int kWaitSeconds[] = {1, 2, 1};

// The entry has no callback of its own; a tap is answered by the callback of the toggle that holds
// it.
MenuItemLabel* toggleEntry(const char* text, float fontSize) {
    Label* label = createLanguageFontBoldLabel(text, fontSize);
    label->setTextColor(kInk);
    return MenuItemLabel::create(label, nullptr);
}

} // namespace

// Any name but "block-program" gives false and runs nothing. The scene is handed over as a
// function, so runLikeLaunch decides when it is built.
bool BlockProgramScene::runNamed(const std::string& name) {
    if (name != "block-program") return false;
    runLikeLaunch([] { return create(); });
    return true;
}

BlockProgramScene* BlockProgramScene::create() {
    return initOrDelete(new BlockProgramScene(), [](BlockProgramScene* scene) { return scene->init(); });
}

bool BlockProgramScene::init() {
    if (!Scene::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    const float fontSize = pickLayoutSize(18.f, 28.f);
    addChild(LayerColor::create(kBackground));

    _canvas = Node::create();
    addChild(_canvas);
    // The cast is unchecked, here and for the waits below: the control type asked for must be the
    // one whose class is named.
    _startBlock =
        static_cast<EventStartBlock*>(ControlBlockNode::createBlockWithType(kProjectTypeTobo, kControlTypeEventStart));
    _startBlock->setPosition((visible.width - _startBlock->getContentSize().width) / 2, visible.height * 0.7f);
    _canvas->addChild(_startBlock);
    ControlBlockNode* last = _startBlock;
    // Each wait is hung on the block before it, giving start, 1, 2, 1. Moving last along keeps
    // that order; without it every wait would be added to the start block.
    for (int seconds : kWaitSeconds) {
        auto* wait = static_cast<LogicWaitBlock*>(
            ControlBlockNode::createBlockWithType(kProjectTypeTobo, kControlTypeLogicWait));
        wait->setDelayTime(seconds);
        wait->_addToBlockTail(last);
        last = wait;
    }
    _startBlock->alignNextBlock(false, false);

    // Play is index 0 and Stop index 1; _playAction() relies on this order.
    _playToggle = MenuItemToggle::createWithCallback([this](Ref*) { _playAction(); }, toggleEntry("Play", fontSize),
                                                     toggleEntry("Stop", fontSize));
    _playToggle->setPosition(visible.width / 2, visible.height * 0.2f);
    Menu* menu = Menu::create(_playToggle);
    menu->setPosition(Vec2::ZERO);
    addChild(menu);

    _statusLabel = createLanguageFontLabel("Choose a robot with the start block's button, then Play", fontSize * 0.7f,
                                           Size::ZERO, TextHAlignment::CENTER);
    _statusLabel->setTextColor(kInk);
    _statusLabel->setPosition(visible.width / 2, visible.height * 0.12f);
    addChild(_statusLabel);
    return true;
}

void BlockProgramScene::onExit() {
    // The runner keeps plain pointers to this scene's blocks: no run outlives it.
    BlockInterruptManager::sharedInstance()->stopProgram();
    HostPopupScene::onExit();
}

void BlockProgramScene::_playAction() {
    BlockInterruptManager* runner = BlockInterruptManager::sharedInstance();
    // The toggle has already switched when this runs, so the index tells what was asked for: a tap
    // on Play arrives as 1 and starts, a tap on Stop arrives as 0.
    if (_playToggle->getSelectedIndex() == 0) {
        runner->stopProgram();
        _statusLabel->setString("Stopped");
        return;
    }
    // Takes the canvas's direct children that are blocks as chain heads and skips other nodes.
    std::vector<ControlBlockNode*> heads;
    for (Node* child : _canvas->getChildren())
        if (auto* head = dynamic_cast<ControlBlockNode*>(child)) heads.push_back(head);
    if (runner->startProgram(heads)) {
        _statusLabel->setString("Running");
    } else {
        // Nothing started, so the toggle goes back to Play; left on Stop, the next tap would ask
        // for a stop instead of trying again.
        _playToggle->setSelectedIndex(0);
        _statusLabel->setString("No robot chosen yet");
    }
}
