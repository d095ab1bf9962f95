/*
 * Drives the path picker with simulated touches and checks the pixels it paints, the hint it shows
 * and the path it hands its delegate on closing. openPath sets popup_ and wires up the recorder;
 * at, hintShown and inkAt all work on popup_, so they come after it. Points are given from the
 * centre of the drawing area, which is also the origin of stored and reported paths, so a touch
 * position and a reported point can be compared directly.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "tests/support/HeadlessRenderer.h"
#include "ui/DrawPathPopup.h"
#include "ui/TouchDrawLayer.h"
#include "ui/UiConstants.h"

#include <functional>
#include <vector>

#include <rapidjson/document.h>

using namespace engine;

namespace {

using Path = std::vector<Vec2>;
const Color3B kBar(0, 150, 200);

class DrawPathPopupTest : public PickerHarness {
protected:
    // A tablet frame at twice the design resolution, so a unit of the drawing is two pixels.
    engine::Size getFramePreset() const override { return engine::Size(1536.f, 2048.f); }

    DrawPathPopup* openPath(const Path& stored = {}) {
        DrawPathPopup* popup = DrawPathPopup::create(kProjectTypeTobo, stored, kBar, Color3B::WHITE, "Path");
        popup->setDelegate(&recorder);
        popup_ = open(popup);
        return popup;
    }
    // A point of the drawing given relative to the drawing area's centre, in world space.
    Vec2 at(float x, float y) const {
        // With an area 200 wide and 300 high, at(40, 30) is the layer's own point (140, 180)
        // before it is moved to world space.
        TouchDrawLayer* layer = popup_->getDrawLayer();
        return layer->convertToWorldSpace(
            Vec2(layer->getContentSize().width / 2.f + x, layer->getContentSize().height / 2.f + y));
    }
    bool hintShown() const { return popup_->getHintLabel()->isVisible(); }
    // Whether the drawing shows ink of the bar colour at a point of the drawing.
    bool inkAt(const Image& frame, float x, float y) const {
        // The match is exact, so a pixel blended with the background at the edge of a stroke
        // counts as no ink.
        Color4B pixel = HeadlessRenderer::pixelAt(frame, at(x, y));
        return pixel.r == kBar.r && pixel.g == kBar.g && pixel.b == kBar.b;
    }
    // The recorder is not emptied between popups, so the count of one holds for a single close per
    // test. A miss is a non-fatal failure, because the ASSERT macros of gtest need a void
    // function; callers that index the path assert its size first.
    Path reportedOnClose() {
        closeByTapOutside();
        EXPECT_EQ(recorder.paths.size(), 1u);
        return recorder.paths.empty() ? Path{} : recorder.paths.back();
    }

    DrawPathPopup* popup_ = nullptr;
    PickerRecorder recorder;
};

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
    // The two legs run from (0, 0) to (40, 0) and on to (40, 30), and each is sampled at its
    // middle.
    EXPECT_TRUE(inkAt(frame, 20.f, 0.f));
    EXPECT_TRUE(inkAt(frame, 40.f, 15.f));
    // The end dot reaches a little past the line's own round end.
    EXPECT_TRUE(inkAt(frame, 40.f, 30.f + 9.75f));
    // The start has no dot: the same 9.75 away from the first point stays free of ink.
    EXPECT_FALSE(inkAt(frame, 0.f, -9.75f));

    Path path = reportedOnClose();
    // The press and the two moves give one point each; the release, at the place of the last move,
    // adds none.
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
    touchUp(at(10.f, 10.f));
    // One point makes no line, so the hint comes back on release, though the point is still
    // reported below.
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
    // The move past the edge ends the stroke and its point is dropped. The finger coming back
    // inside does not resume it, so only the points at edge - 60 and edge - 30 are reported.
    touchMove(at(edge + 20.f, 0.f));
    EXPECT_FALSE(popup_->getDrawLayer()->isTracking());
    touchMove(at(edge - 10.f, 0.f));
    touchUp(at(edge - 10.f, 0.f));
    EXPECT_FALSE(hintShown());
    Image frame = render();
    EXPECT_TRUE(inkAt(frame, edge - 45.f, 0.f));
    // No end dot is drawn at the last point kept: a dot would put ink 9.75 past it, at edge -
    // 20.25.
    EXPECT_FALSE(inkAt(frame, edge - 30.f + 9.75f, 0.f));
    Path path = reportedOnClose();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[1].x, edge - 30.f, 1e-3f);
}

TEST_F(DrawPathPopupTest, SecondFingerIsNotTakenAndDoesNotDisturbTheStroke) {
    openPath();
    touchDown(at(0.f, 0.f), 1);
    touchMove(at(20.f, 0.f), 1);
    // The second finger comes down while the first is still held. Any point taken from it would
    // make the path longer than the three of the first finger, at x 0, 20 and 40.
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
    // A cancel has to end the tracking just as a release does, or the layer would go on waiting
    // for a finger that is gone.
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
    // Equality is exact, with no allowance for rounding: opening and closing the picker must not
    // alter a route by even a little.
    EXPECT_EQ(reportedOnClose(), stored);
}

// A stored path is the robot's route and is shown as stored, also one that lies far off the drawing area: its stroke
// and end dot stay inside the area, so the dimmed screen and the title bar look as they do with no path at all.
TEST_F(DrawPathPopupTest, StoredPathOffTheAreaPaintsNothingOutsideIt) {
    // The path starts at the centre, so some of it must show, and its other corners lie 700 to 900
    // units out.
    const Path farOff = {{0.f, 0.f}, {700.f, 0.f}, {700.f, 900.f}, {-700.f, 900.f}, {-700.f, -900.f}};
    for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
        SCOPED_TRACE(projectType);
        const auto frameWith = [&](const Path& path) {
            DrawPathPopup* popup = DrawPathPopup::create(projectType, path, kBar, Color3B::WHITE, "Path");
            open(popup);
            // The hint belongs to the empty path alone, so it is hidden in both frames; otherwise
            // its text would count as changed pixels.
            popup->getHintLabel()->setVisible(false);
            const Image frame = render();
            closeByTapOutside();
            return frame;
        };
        const Image without = frameWith({});
        const Image with = frameWith(farOff);
        ASSERT_EQ(with.getWidth(), without.getWidth());

        // The two popups compared are closed by now, so a third one, without a path, tells where
        // the drawing area lies.
        DrawPathPopup* popup = DrawPathPopup::create(projectType, {}, kBar, Color3B::WHITE, "Path");
        open(popup);
        const TouchDrawLayer* layer = popup->getDrawLayer();
        const Rect area(layer->convertToWorldSpace(Vec2::ZERO), layer->getContentSize());
        const float pixelsPerUnit =
            static_cast<float>(with.getWidth()) / Director::getInstance()->getVisibleSize().width;
        int changedOutside = 0, changedInside = 0;
        for (int y = 0; y < with.getHeight(); ++y) {
            for (int x = 0; x < with.getWidth(); ++x) {
                const Color4B a = with.getPixel(x, y), b = without.getPixel(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                // The middle of the pixel in design units, with y turned to run upwards: at two
                // pixels per unit and 2048 rows, row 0 gives 1023.75.
                const Vec2 design((x + 0.5f) / pixelsPerUnit, (with.getHeight() - y - 0.5f) / pixelsPerUnit);
                ++(area.containsPoint(design) ? changedInside : changedOutside);
            }
        }
        EXPECT_GT(changedInside, 0) << "the part of the path on the area is drawn";
        EXPECT_EQ(changedOutside, 0) << "pixels painted off the drawing area";
        HeadlessRenderer::keep(with, std::string("DrawPathPopup_off_area_") + (projectType ? "bimlet" : "tobo"));
        closeByTapOutside();
    }
}

// Every path of the examples that come with the app is shown whole, with its end dot, on the smallest card.
TEST_F(DrawPathPopupTest, ExamplePathsFitTheSmallestDrawingArea) {
    useFrame(Size(320.f, 480.f));
    std::vector<Path> paths;
    // A path may sit at any depth, so the search goes through array items and object members
    // alike. It is a std::function because a lambda held by auto could not call itself by name.
    const std::function<void(const rapidjson::Value&)> collect = [&](const rapidjson::Value& value) {
        if (value.IsArray()) {
            for (const auto& item : value.GetArray())
                collect(item);
            return;
        }
        if (!value.IsObject()) return;
        if (value.HasMember("path") && value["path"].IsArray()) {
            Path path;
            for (const auto& point : value["path"].GetArray())
                path.emplace_back(point["x"].GetFloat(), point["y"].GetFloat());
            paths.push_back(path);
        }
        for (const auto& member : value.GetObject())
            collect(member.value);
    };
    for (const auto& [file, entry] : FileUtils::getInstance()->getValueMapFromFile("samples/sampleDict.txt")) {
        rapidjson::Document program;
        program.Parse(FileUtils::getInstance()->getStringFromFile("samples/" + file).c_str());
        collect(program);
    }
    // Without this check the loop below would pass without having looked at a single path.
    ASSERT_FALSE(paths.empty());
    int kept = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(testing::Message() << "a path from " << path.front().x << ", " << path.front().y);
        DrawPathPopup* popup = openPath(path);
        const TouchDrawLayer* layer = popup->getDrawLayer();
        Rect drawn;
        ASSERT_TRUE(layer->getDrawNode()->getDrawnRect(drawn));
        // The drawn rectangle is relative to the draw node; adding the node's position brings it
        // into the layer's coordinates, where the area starts at zero.
        drawn.origin += layer->getDrawNode()->getPosition();
        const Rect area(Vec2::ZERO, layer->getContentSize());
        // Two opposite corners inside the area mean that the whole rectangle is inside.
        EXPECT_TRUE(area.containsPoint(drawn.origin) && area.containsPoint(Vec2(drawn.getMaxX(), drawn.getMaxY())))
            << "drawn " << drawn.getMinX() << ".." << drawn.getMaxX() << " x " << drawn.getMinY() << ".."
            << drawn.getMaxY() << " on an area of " << area.size.width << " x " << area.size.height;
        keepFrame("DrawPathPopup_example_" + std::to_string(++kept) + "_phone-small");
        closeByTapOutside();
    }
}

TEST_F(DrawPathPopupTest, NewStrokeClearsTheStoredPath) {
    openPath({{-60.f, -20.f}, {0.f, -20.f}});
    touchDown(at(30.f, 60.f));
    touchMove(at(60.f, 60.f));
    touchUp(at(60.f, 60.f));
    Image frame = render();
    // The point (-30, -20) is the middle of the stored line, and (45, 60) that of the new one.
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
        // The 41 points run from x = -90 to x = 90 and swing up to 50 either way, over a little
        // more than one wave, as 40 / 6 is about 6.67 radians.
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
