/*
 * Implements what all blocks share: being linked into a chain, running step by step, snapping to a
 * dragged chain, and saving. A chain is held twice, by the previous and next pointers and by the
 * scene tree, where each next block is a child of the one above it; the linking methods update
 * both, while the disconnect methods clear pointers only. Running passes from block to block
 * through timed action sequences, and the last block announces the end of the chain. Alignment is
 * a separate step after linking, so several links can be changed before anything moves.
 */
#include "blocks/ControlBlockNode.h"

#include "blocks/BlockConstants.h"
#include "blocks/BlockInterruptManager.h"
#include "blocks/BlockKinds.h"
#include "blocks/BlockTable.h"
#include "blocks/ProgramReader.h"
#include "blocks/SafeJson.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/RefVector.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "robot/ToboRobot.h"
#include "ui/LocalizedString.h"

#include <cmath>

using namespace engine;

// Creation does not set the project type, so it is set here, which also lets a subclass apply its
// edition's defaults. The result is null for a pair outside the table.
ControlBlockNode* ControlBlockNode::createBlockWithType(int projectType, int controlType) {
    ControlBlockNode* block = BlockTable::createBlock(projectType, controlType);
    if (block) block->setProjectType(projectType);
    return block;
}

ControlBlockNode* ControlBlockNode::createBlockWithJson(int projectType, const rapidjson::Value& object) {
    ProgramReader reader(projectType);
    return reader.readChain(object);
}

ControlBlockNode::~ControlBlockNode() {
    // Derived parts are already destroyed at this point, so the manager can rely on no more than
    // the pointer and the base class. Neighbours' links to this block are not cleared here; that
    // is the work of the disconnect methods and removeBlock.
    BlockInterruptManager::forgetBlock(this);
    previousBlock = nullptr;
    nextBlock = nullptr;
    stopAllActionsByTag(kExecuteActionTag);
}

bool ControlBlockNode::init(const Color3B& blockColour, const Color3B& executingColour,
                            const Color4B& captionTextColour, const Color3B& buttonColour,
                            const Color4B& valueTextColour) {
    if (!Node::init()) return false;
    this->blockColour = blockColour;
    this->executingColour = executingColour;
    this->captionTextColour = captionTextColour;
    this->buttonColour = buttonColour;
    this->valueTextColour = valueTextColour;
    setAnchorPoint(Vec2::ZERO);
    // A zero rectangle means that the block cannot be attached at that end; the match tests check
    // for it. Blocks that can be attached replace these through _setAttachGeometry.
    bodyRect = Rect::ZERO;
    headAttachDetectRect = Rect::ZERO;
    tailAttachDetectRect = Rect::ZERO;
    isExecuting = false;
    isInsertHighlight = false;
    previousBlock = nullptr;
    nextBlock = nullptr;
    actionDuration = 1.f;
    return true;
}

void ControlBlockNode::_setAttachGeometry(const AttachGeometry& geometry) {
    bodyRect = geometry.bodyRect;
    headAttachOffset = geometry.headAttachOffset;
    tailAttachOffset = geometry.tailAttachOffset;
    headAttachDetectRect = geometry.headAttachDetectRect;
    tailAttachDetectRect = geometry.tailAttachDetectRect;
}

// Runs one step: wait for the step time, end the step, pause, then hand over to the next block.
// With a null robot nothing starts, so no end of chain is announced either. The sequence is tagged
// so that stopExecute can cancel it without touching alignment moves.
void ControlBlockNode::executeBlock(ToboRobot* robot) {
    if (!robot) return;
    setIsExecuting(true);
    // The sequence holds the robot until it has run or is stopped, so the robot outlives every command the chain
    // sends even when its event block lets go of it meanwhile.
    RefVector<ToboRobot*> heldRobot{robot};
    Sequence* sequence = Sequence::create(
        DelayTime::create(_getStepSeconds()),
        CallFunc::create([this, heldRobot] { _endExecuteBlock(heldRobot.front()); }), DelayTime::create(kPauseSeconds),
        CallFunc::create([this, heldRobot] { _executeNextBlock(heldRobot.front()); }));
    sequence->setTag(kExecuteActionTag);
    runAction(sequence);
}

// Stops this block and all those below it, whether or not they were running. An override of
// _endExecuteBlock must therefore accept a null robot and a block that never started. As the
// sequence is cancelled before its last call, a stopped chain sends no end notification.
void ControlBlockNode::stopExecute() {
    _endExecuteBlock(nullptr);
    stopAllActionsByTag(kExecuteActionTag);
    setIsExecuting(false);
    if (nextBlock) nextBlock->stopExecute();
}

void ControlBlockNode::_executeNextBlock(ToboRobot* robot) {
    // Cleared before the next block starts, so getExecutingBlockInChain does not find this block
    // once the step has moved on.
    setIsExecuting(false);
    if (nextBlock) {
        nextBlock->executeBlock(robot);
    } else {
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kControlBlockChainEndNotification,
                                                                           static_cast<ControlBlockNode*>(this));
    }
}

void ControlBlockNode::_endExecuteBlock(ToboRobot* robot) {
    (void)robot;
}

float ControlBlockNode::_getStepSeconds() const {
    // A delay needs a finite, non-negative time: 0.4 stays 0.4, while -1, NaN and infinity all
    // become 0, and the chain goes straight on to the pause.
    return std::isfinite(actionDuration) && actionDuration > 0.f ? actionDuration : 0.f;
}

std::string ControlBlockNode::_getCaptionText(int edition) const {
    return LocalizedString::create(BlockKinds::getCaptionKey(controlType, edition));
}

ControlBlockNode* ControlBlockNode::getExecutingBlockInChain() {
    if (isExecuting) return this;
    return nextBlock ? nextBlock->getExecutingBlockInChain() : nullptr;
}

Rect ControlBlockNode::_getDraggedRect(ControlBlockNode* draggedBlock) const {
    // Only the origin is carried over; a zoomed canvas does not change the size the tests compare.
    Vec2 origin = convertToNodeSpace(draggedBlock->convertToWorldSpace(Vec2::ZERO));
    // The dragged block's origin is taken through world space into this block's space, since the
    // two may have different parents.
    const Rect& body = draggedBlock->getBodyRect();
    return Rect(origin + body.origin, body.size);
}

bool ControlBlockNode::_isTailMatch(ControlBlockNode* draggedBlock) const {
    if (draggedBlock->getHeadAttachDetectRect() == Rect::ZERO) return false;
    Rect tail = getTailAttachDetectRect();
    return tail != Rect::ZERO && tail.intersectsRect(_getDraggedRect(draggedBlock));
}

bool ControlBlockNode::_isHeadMatch(ControlBlockNode* draggedBlock) const {
    // Only the first block of a chain can be joined at its head; further down, the tail of the
    // block above covers the same joint.
    if (draggedBlock->getTailAttachDetectRect() == Rect::ZERO || previousBlock) return false;
    Rect head = getHeadAttachDetectRect();
    return head != Rect::ZERO && head.intersectsRect(_getDraggedRect(draggedBlock));
}

// Walks down the chain and marks at most one joint, the first that matches, with tail tried before
// head on each block. Blocks after the match still get the call, so that their old marks are
// cleared. The second result is true when an insert highlight was switched on or off somewhere,
// meaning that the gaps in the chain have to be laid out again; a head match alone does not count.
std::pair<bool, bool> ControlBlockNode::performHitTest(ControlBlockNode* draggedBlock, bool alreadyFound,
                                                       bool changed) {
    setIsShowHeadAttachPart(false);
    setIsShowTailAttachPart(false);
    bool found = false;
    bool highlightChanged = false;
    if (!alreadyFound && _isTailMatch(draggedBlock)) {
        setIsShowTailAttachPart(true);
        found = true;
        highlightChanged = setIsInsertHighlight(true);
    } else {
        if (alreadyFound) {
            found = true;
        } else if (_isHeadMatch(draggedBlock)) {
            setIsShowHeadAttachPart(true);
            found = true;
        }
        highlightChanged = setIsInsertHighlight(false);
    }
    changed = changed || highlightChanged;
    if (nextBlock) return nextBlock->performHitTest(draggedBlock, found, changed);
    return {found, changed};
}

// The same walk as performHitTest, but it links the dragged chain at the first match and clears
// all marks. It changes links and parents only, so the chain still has to be aligned when the
// second result is true.
std::pair<bool, bool> ControlBlockNode::performAddTest(ControlBlockNode* draggedBlock, bool alreadyAdded,
                                                       bool changed) {
    setIsShowHeadAttachPart(false);
    setIsShowTailAttachPart(false);
    bool marked = setIsInsertHighlight(false);
    bool added = alreadyAdded;
    if (!added && _isTailMatch(draggedBlock)) {
        draggedBlock->_addToBlockTail(this);
        added = marked = true;
    } else if (!added && _isHeadMatch(draggedBlock)) {
        draggedBlock->_addToBlockHead(this);
        added = marked = true;
    }
    changed = changed || marked;
    // Read after linking: below a tail match the next block is the first block of the inserted chain.
    if (nextBlock) return nextBlock->performAddTest(draggedBlock, added, changed);
    return {added, changed};
}

ControlBlockNode* ControlBlockNode::getTouchingBlock(const Vec2& point) {
    // The point is in the parent's space. The next block is a child, so it gets the point relative
    // to this block: with this block at (100, 200), the point (110, 150) is passed on as (10,
    // -50).
    Rect body(getPosition() + bodyRect.origin, bodyRect.size);
    if (body.containsPoint(point)) return this;
    return nextBlock ? nextBlock->getTouchingBlock(point - getPosition()) : nullptr;
}

void ControlBlockNode::setIsShowHeadAttachPart(bool show) {
    (void)show;
}

void ControlBlockNode::setIsShowTailAttachPart(bool show) {
    (void)show;
}

void ControlBlockNode::alignNextBlock(bool animated, bool clearHighlight) {
    // Has to come before the target is computed, or the gap of a highlight that is just being
    // removed would stay in the layout.
    if (clearHighlight && isInsertHighlight) {
        setIsShowHeadAttachPart(false);
        setIsShowTailAttachPart(false);
        isInsertHighlight = false;
    }
    if (!nextBlock) return;
    // Places the next block's head on this block's tail, in this block's space: a tail at (0, 10)
    // and a head offset of (0, 70) put it at (0, -60). An insert highlight lowers it further to
    // open a gap.
    Vec2 target = tailAttachOffset - nextBlock->getHeadAttachOffset();
    if (isInsertHighlight) target.y -= kInsertGap;
    // An earlier move still under way would carry the block away from the place it is given now.
    nextBlock->stopAllActionsByTag(kAlignActionTag);
    if (nextBlock->getPosition() != target) {
        if (animated) {
            MoveTo* move = MoveTo::create(kAlignSeconds, target);
            move->setTag(kAlignActionTag);
            nextBlock->runAction(move);
        } else {
            nextBlock->setPosition(target);
        }
    }
    nextBlock->alignNextBlock(animated, clearHighlight);
}

// Clears the links on both sides but leaves the block a child of its old parent, so a caller that
// wants to move it on its own has to reparent it.
ControlBlockNode* ControlBlockNode::disconnectFromPreviousBlock() {
    if (previousBlock) {
        previousBlock->nextBlock = nullptr;
        previousBlock = nullptr;
    }
    return this;
}

ControlBlockNode* ControlBlockNode::disconnectFromNextBlock() {
    if (nextBlock) {
        nextBlock->previousBlock = nullptr;
        nextBlock = nullptr;
    }
    return this;
}

float ControlBlockNode::getChainHeight() {
    float height = 0.f;
    for (ControlBlockNode* block = this; block; block = block->nextBlock)
        height += block->headAttachOffset.y - block->tailAttachOffset.y;
    return height;
}

ControlBlockNode* ControlBlockNode::getFirstBlockFromChain() {
    ControlBlockNode* block = this;
    while (block->previousBlock)
        block = block->previousBlock;
    return block;
}

ControlBlockNode* ControlBlockNode::getLastBlockFromChain() {
    ControlBlockNode* block = this;
    while (block->nextBlock)
        block = block->nextBlock;
    return block;
}

// Climbs parents instead of links, so it does not depend on the previous pointers. It ends at a
// parent that is no block or at no parent at all.
ControlBlockNode* ControlBlockNode::getTopMostBlock() {
    ControlBlockNode* block = this;
    while (auto* parent = dynamic_cast<ControlBlockNode*>(block->getParent()))
        block = parent;
    return block;
}

void ControlBlockNode::addToBlockTail(ControlBlockNode* target, bool animated) {
    _addToBlockTail(target);
    getFirstBlockFromChain()->alignNextBlock(animated, false);
}

void ControlBlockNode::addToBlockHead(ControlBlockNode* block, bool animated) {
    _addToBlockHead(block);
    getFirstBlockFromChain()->alignNextBlock(animated, false);
}

// Inserts this block's whole chain between the target and the block after it: C-D added to A in
// A-B gives A-C-D-B. The target must not belong to this chain, as the links would then close into
// a ring and the walks along them would not end.
void ControlBlockNode::_addToBlockTail(ControlBlockNode* target) {
    ControlBlockNode* first = getFirstBlockFromChain();
    ControlBlockNode* last = getLastBlockFromChain();
    if (first->getParent() != target) first->moveBlockToNodeWithChain(target);
    if (ControlBlockNode* oldNext = target->nextBlock) {
        // Detached from the target before it is hung below the last inserted block, so the
        // remainder of the chain moves as one piece.
        oldNext->previousBlock = nullptr;
        if (oldNext->getParent() != last) oldNext->moveBlockToNodeWithChain(last);
        last->nextBlock = oldNext;
        oldNext->previousBlock = last;
    }
    target->nextBlock = first;
    first->previousBlock = target;
}

// Puts this block's whole chain in front of the given block. If that block has one above it, the
// chain goes in between: X-Y put before B in P-B gives P-X-Y-B.
void ControlBlockNode::_addToBlockHead(ControlBlockNode* block) {
    ControlBlockNode* last = getLastBlockFromChain();
    if (block->getParent() != last) block->moveBlockToNodeWithChain(last);
    if (ControlBlockNode* previous = block->previousBlock) {
        // Must be cleared first, or _addToBlockTail would take the block for the old next one and
        // hang it a second time. The links between the last block and the block are set at the
        // end, while the last block still ends its chain.
        previous->nextBlock = nullptr;
        getFirstBlockFromChain()->_addToBlockTail(previous);
    }
    last->nextBlock = block;
    block->previousBlock = last;
}

bool ControlBlockNode::setIsInsertHighlight(bool highlight) {
    bool changed = isInsertHighlight != highlight;
    isInsertHighlight = highlight;
    return changed;
}

void ControlBlockNode::moveBlockToNodeWithChain(Node* newParent) {
    // The blocks below are children and come along; the chain's running steps and moves go on in the new parent.
    setParentKeepingWorldPlace(newParent);
}

// Removes this block and everything below it; blocks above stay. The recursion detaches the lower
// blocks first, and each cuts its own link to the block above.
void ControlBlockNode::removeBlock(bool animated, const Vec2& target) {
    stopAllActionsByTag(kExecuteActionTag);
    disconnectFromPreviousBlock();
    if (nextBlock) {
        nextBlock->removeBlock(animated, target);
        nextBlock = nullptr;
    }
    if (!animated) {
        // This may release the last reference to the block, so no member is touched afterwards.
        removeFromParent();
        return;
    }
    // Leaving the parent is the last action of the sequence, so the block remains in the scene
    // until it has shrunk and moved.
    runAction(Sequence::create(
        Spawn::create(ScaleTo::create(kRemoveSeconds, kRemoveScale), MoveTo::create(kRemoveSeconds, target)),
        CallFunc::create([this] { removeFromParent(); })));
}

rapidjson::Value ControlBlockNode::convertToJsonValue(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("type", controlType, allocator);
    object.AddMember("actionDuration", SafeJson::toWritableDouble(actionDuration), allocator);
    object.AddMember("posX", SafeJson::toWritableDouble(getPositionX()), allocator);
    object.AddMember("posY", SafeJson::toWritableDouble(getPositionY()), allocator);
    // The rest of the chain is nested inside this object, one level for each block, so saving the
    // first block saves the chain. Each position is relative to the parent.
    if (nextBlock) object.AddMember("nextBlock", nextBlock->convertToJsonValue(allocator), allocator);
    return object;
}

void ControlBlockNode::loadJsonValue(int projectType, const rapidjson::Value& object) {
    (void)projectType;
    actionDuration = SafeJson::readFloat(object, "actionDuration");
    // A negative duration becomes 0 here. A NaN would pass this comparison, but _getStepSeconds
    // turns it into 0 when the block runs.
    if (actionDuration < 0.f) actionDuration = 0.f;
    setPosition(SafeJson::readFloat(object, "posX"), SafeJson::readFloat(object, "posY"));
}
