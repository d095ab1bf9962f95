/*
 * Drives a paged scroll view with simulated touches, wheel notches and calls from code, and checks
 * where it comes to rest. Every test gets a fresh view of four pages with the first one shown. The
 * touch tests let time pass after the finger lifts, then compare the page index with the scroll
 * offset. The listener logs the index at each event, so a test can also tell how many events a
 * gesture caused.
 */
#include "engine/widgets/PageView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineHarness.h"

#include <vector>

using namespace engine;

namespace {

constexpr float kPageWidth = 300.f;

// Four 300 x 200 pages in a view at (100, 100).
class PageViewTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        runScene();
        pages = PageView::create();
        pages->setContentSize(Size(kPageWidth, 200.f));
        pages->setPosition(100.f, 100.f);
        // Pages placed by their corner and by their centre.
        for (int i = 0; i < 4; ++i) {
            Node* page =
                i % 2 ? static_cast<Node*>(LayerColor::create(Color4B::RED, kPageWidth, 200.f)) : Node::create();
            page->setContentSize(Size(kPageWidth, 200.f));
            // This page's position is not its lower-left corner, yet its bounding box must line up
            // like the others.
            if (i == 2) page->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            pages->addPage(page);
        }
        pages->addEventListener([this](Ref* sender, PageView::EventType type) {
            EXPECT_EQ(sender, pages);
            EXPECT_EQ(type, PageView::EventType::TURNING);
            // Reading the index inside the callback also checks that the view updates it before it
            // reports.
            turnedTo.push_back(pages->getCurrentPageIndex());
        });
        runningScene()->addChild(pages);
        step();
    }

    // A slow swipe: the finger rests before it lifts, so only the distance counts.
    void swipe(float fromX, float toX) {
        touchDown(Vec2(fromX, 200.f));
        for (int i = 1; i <= 4; ++i)
            touchMove(Vec2(fromX + (toX - fromX) * static_cast<float>(i) / 4.f, 200.f));
        advance(0.2f);
        touchUp(Vec2(toX, 200.f));
        // Gives the snap time to end; shownPage() could otherwise read an offset between two
        // pages.
        advance(0.5f);
    }

    // The content moves left to show later pages, hence the minus sign: an offset of -600 is page
    // 2.
    float shownPage() const { return -pages->getContentOffset().x / kPageWidth; }

    PageView* pages = nullptr;
    std::vector<std::size_t> turnedTo;
};

TEST_F(PageViewTest, PagesSitSideBySide) {
    EXPECT_EQ(pages->getPageCount(), 4u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(pages->getPage(i)->getBoundingBox(), Rect(kPageWidth * static_cast<float>(i), 0.f, kPageWidth, 200.f))
            << "page " << i;
    EXPECT_EQ(pages->getContainer()->getContentSize(), Size(4 * kPageWidth, 200.f));
    EXPECT_EQ(pages->getContentSize(), Size(kPageWidth, 200.f));
}

TEST_F(PageViewTest, SwipesSnapToTheNextOrPreviousPage) {
    struct Case {
        float fromX, toX;
        std::size_t page;
    };
    // Each case starts on the page where the one before ended, so the order matters. A pull of 100
    // units, a third of a page, turns it; 30 units, a tenth, does not.
    const Case cases[] = {
        {350.f, 250.f, 1},                                                          // left past the share: next page
        {350.f, 320.f, 1},                                                          // too short: back to where it was
        {150.f, 350.f, 0},                                                          // right: previous page
        {150.f, 130.f, 0},                                                          // already first: stays
        {390.f, 110.f, 1}, {390.f, 110.f, 2}, {390.f, 110.f, 3}, {390.f, 110.f, 3}, // already last: stays
    };
    for (const Case& c : cases) {
        swipe(c.fromX, c.toX);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.page) << c.fromX << " -> " << c.toX;
        EXPECT_NEAR(shownPage(), static_cast<float>(c.page), 1e-3f);
    }
    // Eight swipes give five entries: the three that leave the page unchanged report nothing.
    EXPECT_EQ(turnedTo, (std::vector<std::size_t>{1, 0, 1, 2, 3})) << "one event per page change";
}

TEST_F(PageViewTest, QuickFlickTurnsThePageWhateverTheDistance) {
    // The same 30 units that spring back after a slow swipe turn the page here.
    drag(Vec2(300.f, 200.f), Vec2(270.f, 200.f), 3);
    advance(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    EXPECT_NEAR(shownPage(), 1.f, 1e-3f);
}

TEST_F(PageViewTest, LongDragLandsOnTheNearestPage) {
    // 1.6 pages: the finger may leave the view once the drag is under way.
    swipe(390.f, -90.f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
    EXPECT_NEAR(shownPage(), 2.f, 1e-3f);
    EXPECT_EQ(turnedTo, (std::vector<std::size_t>{2}));
}

TEST_F(PageViewTest, ScrollToPageFromCodeTurnsAndReports) {
    // An index past the end is clamped to the last page, and the current index changes before the
    // scroll has run.
    pages->scrollToPage(9);
    EXPECT_EQ(pages->getCurrentPageIndex(), 3u);
    advance(0.5f);
    EXPECT_NEAR(shownPage(), 3.f, 1e-3f);
    pages->scrollToPage(3);
    EXPECT_EQ(turnedTo, (std::vector<std::size_t>{3}));
}

TEST_F(PageViewTest, WheelTurnsOnePagePerNotch) {
    scrollWheel(Vec2(200.f, 200.f), 0.f, -1.f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    scrollWheel(Vec2(200.f, 200.f), 0.f, 1.f);
    // The second notch up finds page 0 already shown and must leave it there.
    scrollWheel(Vec2(200.f, 200.f), 0.f, 1.f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
    // This point is outside the view, which starts at (100, 100), so the notch must be ignored.
    scrollWheel(Vec2(50.f, 50.f), 0.f, -1.f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
}

} // namespace
