/*
 * Drives the path drawing popup with simulated touches and checks three results: whether the hint
 * is visible, where ink is rendered, and which path the delegate gets on closing. A test opens the
 * popup through openPath, which keeps the pointer the other helpers read, and then gives touches
 * relative to the centre of the drawing. Stored and reported paths use the same centred
 * coordinates. Ink is sampled before closing, because at() asks the live drawing layer for its
 * place on screen.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Label.h"
#include "tests/support/HeadlessRenderer.h"
#include "ui/DrawPathPopup.h"
#include "ui/TouchDrawLayer.h"
#include "ui/UiConstants.h"

#include <vector>

using namespace engine;

namespace {

using Path = std::vector<Vec2>;
const Color3B kBar(0, 150, 200);

class DrawPathPopupTest : public PickerHarness {
protected:
    // A tablet frame at twice the design resolution, so a unit of the drawing is two pixels.
    engine::Size getFramePreset() const override { return engine::Size(1536.f, 2048.f); }

    // Must run before at(), inkAt() and hintShown(), since they read popup_, which is null until
    // then. The delegate is set before the popup opens, so the report made on closing reaches the
    // recorder.
    DrawPathPopup* openPath(const Path& stored = {}) {
        DrawPathPopup* popup = DrawPathPopup::create(kProjectTypeTobo, stored, kBar, Color3B::WHITE, "Path");
        popup->setDelegate(&recorder);
        popup_ = open(popup);
        return popup;
    }
    // A point of the drawing given relative to the drawing area's centre, in world space.
    Vec2 at(float x, float y) const {
        // Half the layer's size is added because its own coordinates start at a corner; at(0, 0)
        // is then the middle.
        TouchDrawLayer* layer = popup_->getDrawLayer();
        return layer->convertToWorldSpace(
            Vec2(layer->getContentSize().width / 2.f + x, layer->getContentSize().height / 2.f + y));
    }
    bool hintShown() const { return popup_->getHintLabel()->isVisible(); }
    // Whether the drawing shows ink of the bar colour at a point of the drawing.
    bool inkAt(const Image& frame, float x, float y) const {
        // All three channels must match exactly, so an edge pixel blended with the background does
        // not count as ink.
        Color4B pixel = HeadlessRenderer::pixelAt(frame, at(x, y));
        return pixel.r == kBar.r && pixel.g == kBar.g && pixel.b == kBar.b;
    }
    Path reportedOnClose() {
        closeByTapOutside();
        // An ASSERT macro cannot be used in a function that returns a value, so this check lets
        // the code run on and the return has to cope with an empty list.
        EXPECT_EQ(recorder.paths.size(), 1u);
        return recorder.paths.empty() ? Path{} : recorder.paths.back();
    }

    DrawPathPopup* popup_ = nullptr;
    PickerRecorder recorder;
};

// Lifting the finger where the last move ended adds no point, so one touch down and two moves give
// three points.
TEST_F(DrawPathPopupTest, StrokeReplacesTheHintAndIsReportedFromTheCentre) {
    openPath();
    EXPECT_TRUE(hintShown());
    touchDown(at(0.f, 0.f));
    EXPECT_FALSE(hintShown());
    touchMove(at(40.f, 0.f));
    touchMove(at(40.f, 30.f));
    touchUp(at(40.f, 30.f));
    EXPECT_FALSE(hintShown());

    Image frame = render();
    // The samples are the middles of the two segments.
    EXPECT_TRUE(inkAt(frame, 20.f, 0.f));
    EXPECT_TRUE(inkAt(frame, 40.f, 15.f));
    // The end dot reaches a little past the line's own round end.
    EXPECT_TRUE(inkAt(frame, 40.f, 30.f + 9.75f));
    // The start of the line gets no dot, so the same distance beyond it stays empty.
    EXPECT_FALSE(inkAt(frame, 0.f, -9.75f));

    Path path = reportedOnClose();
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[0].x, 0.f, 1e-3f);
    EXPECT_NEAR(path[0].y, 0.f, 1e-3f);
    EXPECT_NEAR(path[2].x, 40.f, 1e-3f);
    EXPECT_NEAR(path[2].y, 30.f, 1e-3f);
}

TEST_F(DrawPathPopupTest, TapLeavesOnePointWithoutLineOrDotAndTheHintReturns) {
    openPath();
    touchDown(at(10.f, 10.f));
    EXPECT_FALSE(hintShown());
    // One point is too few for a line, so the hint hides while the finger is down and comes back
    // when it lifts.
    touchUp(at(10.f, 10.f));
    EXPECT_TRUE(hintShown());
    EXPECT_FALSE(inkAt(render(), 10.f, 10.f));
    Path path = reportedOnClose();
    ASSERT_EQ(path.size(), 1u);
    EXPECT_NEAR(path[0].x, 10.f, 1e-3f);
}

TEST_F(DrawPathPopupTest, StrokeThatLeavesTheAreaStopsAtTheEdge) {
    openPath();
    const float edge = popup_->getDrawLayer()->getContentSize().width / 2.f;
    touchDown(at(edge - 60.f, 0.f));
    touchMove(at(edge - 30.f, 0.f));
    // Going 20 units past the edge ends the stroke. That point is not stored, and coming back
    // inside does not resume the stroke, which leaves the two earlier points.
    touchMove(at(edge + 20.f, 0.f));
    EXPECT_FALSE(popup_->getDrawLayer()->isTracking());
    touchMove(at(edge - 10.f, 0.f));
    touchUp(at(edge - 10.f, 0.f));
    EXPECT_FALSE(hintShown());
    Image frame = render();
    EXPECT_TRUE(inkAt(frame, edge - 45.f, 0.f));
    // A stroke ended by leaving the area gets no end dot.
    EXPECT_FALSE(inkAt(frame, edge - 30.f + 9.75f, 0.f));
    Path path = reportedOnClose();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[1].x, edge - 30.f, 1e-3f);
}

TEST_F(DrawPathPopupTest, SecondFingerIsNotTakenAndDoesNotDisturbTheStroke) {
    openPath();
    touchDown(at(0.f, 0.f), 1);
    touchMove(at(20.f, 0.f), 1);
    // The second finger's whole touch falls inside the first one's stroke. The path must still
    // hold just the first finger's points, at x = 0, 20 and 40.
    touchDown(at(-50.f, -50.f), 2);
    touchMove(at(-60.f, -60.f), 2);
    touchUp(at(-60.f, -60.f), 2);
    touchMove(at(40.f, 0.f), 1);
    touchUp(at(40.f, 0.f), 1);
    Path path = reportedOnClose();
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[2].x, 40.f, 1e-3f);
    EXPECT_NEAR(path[2].y, 0.f, 1e-3f);
}

TEST_F(DrawPathPopupTest, CancelledStrokeEndsAndKeepsItsPoints) {
    openPath();
    touchDown(at(0.f, 0.f));
    touchCancel(at(0.f, 0.f));
    EXPECT_FALSE(popup_->getDrawLayer()->isTracking());
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(reportedOnClose().size(), 1u);
}

TEST_F(DrawPathPopupTest, StoredPathIsDrawnAgainAndReportedUnchanged) {
    const Path stored = {{-60.f, -20.f}, {0.f, -20.f}, {0.f, 40.f}};
    openPath(stored);
    EXPECT_FALSE(hintShown());
    Image frame = render();
    EXPECT_TRUE(inkAt(frame, -30.f, -20.f));
    EXPECT_TRUE(inkAt(frame, 0.f, 10.f));
    EXPECT_TRUE(inkAt(frame, 0.f, 40.f + 9.75f));
    EXPECT_FALSE(inkAt(frame, -60.f, -20.f - 9.75f));
    EXPECT_EQ(reportedOnClose(), stored);
}

TEST_F(DrawPathPopupTest, NewStrokeClearsTheStoredPath) {
    openPath({{-60.f, -20.f}, {0.f, -20.f}});
    touchDown(at(30.f, 60.f));
    touchMove(at(60.f, 60.f));
    touchUp(at(60.f, 60.f));
    Image frame = render();
    // This was the middle of the stored line, so ink here would mean that old points outlived the
    // new touch.
    EXPECT_FALSE(inkAt(frame, -30.f, -20.f));
    EXPECT_TRUE(inkAt(frame, 45.f, 60.f));
    EXPECT_EQ(reportedOnClose().size(), 2u);
}

TEST_F(DrawPathPopupTest, ShortStoredPathShowsTheHint) {
    openPath({{5.f, 5.f}});
    EXPECT_TRUE(hintShown());
    EXPECT_FALSE(inkAt(render(), 5.f, 5.f));
}

TEST_F(DrawPathPopupTest, Gallery) {
    keepGallery("DrawPathPopup", [](int projectType) {
        const bool bimlet = projectType == kProjectTypeBimlet;
        Path path;
        // The 41 points run from x = -90 to -90 + 4.5 * 40 = 90. The sine covers a little more
        // than one period, as 40 / 6 is about 6.7 radians.
        for (int i = 0; i <= 40; ++i)
            path.emplace_back(-90.f + 4.5f * i, 50.f * std::sin(i / 6.f));
        return DrawPathPopup::create(projectType, path, bimlet ? Color3B(255, 220, 0) : kBar,
                                     bimlet ? Color3B::BLACK : Color3B::WHITE, "Follow path");
    });
    keepGallery("DrawPathPopupEmpty", [](int projectType) {
        const bool bimlet = projectType == kProjectTypeBimlet;
        return DrawPathPopup::create(projectType, {}, bimlet ? Color3B(255, 220, 0) : kBar,
                                     bimlet ? Color3B::BLACK : Color3B::WHITE, "Follow path");
    });
}

} // namespace
