/*
 * Turns a horizontal scroll view into a row of pages. _layoutPages gives each page a slot one view
 * width wide, and a drag moves the container as in ScrollView. When the last finger lifts,
 * _didReleaseAllTouches picks a page and _turnTo slides there; the wheel and scrollToPage end in
 * _turnTo too.
 */
#include "engine/widgets/PageView.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/EventMouse.h"

#include <algorithm>
#include <cmath>

namespace engine {

PageView* PageView::create() {
    return initOrDelete(new PageView(), [&](PageView* view) { return view->initWithViewSize(Size::ZERO, nullptr); });
}

bool PageView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(Direction::HORIZONTAL);
    return true;
}

void PageView::setContentSize(const Size& size) {
    // ScrollView's version is bypassed because it would make the container as large as the view,
    // while here the container spans all pages.
    Node::setContentSize(size);
    // The layer's own init sizes the node before the container exists.
    if (!getContainer()) return;
    setViewSize(size);
    _layoutPages();
}

void PageView::addPage(Node* page) {
    if (!page || page->getParent()) return;
    _pages.push_back(page);
    getContainer()->addChild(page);
    _layoutPages();
}

void PageView::scrollToPage(std::size_t index) {
    if (_pages.empty()) return;
    _turnTo(std::min(index, _pages.size() - 1));
}

void PageView::_didReleaseAllTouches(bool mayFling) {
    float width = getViewSize().width;
    if (_pages.empty() || width <= 0.f) return;
    std::size_t last = _pages.size() - 1;
    float position = std::clamp(-getContentOffset().x / width, 0.f, static_cast<float>(last));
    auto target = static_cast<std::size_t>(std::lround(position));
    // With pages 320 wide, page 0 current and the offset at -60, the position 0.19 rounds to page
    // 0. The drag of -60 exceeds 320 x 0.15 = 48, so page 1 is chosen. A fast flick decides by its
    // own direction, even against the drag.
    if (target == _currentPage) {
        // Still nearest to the page it started on: a short swipe or a flick turns it anyway.
        float dragged = getContentOffset().x + static_cast<float>(_currentPage) * width;
        float velocity = mayFling ? _getReleaseVelocity().x : 0.f;
        float push = std::fabs(velocity) > kFlingSpeed ? velocity : dragged;
        bool turns = std::fabs(velocity) > kFlingSpeed || std::fabs(dragged) > width * kTurnFraction;
        if (turns && push < 0.f && target < last)
            ++target;
        else if (turns && push > 0.f && target > 0)
            --target;
    }
    _turnTo(target);
}

void PageView::_turnWheel(EventMouse* event) {
    float turn = event->getScrollX() != 0.f ? event->getScrollX() : -event->getScrollY();
    if (turn > 0.f && _currentPage + 1 < _pages.size())
        scrollToPage(_currentPage + 1);
    else if (turn < 0.f && _currentPage > 0)
        scrollToPage(_currentPage - 1);
}

void PageView::_layoutPages() {
    const Size& page = getViewSize();
    // The size comes before the offset, which is clamped against it: three pages of 320 make 960,
    // so the lowest offset is -640, exactly the last page's.
    getContainer()->setContentSize(
        Size(page.width * static_cast<float>(std::max<std::size_t>(1, _pages.size())), page.height));
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Node* node = _pages[i];
        // The slot is the page's lower-left corner, wherever its anchor is.
        Vec2 corner(page.width * static_cast<float>(i), 0.f);
        node->setPosition(node->isIgnoreAnchorPointForPosition() ? corner : corner + node->getAnchorPointInPoints());
    }
    setContentOffset(Vec2(-page.width * static_cast<float>(_currentPage), 0.f));
}

void PageView::_turnTo(std::size_t index) {
    // The slide runs even for the current page, which brings a short drag back. The index is
    // updated before the callback, so the listener reads the new page.
    setContentOffsetInDuration(Vec2(-getViewSize().width * static_cast<float>(index), 0.f), kSnapSeconds);
    if (index == _currentPage) return;
    _currentPage = index;
    if (_eventCallback) _eventCallback(this, EventType::TURNING);
}

} // namespace engine
