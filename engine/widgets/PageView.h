#pragma once

#include "engine/widgets/ScrollView.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Pages side by side, each as large as the view; a swipe turns to the next or previous page and the content snaps
// to it. Pages are children of the container and die with the view.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static PageView* create();
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    // The view's (and every page's) size.
    void setContentSize(const Size& size) override;
    // The page goes after the others, its lower-left corner on its slot's.
    void addPage(Node* page);
    std::size_t getPageCount() const { return _pages.size(); }
    Node* getPage(std::size_t index) const { return index < _pages.size() ? _pages[index] : nullptr; }
    // 0 while there are no pages.
    std::size_t getCurrentPageIndex() const { return _currentPage; }
    // Slides to the page (clamped to the pages there are); the current page changes at once.
    void scrollToPage(std::size_t index);
    // Called with TURNING each time the current page changes. Replaces the previous listener.
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }

    // Share of the page width a drag must cover to turn the page.
    static constexpr float kTurnFraction = 0.15f;
    // A release faster than this (design units per 1/60 s) turns the page whatever the distance.
    static constexpr float kFlingSpeed = 5.f;
    static constexpr float kSnapSeconds = 0.25f;

protected:
    PageView() = default;
    void _didReleaseAllTouches(bool mayFling) override;
    void _turnWheel(EventMouse* event) override;

private:
    void _layoutPages();
    void _turnTo(std::size_t index);

    std::vector<Node*> _pages; // children of the container
    std::size_t _currentPage = 0;
    EventCallback _eventCallback;
};

} // namespace engine
