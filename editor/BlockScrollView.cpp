#include "editor/BlockScrollView.h"

#include "blocks/ControlBlockNode.h"
#include "editor/BlockScrollViewDelegate.h"
#include "editor/EditorConstants.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/Touch.h"

#include <algorithm>
#include <cmath>

using namespace engine;

BlockScrollView* BlockScrollView::create(const Size& viewSize, Node* container) {
    return initOrDelete(new BlockScrollView(),
                        [&](BlockScrollView* view) { return view->initWithViewSize(viewSize, container); });
}

bool BlockScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(Direction::BOTH);
    setBounceable(false);
    // The view is its own scroll delegate, so the base class's scroll and zoom calls arrive below
    // and are passed on to `delegate`.
    setDelegate(this);
    return true;
}

BlockScrollView::~BlockScrollView() {
    // The pending action holds a callback that uses this view, and a reference that has to be
    // given back.
    unschuduleLongPressBlock();
}

// Gives plain pointers that are not retained, front-most first, so a caller that stops at its
// first hit gets the block seen on top.
std::vector<ControlBlockNode*> BlockScrollView::getHeadNodes() {
    // Held while sorting, in case a block's getters reach back into the scene graph.
    RefVector<Node*> children = getContainer()->getChildren();
    std::vector<ControlBlockNode*> heads;
    // Children are in draw order (ties by arrival), so the front-most is last; a stable sort on the reversed z keeps
    // equal z-orders in arrival order.
    for (Node* child : children) {
        auto* block = dynamic_cast<ControlBlockNode*>(child);
        if (block && !block->getPreviousBlock()) heads.push_back(block);
    }
    std::stable_sort(heads.begin(), heads.end(), [](const ControlBlockNode* a, const ControlBlockNode* b) {
        return a->getLocalZOrder() > b->getLocalZOrder();
    });
    return heads;
}

// A null chain skips the joining and only schedules the adjustment.
void BlockScrollView::addBlockNode(ControlBlockNode* chain) {
    if (chain) {
        // The chain has to be in the container before the tests, so that it and the heads share
        // one parent. It then shows up among the heads itself and is skipped below.
        chain->moveBlockToNodeWithChain(getContainer());
        bool found = false;
        for (ControlBlockNode* head : getHeadNodes()) {
            if (head == chain) continue;
            // Later heads are still asked after a join, with `found` telling them that the chain
            // already has its place.
            auto [added, changed] = head->performAddTest(chain, found, false);
            found = found || added;
            // A join can put blocks above `head`, so aligning starts from whatever is now first in
            // its chain.
            if (changed) head->getFirstBlockFromChain()->alignNextBlock(true, false);
        }
    }
    // Several additions in quick succession restart the delay, so a single adjustment follows the
    // last of them.
    stopAllActionsByTag(kAdjustViewSizeActionTag);
    Action* adjust =
        Sequence::create(DelayTime::create(kAdjustDelaySeconds), CallFunc::create([this] { adjustViewSize(); }));
    adjust->setTag(kAdjustViewSizeActionTag);
    runAction(adjust);
}

void BlockScrollView::examineBlockOnView(ControlBlockNode* chain) {
    if (!chain) return;
    bool found = false;
    for (ControlBlockNode* head : getHeadNodes()) {
        // The loop does not end at a match: the remaining heads are called with `found` set.
        auto [matched, changed] = head->performHitTest(chain, found, false);
        if (changed) head->alignNextBlock(true, false);
        found = found || matched;
    }
}

void BlockScrollView::alignAllNodes(bool animated) {
    for (ControlBlockNode* head : getHeadNodes())
        head->alignNextBlock(animated, true);
}

// Whole numbers toward minus infinity, so that moving the chains by a whole number moves the bounds by exactly that
// on either side of the origin: centring what was centred then moves nothing.
BlockScrollView::Bounds BlockScrollView::_computeBounds(const std::vector<ControlBlockNode*>& heads) const {
    const Size& content = getContentSize();
    Bounds bounds{0.f, 0.f, std::floor(content.height), std::floor(content.width)};
    Node* container = getContainer();
    for (ControlBlockNode* head : heads) {
        ControlBlockNode* last = head->getLastBlockFromChain();
        const float lastBottom =
            container->convertToNodeSpace(last->convertToWorldSpace(Vec2::ZERO)).y + last->getTailAttachOffset().y;
        bounds.top = std::floor(std::max(bounds.top, head->getPositionY() + head->getHeadAttachOffset().y));
        bounds.bottom = std::floor(std::min(bounds.bottom, lastBottom));
        bounds.left = std::floor(std::min(bounds.left, head->getPositionX()));
        bounds.right = std::floor(std::max(bounds.right, head->getPositionX() + head->getContentSize().width));
    }
    return bounds;
}

void BlockScrollView::adjustViewSize() {
    std::vector<ControlBlockNode*> heads = getHeadNodes();
    // Numbers count down along each chain and on into the next, so the order from getHeadNodes is
    // kept and each block lies above its followers. With 5 children in chains of 3 and 2, the
    // front chain gets 5, 4, 3 and the other 2, 1.
    int z = static_cast<int>(getContainer()->getChildrenCount());
    for (ControlBlockNode* head : heads)
        for (ControlBlockNode* block = head; block; block = block->getNextBlock())
            block->setLocalZOrder(z--);

    const Bounds bounds = _computeBounds(heads);
    const Size content = getContentSize();
    const float margin = std::trunc(getViewSize().width / 4);
    const float growTop = std::max(0.f, std::trunc(bounds.top + margin - content.height));
    const float growRight = std::max(0.f, std::trunc(bounds.right + margin - content.width));
    // Content extends from its origin to the right and up, so room on the left or below comes from
    // moving the blocks. With a margin of 100 and a left bound of -30, shiftX is 130, and a head
    // at -30 ends at 100.
    const float shiftX = std::max(0.f, margin - bounds.left);
    const float shiftY = std::max(0.f, margin - bounds.bottom);
    setContentSize(Size(content.width + shiftX + growRight, content.height + shiftY + growTop));
    if (shiftX > 0.f || shiftY > 0.f) {
        const Vec2 shift(shiftX, shiftY);
        for (ControlBlockNode* head : heads)
            head->setPosition(head->getPosition() + shift);
        // The container is drawn at the zoom scale, so the offset moves by the shift as it looks on screen.
        setContentOffset(getContentOffset() - shift * getZoomScale());
    }
}

void BlockScrollView::clipEmptySpace() {
    std::vector<ControlBlockNode*> heads = getHeadNodes();
    if (heads.empty()) return;
    const Bounds bounds = _computeBounds(heads);
    const float spanWidth = bounds.right - bounds.left;
    const float spanHeight = bounds.top - bounds.bottom;
    const float margin = getViewSize().width / 4;
    const Size content = getContentSize();
    const Size fitted(std::max(content.width, margin + spanWidth), std::max(content.height, margin + spanHeight));
    setContentSize(fitted);
    // Centred to a whole unit: a half would move chains that an earlier opening centred (their places are kept with
    // their fractions, so the bounds' whole numbers can differ by one), and a program would move on every opening.
    const Vec2 move(std::floor((fitted.width - spanWidth) / 2 - bounds.left),
                    std::floor((fitted.height - spanHeight) / 2 - bounds.bottom));
    for (ControlBlockNode* head : heads)
        head->setPosition(head->getPosition() + move);
}

void BlockScrollView::setContentSize(const Size& size) {
    // The base class goes first, so the delegate already finds the new size.
    ScrollView::setContentSize(size);
    if (delegate) delegate->scrollViewDidChangeContentSize(this);
}

void BlockScrollView::_forgetTouchedBlock() {
    touchedBlock = nullptr;
    unschuduleLongPressBlock();
}

bool BlockScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!isVisibleInTree()) return false;
    // A finger the scroll view does not take never ends here, so it must not start a press.
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    // The base call above has counted this finger, so 1 means it is alone. Any further finger
    // makes the gesture something other than a press.
    if (getTrackedTouchCount() == 1) {
        const Vec2 point = getContainer()->convertTouchToNodeSpace(touch);
        for (ControlBlockNode* head : getHeadNodes()) {
            if (ControlBlockNode* block = head->getTouchingBlock(point)) {
                schuduleLongPressBlock(block);
                touchedBlock = block;
                break;
            }
        }
    } else {
        _forgetTouchedBlock();
    }
    return true;
}

void BlockScrollView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // The base call has to come first, since it decides whether the finger has moved far enough to
    // count.
    if (isTouchMoved() || getTrackedTouchCount() > 1) _forgetTouchedBlock();
}

void BlockScrollView::onTouchEnded(Touch* touch, Event* event) {
    if (isVisibleInTree() && touchedBlock) {
        ControlBlockNode* block = touchedBlock;
        // Cleared before the delegate is told, so nothing it does in response can meet the old
        // touch; the local copy carries the block.
        touchedBlock = nullptr;
        if (delegate) delegate->blockDidPress(this, block);
    }
    // A hidden canvas reports nothing but still lets go of the finger.
    _forgetTouchedBlock();
    ScrollView::onTouchEnded(touch, event);
}

// A cancelled touch drops the block without reporting a press.
void BlockScrollView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    _forgetTouchedBlock();
}

void BlockScrollView::scrollViewDidScroll(ScrollView* view) {
    (void)view;
    if (delegate) delegate->scrollViewDidScroll(this);
}

void BlockScrollView::scrollViewDidZoom(ScrollView* view) {
    (void)view;
    if (delegate) delegate->scrollViewDidZoom(this);
}

void BlockScrollView::schuduleLongPressBlock(ControlBlockNode* block) {
    // At most one long press is pending; a new one replaces the old.
    unschuduleLongPressBlock();
    longPressAction = Sequence::create(DelayTime::create(kLongPressSeconds),
                                       CallFunc::create([this, block] { executeLongPress(block); }));
    // The extra reference keeps the pointer valid for stopAction, even after the action has ended
    // by itself.
    longPressAction->retain();
    runAction(longPressAction);
}

void BlockScrollView::unschuduleLongPressBlock() {
    if (!longPressAction) return;
    stopAction(longPressAction);
    longPressAction->release();
    longPressAction = nullptr;
}

void BlockScrollView::executeLongPress(ControlBlockNode* block) {
    // The delay that called us is finishing; let go of it without stopping it from inside.
    if (longPressAction) {
        longPressAction->release();
        longPressAction = nullptr;
    }
    // The finger is still down; without this, lifting it would report a press on top of the pick.
    touchedBlock = nullptr;
    if (!block) return;
    // Must be read before the disconnect, after which the block no longer leads back to the chain
    // it left.
    ControlBlockNode* top = block->getTopMostBlock();
    block->disconnectFromPreviousBlock();
    if (delegate) delegate->blockDidPick(this, block);
    // Closes up the chain left behind. When the block was itself the top, the whole chain was
    // picked and nothing remains to align.
    if (top && top != block) top->alignNextBlock(true, true);
}
