/*
 * Builds the common face of the event blocks and passes the chosen robot into the chain below. Run
 * directly, the block goes through the base step and then _executeNextBlock; the sensor blocks
 * call _executeNextBlock from their reports instead. In both cases that method decides whether the
 * chain may start. The block holds its own reference to the chosen robot, changed through
 * setSelectedTobo, and drops it when the robot disconnects. Its two listeners live from the end of
 * init to the destructor.
 */
#include "blocks/EventStartBlock.h"

#include "blocks/BlockConstants.h"
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlType.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotEventInfo.h"
#include "robot/ToboRobotFinder.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/LanguageFontLabel.h"
#include "ui/PopupHost.h"
#include "ui/SelectRobotPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

EventListenerCustom* listen(const char* name, const EventListenerCustom::Callback& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, callback);
    // This reference belongs to the block and is given back in stopListening. The listener is
    // added without a node to follow, so it has to be removed by hand before the block its
    // callback points to is gone.
    listener->retain();
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void stopListening(EventListenerCustom* listener) {
    // Null is accepted because init can fail before the listeners are made, and the destructor
    // still runs then.
    if (!listener) return;
    dispatcher()->removeEventListener(listener);
    listener->release();
}

} // namespace

EventStartBlock::EventStartBlock() {
    controlType = kControlTypeEventStart;
}

EventStartBlock* EventStartBlock::create(const std::string& picture, const Color3B& blockColour,
                                         const Color3B& executingColour, const Color4B& captionTextColour,
                                         const Color3B& buttonColour, const Color4B& valueTextColour) {
    return initOrDelete(new EventStartBlock(), [&](EventStartBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}

EventStartBlock::~EventStartBlock() {
    // The listeners go before the robot, since their callbacks use this block and its
    // selectedTobo.
    stopListening(robotEventListener);
    stopListening(chainEndListener);
    if (selectedTobo) selectedTobo->release();
}

bool EventStartBlock::init(const std::string& picture, const Color3B& blockColour, const Color3B& executingColour,
                           const Color4B& captionTextColour, const Color3B& buttonColour,
                           const Color4B& valueTextColour) {
    if (!ControlBlockNode::init(blockColour, executingColour, captionTextColour, buttonColour, valueTextColour)) {
        return false;
    }
    blockSprite = Sprite::create(picture);
    // With the lower-left corner at the block's origin, sprite space and block space agree, so the
    // same fractions of w and h place children of either.
    blockSprite->setAnchorPoint(Vec2::ZERO);
    blockSprite->setPosition(Vec2::ZERO);
    addChild(blockSprite, 0);
    blockSprite->setColor(blockColour);
    const Size size = blockSprite->getContentSize();
    const float w = size.width;
    const float h = size.height;
    setContentSize(size);

    // The text box starts at 0.124 of the width and ends at 0.574, leaving the right side to the
    // buttons: 24.8 to 114.8 on a block 200 wide.
    captionLabel = createLanguageFontLabel(_getCaptionText(), Size(0.45f * w, 0.833f * h), TextVAlignment::CENTER,
                                           kCaptionFontSize);
    captionLabel->setTextColor(captionTextColour);
    captionLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    captionLabel->setPosition(0.124f * w, 0.5f * h);
    blockSprite->addChild(captionLabel);

    robotButton = MenuItemImage::create(kRobotButtonPicture, kRobotButtonPicture,
                                        [this](Ref* sender) { selToboButtonAction(sender); });
    robotButton->getNormalImage()->setColor(buttonColour);
    robotButton->getSelectedImage()->setColor(buttonColour);
    // This is the button's centre. With a width of 200, a margin of 10 and a button 60 wide, it is
    // 160, and the button's right edge falls at 190.
    robotButton->setPosition(w - kButtonMargin - 0.5f * robotButton->getContentSize().width, 0.5f * h);
    Menu* menu = Menu::create(robotButton);
    menu->setPosition(Vec2::ZERO);
    blockSprite->addChild(menu);

    // Both attach points lie a tenth of the height beyond an edge: the head point above the top,
    // the tail point below the line at 0.128 of the height. For a height of 100 they are at 110
    // and 2.8.
    headAttachOffset = Vec2(0.f, 1.1f * h);
    tailAttachOffset = Vec2(0.f, (0.128f - 0.1f) * h);

    tailAttachLine = Sprite::create(kTailAttachLinePicture);
    tailAttachLine->setAnchorPoint(Vec2::ZERO);
    tailAttachLine->setPosition(0.f, 0.128f * h - tailAttachLine->getContentSize().height);
    addChild(tailAttachLine, 1);
    tailAttachLine->setColor(executingColour);
    tailAttachLine->setVisible(false);

    bodyRect = Rect(0.f, 0.f, w, h);
    // The line is a child of the block with a zero anchor, so its position and size already form a
    // rectangle in this block's space.
    tailAttachDetectRect = Rect(tailAttachLine->getPosition(), tailAttachLine->getContentSize());

    // Listening starts last, because a disconnect leads to setSelectedTobo, which needs
    // robotButton.
    robotEventListener = listen(kToboRobotEventNotification, [this](EventCustom* event) { listenToboCallback(event); });
    chainEndListener =
        listen(kControlBlockChainEndNotification, [this](EventCustom* event) { listenBlockExecution(event); });
    return true;
}

void EventStartBlock::executeBlock(ToboRobot* robot) {
    // A robot given by the caller wins over the chosen one.
    ControlBlockNode::executeBlock(robot ? robot : selectedTobo);
}

void EventStartBlock::_executeNextBlock(ToboRobot* robot) {
    // The running check comes before the manager is asked, so a repeated trigger during a run
    // never reaches it. If the manager refuses, the turn ends here and no block below starts.
    if (getExecutingBlockInChain()) return;
    if (!BlockInterruptManager::sharedInstance()->startOrInterruptSequence(this)) return;
    ControlBlockNode::_executeNextBlock(robot);
}

ControlBlockNode* EventStartBlock::getExecutingBlockInChain() {
    // This block leaves itself out. An armed sensor block is marked as executing while it waits,
    // and counting it would make _executeNextBlock turn down its own trigger.
    return nextBlock ? nextBlock->getExecutingBlockInChain() : nullptr;
}

void EventStartBlock::setIsExecuting(bool executing) {
    ControlBlockNode::setIsExecuting(executing);
    // Needs the sprite, so this may be called only after init has made it.
    blockSprite->setColor(executing ? executingColour : blockColour);
}

void EventStartBlock::setIsShowTailAttachPart(bool show) {
    tailAttachLine->setVisible(show);
}

void EventStartBlock::setSelectedTobo(ToboRobot* robot) {
    // The old icon goes in every case, so the button shows at most one, and none after the choice
    // is cleared.
    robotButton->removeChildByTag(kRobotIconTag, true);
    if (!robot) {
        if (selectedTobo) selectedTobo->release();
        selectedTobo = nullptr;
        return;
    }
    // Retained before the old one goes, so choosing the same robot again keeps it alive.
    robot->retain();
    if (selectedTobo) selectedTobo->release();
    selectedTobo = robot;

    Sprite* icon = nullptr;
    // Bimlet has a picture chosen by the robot's identifier; otherwise one head picture is tinted
    // with the robot's colour.
    if (projectType == kProjectTypeBimlet) {
        icon = Sprite::create(SelectRobotPopup::getBimletIconFile(robot->identifier));
    } else {
        icon = Sprite::create("res/StartHead.png");
        icon->setColor(ToboRobot::getToboRepresentingColor(robot->identifier));
    }
    icon->setTag(kRobotIconTag);
    const Size buttonSize = robotButton->getContentSize();
    icon->setPosition(0.5f * buttonSize.width, 0.5f * buttonSize.height);
    robotButton->addChild(icon);
}

void EventStartBlock::popupDidSelectRobot(SelectRobotPopup* popup, ToboRobot* robot) {
    (void)popup;
    setSelectedTobo(robot);
}

void EventStartBlock::selToboButtonAction(Ref* sender) {
    (void)sender;
    BaseControlPopup* popup = nullptr;
    // Robots can be picked only once the permissions are granted; until then the button opens the
    // settings popup. The picker answers through popupDidSelectRobot.
    if (ToboRobotFinder::sharedInstance()->isAllPermissionGranted()) {
        SelectRobotPopup* picker = SelectRobotPopup::create(selectedTobo, projectType);
        picker->setDelegate(this);
        popup = picker;
    } else {
        popup = DetailSettingsPopup::create();
    }
    PopupHost::post(popup);
}

void EventStartBlock::listenToboCallback(EventCustom* event) {
    auto* info = static_cast<ToboRobotEventInfo*>(event->getUserData());
    if (!info || info->getToboEventType() != kToboEventTypeDeviceDisconnected) return;
    if (!selectedTobo) return;
    ToboRobot* robot = info->getTobo();
    // Identifiers are compared, not pointers, so another object for the same robot also counts.
    // Clearing the choice releases the robot and takes its icon off the button.
    if (robot && robot->identifier == selectedTobo->identifier) setSelectedTobo(nullptr);
}

void EventStartBlock::listenBlockExecution(EventCustom* event) {
    (void)event;
}
