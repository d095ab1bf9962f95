/*
 * Draws a bracket-shaped block around an inner chain and runs that chain repeatedly before going
 * on to the block below. The inner chain hangs from internalBlock as a child node, and
 * alignNextBlock stretches the bracket to fit it. executeBlock starts a run and returns; from then
 * on each end of the inner chain arrives as an event in listenBlockExecution, which lowers
 * remainingCount and either starts the inner chain again or moves on. Dragging, touch and stop
 * calls go to the inner chain as well as to the block itself.
 */
#include "blocks/LogicRepeatBlock.h"

#include "blocks/BlockConstants.h"
#include "blocks/ControlType.h"
#include "blocks/SafeJson.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "robot/ToboRobot.h"
#include "ui/NumPadPopup.h"
#include "ui/PopupHost.h"

#include <cmath>
#include <string>

using namespace engine;

namespace {

// Shares of the top bar's size: the width of the spine, and how far up into the bar the spine
// reaches.
constexpr float kSpineWidthFactor = 0.063f;
constexpr float kSpineTopFactor = 0.27f;
// Where the tail attach point sits on the bottom bar (8/35 of its height), less the overlap of the next block.
constexpr float kTailPointFactor = 0.22857143f;
// Taken off the attach point but added back for the highlight line, so it moves the next block and
// not the line.
constexpr float kTailPointDrop = 4.f;

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

} // namespace

LogicRepeatBlock::LogicRepeatBlock() {
    controlType = kControlTypeLogicRepeat;
}

LogicRepeatBlock* LogicRepeatBlock::create(const std::string& topPicture, const std::string& bottomPicture,
                                           const Color3B& blockColour, const Color3B& executingColour,
                                           const Color4B& captionTextColour, const Color3B& buttonColour,
                                           const Color4B& valueTextColour) {
    return initOrDelete(new LogicRepeatBlock(), [&](LogicRepeatBlock* block) {
        return block->init(topPicture, bottomPicture, blockColour, executingColour, captionTextColour, buttonColour,
                           valueTextColour);
    });
}

LogicRepeatBlock::~LogicRepeatBlock() {
    // The listener's callback holds a plain pointer to this block, so it has to leave the
    // dispatcher before the block goes. The release pairs with the retain in init; the check
    // covers an init that failed before the listener was made.
    if (chainEndListener) {
        dispatcher()->removeEventListener(chainEndListener);
        chainEndListener->release();
    }
    if (runRobot) runRobot->release();
}

bool LogicRepeatBlock::init(const std::string& topPicture, const std::string& bottomPicture, const Color3B& blockColour,
                            const Color3B& executingColour, const Color4B& captionTextColour,
                            const Color3B& buttonColour, const Color4B& valueTextColour) {
    if (!ControlBlockNode::init(blockColour, executingColour, captionTextColour, buttonColour, valueTextColour)) {
        return false;
    }
    // Matches the "1" that the face is given as its first value text.
    repeatCount = 1;
    // The face gives the top bar, caption, wide button, value label and both attach lines; the repeat lays out the
    // rest of its geometry itself.
    const AttachGeometry faceGeometry =
        face.build(this, topPicture, _getCaptionText(), {{true, "1"}}, [this](Ref* sender) { buttonAction(sender); });
    const float w = getContentSize().width;
    const float h = getContentSize().height;

    bottomSprite = Sprite::create(bottomPicture);
    bottomSprite->setAnchorPoint(Vec2::ZERO);
    bottomSprite->setPosition(Vec2::ZERO);
    addChild(bottomSprite, 0);
    bottomSprite->setColor(blockColour);

    // Made one unit high, so that its vertical scale is its height; setInternalSpaceHeight relies
    // on this.
    spineLayer = LayerColor::create(Color4B(blockColour, 255), kSpineWidthFactor * w, 1.f);
    spineLayer->setAnchorPoint(Vec2::ZERO);
    spineLayer->setPosition(Vec2::ZERO);
    addChild(spineLayer);

    headAttachOffset = faceGeometry.headAttachOffset;
    // From here on only the vertical parts of the tail geometry and of bodyRect change, in
    // setInternalSpaceHeight; the horizontal parts and the widths set here stay.
    tailAttachOffset = Vec2::ZERO;
    face.getTailAttachLine()->setPosition(Vec2::ZERO);
    bodyRect = Rect(0.f, 0.f, w, h);
    headAttachDetectRect = faceGeometry.headAttachDetectRect;
    tailAttachDetectRect = Rect(Vec2::ZERO, face.getTailAttachLine()->getContentSize());

    internalAttachOffset = Vec2(0.068f * w, 0.045f * h);
    internalAttachLine = Sprite::create(kInternalAttachLinePicture);
    internalAttachLine->setAnchorPoint(Vec2::ZERO);
    // The line's top edge lies at 0.145 of the bar's height. The top of the inner space does not
    // move when the bracket stretches, so the detect rectangle below is worked out just once.
    internalAttachLine->setPosition(kSpineWidthFactor * w, 0.145f * h - internalAttachLine->getContentSize().height);
    addChild(internalAttachLine, 1);
    internalAttachLine->setColor(executingColour);
    internalAttachLine->setVisible(false);
    internalAttachDetectRect = Rect(internalAttachLine->getPosition(), internalAttachLine->getContentSize());

    // Needs the bottom bar, the spine and the face's tail line, and completes the tail geometry
    // left at zero above.
    setInternalSpaceHeight(kEmptySpaceHeight, false);

    chainEndListener = EventListenerCustom::create(kControlBlockChainEndNotification,
                                                   [this](EventCustom* event) { listenBlockExecution(event); });
    chainEndListener->retain();
    dispatcher()->addEventListenerWithFixedPriority(chainEndListener, 1);
    return true;
}

void LogicRepeatBlock::setRepeatCount(int count) {
    repeatCount = count;
    face.getValueLabel(0)->setString(std::to_string(count));
}

void LogicRepeatBlock::popupDidEnterNumber(NumPadPopup* popup, int value) {
    (void)popup;
    // The pad cannot set less than 1: an entered 0 becomes 1.
    setRepeatCount(value < 1 ? 1 : value);
}

void LogicRepeatBlock::buttonAction(Ref* sender) {
    (void)sender;
    NumPadPopup* pad = NumPadPopup::create(projectType, repeatCount, kDigitLimit, _getCaptionText());
    pad->setDelegate(this);
    PopupHost::post(pad);
}

// Fits the bracket to an inner space of the given height. The node's origin is the lower left
// corner of the top bar, so all below the bar has negative y. With a top bar of 100, a bottom bar
// of 35 and a space of 40, the bottom bar goes to -75, the spine runs from -40 up to 27, bodyRect
// covers -75 to 100 and the tail attach point lies at about -71.
void LogicRepeatBlock::setInternalSpaceHeight(int height, bool animated) {
    const float h = getContentSize().height;
    const float bottomHeight = bottomSprite->getContentSize().height;
    const float space = static_cast<float>(height);
    const float y = -bottomHeight - space;
    const float spineScale = kSpineTopFactor * h + space;
    if (animated) {
        // Ends an earlier stretch that is still moving, so that two moves do not pull the same
        // sprite to different heights.
        bottomSprite->stopAllActions();
        bottomSprite->runAction(MoveTo::create(kAlignSeconds, Vec2(bottomSprite->getPositionX(), y)));
        spineLayer->stopAllActions();
        spineLayer->runAction(
            Spawn::create(ScaleTo::create(kAlignSeconds, 1.f, spineScale),
                          MoveTo::create(kAlignSeconds, Vec2(spineLayer->getPositionX(), y + bottomHeight))));
    } else {
        bottomSprite->setPositionY(y);
        spineLayer->setScaleY(spineScale);
        spineLayer->setPositionY(y + bottomHeight);
    }
    // The geometry takes its final values at once, even while the sprites are still moving, so hit
    // tests and alignment work with the end position.
    bodyRect.origin.y = y;
    bodyRect.size.height = h + bottomHeight + space;
    tailAttachOffset.y = y + kTailPointFactor * bottomHeight - kTailPointDrop;
    Sprite* tailLine = face.getTailAttachLine();
    tailLine->setPositionY(tailAttachOffset.y + kTailPointDrop - tailLine->getContentSize().height);
    tailAttachDetectRect.origin.y = tailLine->getPositionY();
}

// Works from the inside out: the inner chain is aligned first, then the bracket is fitted to its
// height, and only then does the base align, because the fitting moves tailAttachOffset.
void LogicRepeatBlock::alignNextBlock(bool animated, bool clearHighlight) {
    if (clearHighlight && isInsertHighlight) {
        setIsShowHeadAttachPart(false);
        setIsShowTailAttachPart(false);
        isInsertHighlight = false;
    }
    int space = kEmptySpaceHeight;
    if (internalBlock) {
        // Brings the inner block's head attach point onto internalAttachOffset: with an offset of
        // (20, 5) and a head point of (3, 40) the block goes to (17, -35).
        const Vec2 target = internalAttachOffset - internalBlock->getHeadAttachOffset();
        if (animated) {
            // Stops only an earlier alignment move; other actions of the inner block go on.
            internalBlock->stopAllActionsByTag(kAlignActionTag);
            MoveTo* move = MoveTo::create(kAlignSeconds, target);
            move->setTag(kAlignActionTag);
            internalBlock->runAction(move);
        } else {
            internalBlock->setPosition(target);
        }
        internalBlock->alignNextBlock(animated, clearHighlight);
        // Leaves the empty height free below the inner chain too, so a chain of 120 gets 120 plus
        // kEmptySpaceHeight.
        space = SafeJson::toSaturatedInt(internalBlock->getChainHeight() + static_cast<float>(kEmptySpaceHeight));
    }
    setInternalSpaceHeight(space, animated);
    ControlBlockNode::alignNextBlock(animated, false);
}

// The dragged block may hang from another parent, so its origin goes through world space into this
// node's space. Only the origin is converted; the size is taken over as it is.
Rect LogicRepeatBlock::_getDraggedRect(ControlBlockNode* draggedBlock) const {
    const Vec2 origin = convertToNodeSpace(draggedBlock->convertToWorldSpace(Vec2::ZERO));
    const Rect& body = draggedBlock->getBodyRect();
    return Rect(origin + body.origin, body.size);
}

// Looks for a place for the dragged chain, inside first and then at the block's own ends through
// the base. A place found inside is passed on as already found.
std::pair<bool, bool> LogicRepeatBlock::performHitTest(ControlBlockNode* draggedBlock, bool alreadyFound,
                                                       bool changed) {
    internalAttachLine->setVisible(false);
    bool found = alreadyFound;
    // An event chain never goes inside a repeat.
    if (draggedBlock->getHeadAttachDetectRect() != Rect::ZERO) {
        if (internalBlock) {
            // Asked even when a place is already found, because a repeat further in must still
            // hide its line from the last test. It starts with a fresh changed flag, which is
            // merged afterwards.
            const auto [innerFound, innerChanged] = internalBlock->performHitTest(draggedBlock, alreadyFound, false);
            found = alreadyFound || innerFound;
            changed = changed || innerChanged;
        } else if (!alreadyFound) {
            found = internalAttachDetectRect.intersectsRect(_getDraggedRect(draggedBlock));
            internalAttachLine->setVisible(found);
        }
    }
    return ControlBlockNode::performHitTest(draggedBlock, found, changed);
}

// Takes the same path as performHitTest, but attaches the chain. An inner chain decides for itself
// where the dropped one goes; only an empty repeat takes it directly.
std::pair<bool, bool> LogicRepeatBlock::performAddTest(ControlBlockNode* draggedBlock, bool alreadyAdded,
                                                       bool changed) {
    internalAttachLine->setVisible(false);
    bool added = alreadyAdded;
    if (draggedBlock->getHeadAttachDetectRect() != Rect::ZERO) {
        if (internalBlock) {
            // This call can empty internalBlock through removeChild, which is why the pointer is
            // tested again below.
            const auto [innerAdded, innerChanged] = internalBlock->performAddTest(draggedBlock, alreadyAdded, false);
            added = alreadyAdded || innerAdded;
            changed = changed || innerChanged;
            // Dropped above the inner chain's first block: that block went under the dropped chain, which now
            // leads the inner chain.
            if (!internalBlock) {
                ControlBlockNode* first = draggedBlock->getFirstBlockFromChain();
                first->moveBlockToNodeWithChain(this);
                internalBlock = first;
            }
        } else if (!alreadyAdded && internalAttachDetectRect.intersectsRect(_getDraggedRect(draggedBlock))) {
            // Cuts the link to the block above first, so that only the dragged block and what
            // hangs below it move in here.
            draggedBlock->disconnectFromPreviousBlock();
            draggedBlock->moveBlockToNodeWithChain(this);
            internalBlock = draggedBlock;
            added = true;
            changed = true;
        }
    }
    return ControlBlockNode::performAddTest(draggedBlock, added, changed);
}

void LogicRepeatBlock::removeChild(Node* child, bool cleanup) {
    // Clears the pointer before the base lets the child go, so it does not point to a block that
    // has left.
    if (child && child == internalBlock) internalBlock = nullptr;
    ControlBlockNode::removeChild(child, cleanup);
}

ControlBlockNode* LogicRepeatBlock::getTouchingBlock(const Vec2& point) {
    if (internalBlock) {
        // The point comes in the parent's space and the inner blocks live in this node's: for a
        // repeat at (100, 200), a touch at (130, 170) becomes (30, -30). They are asked first
        // because bodyRect also covers the space they lie in.
        if (ControlBlockNode* inner = internalBlock->getTouchingBlock(point - getPosition())) return inner;
    }
    return ControlBlockNode::getTouchingBlock(point);
}

bool LogicRepeatBlock::isInternalAttachLineShown() const {
    return internalAttachLine->isVisible();
}

void LogicRepeatBlock::executeBlock(ToboRobot* robot) {
    if (!robot) return;
    // Retained before the old one is released, because both can be the same robot, and releasing
    // first could drop its last reference.
    robot->retain();
    if (runRobot) runRobot->release();
    runRobot = robot;
    // Set before setIsExecuting, which writes this count on the button.
    remainingCount = repeatCount;
    setIsExecuting(true);
    if (internalBlock) {
        internalBlock->executeBlock(robot);
    } else {
        // With nothing inside there is no chain end to wait for, so the base runs this as a plain
        // block.
        ControlBlockNode::executeBlock(robot);
    }
}

void LogicRepeatBlock::listenBlockExecution(EventCustom* event) {
    // Nothing to do before the first start or without an inner chain.
    if (!runRobot || !internalBlock) return;
    auto* lastBlock = static_cast<ControlBlockNode*>(event->getUserData());
    // The notification reaches the listener of each repeat, so the chain is recognised by its
    // first block. With one repeat inside another, the end of the innermost chain has a different
    // first block and does not count for the outer repeat.
    if (!lastBlock || lastBlock->getFirstBlockFromChain() != internalBlock) return;
    // A count below 0 goes on at once, so the count never runs past the smallest int.
    remainingCount = remainingCount < 0 ? -1 : remainingCount - 1;
    face.getValueLabel(0)->setString(std::to_string(remainingCount));
    if (remainingCount < 0) {
        _executeNextBlock(runRobot);
    } else {
        internalBlock->executeBlock(runRobot);
    }
}

void LogicRepeatBlock::stopExecute() {
    setIsExecuting(false);
    if (internalBlock) internalBlock->stopExecute();
    ControlBlockNode::stopExecute();
}

// With an inner chain the repeat does not report itself: the answer is a running block inside,
// else one further down, else null.
ControlBlockNode* LogicRepeatBlock::getExecutingBlockInChain() {
    if (!internalBlock) return ControlBlockNode::getExecutingBlockInChain();
    if (ControlBlockNode* inner = internalBlock->getExecutingBlockInChain()) return inner;
    return nextBlock ? nextBlock->getExecutingBlockInChain() : nullptr;
}

void LogicRepeatBlock::setIsExecuting(bool executing) {
    ControlBlockNode::setIsExecuting(executing);
    _tintBody(executing ? executingColour : blockColour);
    // While running, the button shows the count left; afterwards it shows the chosen one again.
    // With 5 chosen and 3 left it changes from 3 back to 5.
    face.getValueLabel(0)->setString(std::to_string(executing ? remainingCount : repeatCount));
}

// The top bar, bottom bar and spine are separate nodes that look like one shape, so they change
// colour together.
void LogicRepeatBlock::_tintBody(const Color3B& colour) {
    face.getBlockSprite()->setColor(colour);
    bottomSprite->setColor(colour);
    spineLayer->setColor(colour);
}

rapidjson::Value LogicRepeatBlock::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object = ControlBlockNode::convertToJsonValue(allocator);
    object.AddMember("repeatCount", repeatCount, allocator);
    // The inner block is written nested inside this object, and the member is left out when the
    // repeat is empty.
    if (internalBlock) object.AddMember("internalBlock", internalBlock->convertToJsonValue(allocator), allocator);
    return object;
}

void LogicRepeatBlock::loadJsonValue(int projectType, const rapidjson::Value& object) {
    ControlBlockNode::loadJsonValue(projectType, object);
    // Reads just the count, and through setRepeatCount, so that the button shows it.
    setRepeatCount(SafeJson::readInt(object, "repeatCount"));
}
