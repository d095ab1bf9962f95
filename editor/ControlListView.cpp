/*
 * Stacks category cells downwards from the top of a scroll container and sorts touches into header
 * taps, entry taps and long presses. Because y grows upwards, each change of height goes through
 * _calculateContainerHeight and setContentSize, which shift cells and offset together, before the
 * cells get new places. A touch that begins on a cell records either the cell or one of its
 * sections, and for a section also starts a delayed action. Movement, a second finger or a cancel
 * drops both the record and the action; lifting the finger turns the record into a tap.
 */
#include "editor/ControlListView.h"

#include "editor/ControlListViewDelegate.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/Touch.h"
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <cmath>

using namespace engine;

ControlListView::ControlListView() {
    // Loaded ahead so that the first tap on a header does not wait for its sound.
    AudioEngine::getInstance()->preloadEffect(kTabCloseSound);
    AudioEngine::getInstance()->preloadEffect(kTabSound);
}

ControlListView* ControlListView::create(const Size& viewSize, Node* container) {
    return initOrDelete(new ControlListView(),
                        [&](ControlListView* list) { return list->initWithViewSize(viewSize, container); });
}

bool ControlListView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(Direction::VERTICAL);
    setBounceable(false);
    // The base class reports to this object, which forwards scrolls to the separate public
    // delegate member.
    setDelegate(this);
    return true;
}

ControlListView::~ControlListView() {
    // Gives back the reference held on a pending long press, whose callback captures this list.
    unscheduleLongPressSection();
}

void ControlListView::setContentSize(const Size& size) {
    Node* container = getContainer();
    // Without a container there are no children or offset to correct, so the size is simply passed
    // on.
    if (!container) {
        ScrollView::setContentSize(size);
        return;
    }
    // Has to be read before the base class stores the new size. Growing from 600 to 760 gives 160:
    // a cell at y 500 moves to 660 while an offset of -100 becomes -260, so at zoom 1 it still
    // appears at 400.
    const float d = size.height - getContentSize().height;
    ScrollView::setContentSize(size);
    if (d == 0.f) return;
    for (Node* child : container->getChildren())
        child->setPosition(child->getPosition() + Vec2(0.f, d));
    setContentOffset(getContentOffset() - Vec2(0.f, d));
}

void ControlListView::addControlViewCells(ControlViewCell* cell) {
    cells.pushBack(cell);
}

void ControlListView::_calculateContainerHeight() {
    int height = 0;
    for (ControlViewCell* cell : cells)
        height += static_cast<int>(cell->getContentSize().height);
    const float viewHeight = getViewSize().height;
    // The content is at least as tall as the view, so a short list hangs from the top of the view
    // instead of resting at its bottom.
    setContentSize(Size(getViewSize().width, std::max(static_cast<float>(height), viewHeight)));
}

void ControlListView::reloadData() {
    Node* container = getContainer();
    for (ControlViewCell* cell : cells) {
        // Collapsing comes before the heights are added up, so each cell counts with its header
        // alone. Cells already laid out are detached because they are added again below; the list
        // in cells keeps them alive meanwhile.
        cell->collapseCell(false);
        if (cell->getParent() == container) container->removeChild(cell, true);
    }
    _calculateContainerHeight();
    float y = getContentSize().height;
    for (ControlViewCell* cell : cells) {
        y = std::trunc(y - cell->getContentSize().height);
        cell->setPosition(0.f, y);
        container->addChild(cell);
    }
    // The lowest offset shows the upper end of the content, where the first category lies.
    setContentOffset(Vec2(0.f, minContainerOffset().y));
}

void ControlListView::setCellEnableAtIndex(bool enabled, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) return;
    cells.at(static_cast<std::size_t>(index))->setCellEnable(enabled);
}

void ControlListView::expandCellAtIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) return;
    cells.at(static_cast<std::size_t>(index))->expandCell(false);
}

void ControlListView::rearrangeListPosition() {
    // This already moves the cells along with the new top, so the slides below start from where
    // the cells appear on screen.
    _calculateContainerHeight();
    float y = getContentSize().height;
    bool first = true;
    for (ControlViewCell* cell : cells) {
        y -= cell->getContentSize().height;
        if (first) {
            cell->setPosition(cell->getPositionX(), y);
            first = false;
            continue;
        }
        cell->stopAllActions();
        cell->runAction(MoveTo::create(kMoveSeconds, Vec2(cell->getPositionX(), y)));
    }
}

void ControlListView::schuduleLongPressSection(ControlViewCellSection* section) {
    // Keeps at most one long press pending; a second one would overwrite the pointer and lose the
    // retained reference.
    unscheduleLongPressSection();
    longPressAction = Sequence::create(DelayTime::create(kLongPressSeconds),
                                       CallFunc::create([this, section] { executeLongPress(section); }));
    // Our own reference keeps the pointer valid for stopAction and release, whatever the action
    // manager does with the action.
    longPressAction->retain();
    runAction(longPressAction);
}

void ControlListView::unscheduleLongPressSection() {
    if (!longPressAction) return;
    stopAction(longPressAction);
    longPressAction->release();
    longPressAction = nullptr;
}

void ControlListView::executeLongPress(ControlViewCellSection* section) {
    // The delay that called us is finishing; let go of it without stopping it from inside.
    if (longPressAction) {
        longPressAction->release();
        longPressAction = nullptr;
    }
    // The long press has used up this touch, so lifting the finger must not count as a tap as
    // well.
    _forgetTouched();
    // Off and on again ends the scroll, so the finger now carries the block instead of scrolling the list.
    setTouchEnabled(false);
    if (delegate) delegate->cellSectionDidDragout(this, section);
    setTouchEnabled(true);
}

ControlViewCell* ControlListView::_cellAtContainerPoint(const Vec2& point) const {
    // The point is in container space, like the cells' bounding boxes; cells not yet laid out
    // there are skipped.
    for (ControlViewCell* cell : cells)
        if (cell->getParent() == getContainer() && cell->getBoundingBox().containsPoint(point)) return cell;
    return nullptr;
}

void ControlListView::_forgetTouched() {
    touchedCell = nullptr;
    touchedSection = nullptr;
}

bool ControlListView::onTouchBegan(Touch* touch, Event* event) {
    if (!isVisibleInTree()) return false;
    // A finger the scroll view does not take never ends here, so it must not start anything.
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    // The base class has already counted this finger, so 1 means it is alone. A second finger ends
    // any tap or long press in progress.
    if (getTrackedTouchCount() == 1) {
        Vec2 point = getContainer()->convertTouchToNodeSpace(touch);
        if (ControlViewCell* cell = _cellAtContainerPoint(point)) {
            // A null section means the touch hit the header, or that the category is closed, so
            // the cell itself is remembered.
            if (ControlViewCellSection* section = cell->getTouchingComponent(touch)) {
                schuduleLongPressSection(section);
                touchedSection = section;
            } else {
                touchedCell = cell;
            }
        }
    } else {
        unscheduleLongPressSection();
        _forgetTouched();
    }
    return true;
}

void ControlListView::onTouchMoved(Touch* touch, Event* event) {
    // The base class goes first because it decides whether the finger has travelled far enough to
    // count as moved.
    ScrollView::onTouchMoved(touch, event);
    if (isTouchMoved()) {
        unscheduleLongPressSection();
        _forgetTouched();
    }
}

void ControlListView::onTouchEnded(Touch* touch, Event* event) {
    if (!isVisibleInTree()) {
        // Nothing is reported from a hidden list, but the finger is still let go of.
        _forgetTouched();
        unscheduleLongPressSection();
        ScrollView::onTouchEnded(touch, event);
        return;
    }
    if (ControlViewCell* cell = touchedCell) {
        // Cleared before the delegate is called, so the tap is already consumed if that call leads
        // back into this list.
        touchedCell = nullptr;
        if (getViewRectInWorld().containsPoint(touch->getLocation())) {
            if (delegate) delegate->cellDidTouched(this, cell);
            if (cell->getIsExpanded()) {
                AudioEngine::getInstance()->playEffect(kTabCloseSound);
                cell->collapseCell(true);
            } else {
                AudioEngine::getInstance()->playEffect(kTabSound);
                cell->expandCell(true);
            }
            _calculateContainerHeight();
            // Places follow from the heights alone: a category still sliding from an earlier tap is stacked by
            // where it is going, not by where it is on its way.
            float y = getContentSize().height;
            bool reachedTapped = false;
            for (ControlViewCell* each : cells) {
                y -= each->getContentSize().height;
                if (each == cell) {
                    // A slide still running would overwrite the position set next. Placing the
                    // tapped cell at once keeps its header still: with cells 40 high and content
                    // 600, the second sits at 520; opened to 200 it goes to 360, and its top stays
                    // at 560.
                    each->stopAllActions();
                    each->setPosition(each->getPositionX(), y);
                    reachedTapped = true;
                    continue;
                }
                // One above the tapped category that is still on its way was sent to a place reckoned before the
                // list changed its height: it goes on to the new one.
                if (!reachedTapped && each->getNumberOfRunningActions() == 0) continue;
                each->stopAllActions();
                each->runAction(MoveTo::create(kMoveSeconds, Vec2(each->getPositionX(), y)));
            }
        }
    } else if (ControlViewCellSection* section = touchedSection) {
        touchedSection = nullptr;
        if (delegate) delegate->cellSectionDidTouched(this, section);
    }
    // A finger lifted before the delay has run out must not trigger the long press afterwards.
    unscheduleLongPressSection();
    ScrollView::onTouchEnded(touch, event);
}

void ControlListView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    _forgetTouched();
    unscheduleLongPressSection();
}

void ControlListView::scrollViewDidScroll(ScrollView* view) {
    (void)view;
    if (delegate) delegate->scrollViewDidScroll(this);
}

void ControlListView::scrollViewDidZoom(ScrollView* view) {
    (void)view;
}
