/*
 * Checks how a scroll view turns offsets, drags, flings, pinches and wheel input into a content
 * position, and how it clips what it draws. A fixture puts one view into a running scene; tests
 * feed it touches in world coordinates, let time pass with step() or advance(), then read the
 * offset, scale or tracked touch count. With the view at (100, 100), world points from 100 to 300
 * on each axis lie inside it. Content offsets are normally negative: the lowest one is the view
 * size less the scaled content size, here 200 - 600 = -400 and 200 - 800 = -600.
 */
#include "engine/widgets/ScrollView.h"
#include "engine/backend/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollViewDelegate.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/NullRenderer.h"

#include <vector>

using namespace engine;

namespace {

constexpr float kTolerance = 1e-3f;

// Keeps the value read back from the view at each report, so tests can check both how many reports
// came and what the view said at that moment.
class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView* view) override { scales.push_back(view->getZoomScale()); }

    std::vector<Vec2> offsets;
    std::vector<float> scales;
};

// A full-screen layer that claims every touch and counts them.
class TouchCounter : public Layer {
public:
    static TouchCounter* create() {
        auto* layer = new TouchCounter();
        layer->init();
        layer->setTouchEnabled(true);
        // The pool takes over the creating reference, so the layer lives on only if a parent takes
        // its own.
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch*, Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// A 200 x 200 window at (100, 100) onto 600 x 800 of content, scrolling both ways, bounce off.
class ScrollViewTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        Scene* scene = runScene();
        view = ScrollView::create(Size(200.f, 200.f));
        view->setContentSize(Size(600.f, 800.f));
        view->setBounceable(false);
        view->setPosition(100.f, 100.f);
        view->setDelegate(&delegate);
        scene->addChild(view);
        step();
        // Reports from the setup are dropped, so that a test comparing an exact number of them
        // starts from zero.
        delegate.offsets.clear();
    }

    // Moves the view under a new parent (in the running scene) keeping it alive.
    Node* putViewUnderNewParent() {
        Node* parent = Node::create();
        runningScene()->addChild(parent);
        // Between leaving one parent and joining the next, this reference is what keeps the view
        // alive; it is given back once the new parent holds the view. The new parent sits at the
        // origin, so the view stays at the same world position.
        view->retain();
        view->removeFromParentAndCleanup(false);
        parent->addChild(view);
        view->release();
        return parent;
    }

    // The content point now drawn at a world point.
    Vec2 contentAt(const Vec2& world) const { return view->getContainer()->convertToNodeSpace(world); }

    ScrollView* view = nullptr;
    CountingDelegate delegate;
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

TEST_F(ScrollViewTest, OffsetsAreClampedBetweenMinimumContainerOffsetAndZero) {
    struct Case {
        Size content;
        Vec2 asked;
        Vec2 expected;
    };
    // For 100 x 150 content the minimum is 200 - 100 = 100 and 200 - 150 = 50, which is above the
    // usual maximum of zero, so both requests end at (100, 50).
    const Case cases[] = {
        {{600.f, 800.f}, {-100.f, -300.f}, {-100.f, -300.f}},
        {{600.f, 800.f}, {50.f, 20.f}, {0.f, 0.f}},
        {{600.f, 800.f}, {-1000.f, -1000.f}, {-400.f, -600.f}},
        {{600.f, 800.f}, {30.f, -2000.f}, {0.f, -600.f}},
        // Content smaller than the view: the minimum wins, so a top-down list keeps its top at the view's top.
        {{100.f, 150.f}, {0.f, 0.f}, {100.f, 50.f}},
        {{100.f, 150.f}, {-80.f, -80.f}, {100.f, 50.f}},
    };
    for (const Case& c : cases) {
        view->setContentSize(c.content);
        view->setContentOffset(c.asked);
        expectNear(view->getContentOffset(), c.expected);
        // The same request again as a slide: 0.2 s outlasts its 0.1 s, so the animated path has to
        // end at the same clamped place as the direct one.
        view->setContentOffsetInDuration(c.asked, 0.1f);
        advance(0.2f);
        expectNear(view->getContentOffset(), c.expected);
    }
}

TEST_F(ScrollViewTest, DragsAreClampedWithBounceOff) {
    view->setContentOffset(Vec2(-10.f, -590.f));
    // The finger goes 60 right and 60 down, which would take the offset towards (50, -650); each
    // axis stops at its own limit. The second after the release shows that no fling or spring
    // moves it later.
    drag(Vec2(200.f, 200.f), Vec2(260.f, 140.f));
    expectNear(view->getContentOffset(), Vec2(0.f, -600.f));
    advance(1.f);
    expectNear(view->getContentOffset(), Vec2(0.f, -600.f));
}

TEST_F(ScrollViewTest, BounceableDragOvershootsThenSpringsBack) {
    view->setBounceable(true);
    view->setContentOffset(Vec2(0.f, -600.f));
    touchDown(Vec2(200.f, 200.f));
    touchMove(Vec2(200.f, 190.f));
    // The finger is now 50 below its start. Following it fully would give -650, so the checks want
    // an offset strictly between that and the edge at -600.
    touchMove(Vec2(200.f, 150.f));
    EXPECT_LT(view->getContentOffset().y, -600.f);
    EXPECT_GT(view->getContentOffset().y, -650.f) << "past the edge the content lags the finger";
    touchUp(Vec2(200.f, 150.f));
    advance(0.5f);
    expectNear(view->getContentOffset(), Vec2(0.f, -600.f));
}

TEST_F(ScrollViewTest, FlingDeceleratesAndStopsAtTheEdge) {
    view->setContentOffset(Vec2(0.f, -300.f));
    drag(Vec2(200.f, 150.f), Vec2(200.f, 250.f), 5);
    float released = view->getContentOffset().y;
    step();
    EXPECT_GT(view->getContentOffset().y, released) << "the content goes on after the finger lifts";
    // Long enough for the fling to run its course. It heads for the upper limit of zero and must
    // end exactly there, with no animation left running.
    advance(3.f);
    expectNear(view->getContentOffset(), Vec2(0.f, 0.f));
    EXPECT_FALSE(view->isAnimatingOffset());
}

TEST_F(ScrollViewTest, DirectionLimitsDrags) {
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setContentOffset(Vec2(-200.f, -300.f));
    // The finger moves 50 to the left as well, so an unchanged x shows that the sideways part is
    // thrown away and not merely small.
    drag(Vec2(200.f, 200.f), Vec2(150.f, 230.f));
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -200.f);
    EXPECT_GT(view->getContentOffset().y, -300.f);
}

TEST_F(ScrollViewTest, ZoomScaleStaysWithinItsLimits) {
    view->setMinScale(0.5f);
    view->setMaxScale(1.f);
    // Only the first element names std::pair. It fixes the element type of the list, and the bare
    // braces after it convert to that type. The last request leaves the scale at 0.5, which the
    // minimum offset below relies on: 600 x 800 shrinks to 300 x 400.
    for (auto [asked, expected] : {std::pair{0.75f, 0.75f}, {2.f, 1.f}, {0.1f, 0.5f}}) {
        view->setZoomScale(asked);
        EXPECT_FLOAT_EQ(view->getZoomScale(), expected);
    }
    EXPECT_EQ(delegate.scales, (std::vector<float>{0.75f, 1.f, 0.5f}));
    // The zoomed content is what the offset is clamped against.
    expectNear(view->minContainerOffset(), Vec2(200.f - 300.f, 200.f - 400.f));
}

TEST_F(ScrollViewTest, ZoomKeepsTheViewCentreInPlace) {
    view->setMinScale(0.5f);
    view->setMaxScale(2.f);
    view->setContentOffset(Vec2(-200.f, -300.f));
    Vec2 centre(200.f, 200.f);
    Vec2 before = contentAt(centre);
    // The point under the centre is (300, 400) in content units, so at 1.5 the offset must become
    // 100 - 450 = -350 and 100 - 600 = -500. Both are well inside the limits, so clamping cannot
    // disturb the result.
    view->setZoomScale(1.5f);
    expectNear(contentAt(centre), before);
}

TEST_F(ScrollViewTest, AnimatedOffsetReplacedMidwayStartsFromWhereTheContentIs) {
    view->setContentOffsetInDuration(Vec2(-200.f, 0.f), 1.f);
    advance(0.5f);
    expectNear(view->getContentOffset(), Vec2(-100.f, 0.f));
    std::size_t callsSoFar = delegate.offsets.size();
    // Half a second in 30 reports means frames of 1/60 s.
    EXPECT_EQ(callsSoFar, 30u) << "the delegate hears every frame of the slide";

    // The new slide starts at (-100, 0), so halfway to (0, -300) is (-50, -150). Had the first
    // slide kept running, it would still be pulling x towards -200.
    view->setContentOffsetInDuration(Vec2(0.f, -300.f), 1.f);
    advance(0.5f);
    expectNear(view->getContentOffset(), Vec2(-50.f, -150.f));
    advance(0.5f);
    expectNear(view->getContentOffset(), Vec2(0.f, -300.f));
    EXPECT_FALSE(view->isAnimatingOffset());
    // Time past the end of both slides, to catch a leftover one that would move the content again.
    advance(0.5f);
    expectNear(view->getContentOffset(), Vec2(0.f, -300.f));
}

TEST_F(ScrollViewTest, PinchZoomsAroundTheFingersCentre) {
    view->setContentSize(Size(1000.f, 1000.f));
    view->setMinScale(0.5f);
    view->setMaxScale(2.f);
    view->setContentOffset(Vec2(-300.f, -300.f));
    Vec2 centre(200.f, 200.f);
    Vec2 pinched = contentAt(centre);

    touchesDown({1, 2}, {Vec2(150.f, 200.f), Vec2(250.f, 200.f)});
    EXPECT_EQ(view->getTrackedTouchCount(), 2u);
    // The distance between the fingers grows from 100 to 150, which gives the scale of 1.5, while
    // their centre stays at (200, 200).
    touchesMove({1, 2}, {Vec2(125.f, 200.f), Vec2(275.f, 200.f)});
    EXPECT_NEAR(view->getZoomScale(), 1.5f, kTolerance);
    expectNear(contentAt(centre), pinched);
    EXPECT_FALSE(delegate.scales.empty());

    // Further apart than the maximum allows: the scale stops at the limit, the centre still holds.
    touchesMove({1, 2}, {Vec2(100.f, 200.f), Vec2(300.f, 200.f)});
    // 200 apart gives exactly 2; 280 apart would give 2.8 and is held at 2. Both fingers are
    // outside the view by now, and they still count because they went down inside it.
    touchesMove({1, 2}, {Vec2(60.f, 200.f), Vec2(340.f, 200.f)});
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.f);
    expectNear(contentAt(centre), pinched);

    // Moving both fingers carries the pinched content with their centre.
    touchesMove({1, 2}, {Vec2(70.f, 230.f), Vec2(350.f, 230.f)});
    expectNear(contentAt(Vec2(210.f, 230.f)), pinched);
    touchesUp({1, 2}, {Vec2(70.f, 230.f), Vec2(350.f, 230.f)});
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);
}

TEST_F(ScrollViewTest, TouchCountsAsMovedOnlyPastTheThreshold) {
    view->setContentOffset(Vec2(-100.f, -300.f));
    touchDown(Vec2(200.f, 200.f));
    EXPECT_EQ(view->getTrackedTouchCount(), 1u);
    touchMove(Vec2(200.f, 205.f));
    EXPECT_FALSE(view->isTouchMoved());
    expectNear(view->getContentOffset(), Vec2(-100.f, -300.f));
    touchMove(Vec2(200.f, 212.f));
    EXPECT_TRUE(view->isTouchMoved());
    touchMove(Vec2(200.f, 232.f));
    // The content follows from 205, the last position below the threshold: 7 and then 20 points,
    // 27 in all. The first 5 points are not made up later, so the content does not jump when
    // scrolling starts.
    EXPECT_NEAR(view->getContentOffset().y, -300.f + 27.f, kTolerance);

    // A second finger is tracked, a third is not.
    touchDown(Vec2(150.f, 150.f), 2);
    touchDown(Vec2(160.f, 160.f), 3);
    EXPECT_EQ(view->getTrackedTouchCount(), 2u);
    touchUp(Vec2(150.f, 150.f), 2);
    touchUp(Vec2(200.f, 232.f));
    // This finger was never tracked, so lifting it must leave the count at zero.
    touchUp(Vec2(160.f, 160.f), 3);
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);

    // The next first finger starts unmoved.
    touchDown(Vec2(200.f, 200.f));
    EXPECT_FALSE(view->isTouchMoved());
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWhileHiddenAreNotClaimed) {
    touchDown(Vec2(50.f, 50.f));
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);
    touchUp(Vec2(50.f, 50.f));

    Node* parent = putViewUnderNewParent();
    // The parent is hidden while the view's own flag stays on, so the view has to take its
    // ancestors' visibility into account before claiming a touch.
    parent->setVisible(false);
    touchDown(Vec2(200.f, 200.f));
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);
    touchUp(Vec2(200.f, 200.f));
    parent->setVisible(true);
    touchDown(Vec2(200.f, 200.f));
    EXPECT_EQ(view->getTrackedTouchCount(), 1u);
}

TEST_F(ScrollViewTest, TouchOffAndOnForgetsTheFingerThatIsDown) {
    view->setContentOffset(Vec2(-100.f, -300.f));
    touchDown(Vec2(200.f, 200.f));
    touchMove(Vec2(200.f, 220.f));
    // Without a drag under way the checks below would pass for the wrong reason, so the test stops
    // here if there is none.
    ASSERT_TRUE(view->isDragging());

    view->setTouchEnabled(false);
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);
    EXPECT_FALSE(view->isDragging());
    Vec2 held = view->getContentOffset();
    touchMove(Vec2(200.f, 260.f));
    expectNear(view->getContentOffset(), held);

    view->setTouchEnabled(true);
    // The finger never left the screen, but its beginning belongs to the time before the switch,
    // so its moves must not scroll after touch is on again.
    touchMove(Vec2(200.f, 300.f));
    expectNear(view->getContentOffset(), held);
    touchUp(Vec2(200.f, 300.f));
    EXPECT_EQ(view->getTrackedTouchCount(), 0u);

    drag(Vec2(200.f, 200.f), Vec2(200.f, 240.f));
    EXPECT_GT(view->getContentOffset().y, held.y) << "a new finger scrolls again";
}

TEST_F(ScrollViewTest, ClaimedTouchesAreSwallowed) {
    TouchCounter* below = TouchCounter::create();
    // Placed behind the view and covering it, this layer would count the first tap if the view let
    // it through.
    runningScene()->addChild(below, -1);
    step();

    tap(Vec2(200.f, 200.f));
    EXPECT_EQ(below->began, 0);
    tap(Vec2(50.f, 50.f));
    EXPECT_EQ(below->began, 1);
}

TEST_F(ScrollViewTest, WheelScrollsAndCtrlWheelZoomsOverTheView) {
    view->setMinScale(0.5f);
    view->setMaxScale(2.f);
    view->setContentOffset(Vec2(-100.f, -300.f));
    scrollWheel(Vec2(200.f, 200.f), 0.f, 1.f);
    expectNear(view->getContentOffset(), Vec2(-100.f, -300.f - ScrollView::kWheelStep));
    scrollWheel(Vec2(50.f, 50.f), 0.f, 1.f);
    expectNear(view->getContentOffset(), Vec2(-100.f, -300.f - ScrollView::kWheelStep));

    // Off the view's centre on purpose: zooming about the centre instead of the pointer would
    // shift the content found here.
    Vec2 pointer(150.f, 250.f);
    Vec2 under = contentAt(pointer);
    scrollWheel(pointer, 0.f, 1.f, true);
    EXPECT_NEAR(view->getZoomScale(), ScrollView::kWheelZoomFactor, kTolerance);
    expectNear(contentAt(pointer), under);
}

// Records the clip rectangles in force while nodes draw.
class ClipRecorder : public NullRenderer {
public:
    // Pushes and pops keep the vector equal to the clips open at that moment, outermost first; it
    // is empty again once a visit has closed them all.
    void pushClip(const Rect& rect) override { clips.push_back(rect); }
    void popClip() override { clips.pop_back(); }
    std::vector<Rect> clips;
};

class ClipProbe : public Node {
public:
    static ClipProbe* create(ClipRecorder* recorder) {
        auto* probe = new ClipProbe();
        probe->_recorder = recorder;
        probe->autorelease();
        return probe;
    }
    // Copied during the draw because the recorder's own list has been emptied by the time the
    // visit returns.
    void draw(Renderer&, const AffineTransform&) override { seen = _recorder->clips; }
    std::vector<Rect> seen;

private:
    ClipRecorder* _recorder = nullptr;
};

TEST_F(ScrollViewTest, DrawingIsClippedToTheViewRectangleOnScreen) {
    ClipRecorder recorder;
    ClipProbe* probe = ClipProbe::create(&recorder);
    view->getContainer()->addChild(probe);
    Node* parent = putViewUnderNewParent();
    parent->setScale(2.f);

    parent->visit(recorder, AffineTransform::IDENTITY);
    ASSERT_EQ(probe->seen.size(), 1u);
    // The clip is in screen coordinates, so the parent's scale of 2 applies to both the position
    // (100, 100) and the size 200 x 200.
    EXPECT_EQ(probe->seen[0], Rect(200.f, 200.f, 400.f, 400.f));
    EXPECT_TRUE(recorder.clips.empty());

    view->setClippingToBounds(false);
    parent->visit(recorder, AffineTransform::IDENTITY);
    // The earlier visit left one entry here, so an empty list also proves that the probe was drawn
    // again, this time with no clip open.
    EXPECT_TRUE(probe->seen.empty());
}

} // namespace
