/*
 * Checks a block that turns a drawn line into a series of robot drives. setPath() thins out a long
 * drawing, then works out a distance, a turn and a start time for the drives between points, and
 * the step time from their sum; running the block sends those drives at their start times. Loading
 * a saved path takes the points as stored, without thinning. The tests follow this path from
 * points to drives to recorded commands, and cover stopping midway, repeated points, damaged saved
 * text and the drawing popup.
 */
#include "blocks/MotionPathBlock.h"
#include "blocks/ControlType.h"
#include "blocks/MotionForwardDistanceBlock.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/blocks/KindHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/DrawPathPopup.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";

// Right 50 units, then up 50: a straight drive and a quarter turn to the left.
const std::vector<Vec2> kCorner = {{0, 0}, {50, 0}, {50, 50}};

// The points move right by 10 units while the height switches between 0 and 1. No two are equal,
// so neighbours give a real drive and a kept point can be traced back to its place in the drawing.
std::vector<Vec2> line(int count) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(static_cast<float>(i * 10), static_cast<float>(i % 2));
    return points;
}

} // namespace

class MotionPathBlockTest : public KindHarness {
protected:
    MotionPathBlock* pathBlock(int projectType = 0) {
        return make<MotionPathBlock>(kControlTypeMotionPath, projectType);
    }

    static void expectDrives(const MotionPathBlock* block, const std::vector<MotionPathBlock::PathDriveCommand>& drives,
                             const std::vector<float>& starts) {
        // A failed ASSERT leaves only this helper, not the calling test. It comes first because
        // the loop indexes both lists by the size of the expected one.
        ASSERT_EQ(block->getDriveCommands().size(), drives.size());
        ASSERT_EQ(block->getCommandStartTimes().size(), starts.size());
        for (std::size_t k = 0; k < drives.size(); ++k) {
            EXPECT_NEAR(block->getDriveCommands()[k].distance, drives[k].distance, 1e-4f) << "drive " << k;
            EXPECT_NEAR(block->getDriveCommands()[k].angle, drives[k].angle, 1e-3f) << "drive " << k;
            EXPECT_NEAR(block->getCommandStartTimes()[k], starts[k], 1e-4f) << "drive " << k;
        }
    }
};

TEST_F(MotionPathBlockTest, ANewDrawingBecomesDrivesWithTurnsAndATimeThatSumsTheirCosts) {
    MotionPathBlock* block = pathBlock();
    EXPECT_EQ(block->getPathScale(), 0.2f);
    EXPECT_TRUE(block->getPathPoints().empty());
    // An empty path still takes 0.2 s.
    EXPECT_EQ(block->getActionDuration(), 0.2f);
    EXPECT_EQ(block->getFace().getValueLabel(0)->getString(), "Time 0.20s");

    block->setPath(kCorner);
    EXPECT_EQ(block->getPathPoints(), kCorner);
    // At scale 0.2, 50 units become 10 cm. A drive costs 0.012 s per unit plus 1 s per 64 degrees
    // of turn, after an initial 0.1 s: 0.1 + 0.6 + 0.6 + 90/64 = 2.70625 s.
    expectDrives(block, {{10.f, 0.f}, {10.f, 90.f}}, {0.1f, 0.7f});
    EXPECT_NEAR(block->getActionDuration(), 2.70625f, 1e-5f);
    EXPECT_EQ(block->getFace().getValueLabel(0)->getString(), "Time 2.71s");

    // A clockwise turn is negative; a segment under 5 units still drives 1 cm but costs its true length.
    block->setPath({{0, 0}, {0, 100}, {3, 100}});
    // The first drive has angle 0 although the line goes up, since the first segment sets the
    // heading that later turns are measured from. The 3 unit segment would be 0.6 cm and is raised
    // to 1 cm.
    expectDrives(block, {{20.f, 0.f}, {1.f, -90.f}}, {0.1f, 0.1f + 1.2f});
    EXPECT_NEAR(block->getActionDuration(), 0.1f + 1.2f + 3 * 0.012f + 90.f / 64.f, 1e-5f);

    block->setPath({{7, 7}});
    EXPECT_TRUE(block->getPathPoints().empty()) << "a single point is no path";
    EXPECT_TRUE(block->getDriveCommands().empty());
    EXPECT_EQ(block->getActionDuration(), 0.2f);
}

TEST_F(MotionPathBlockTest, ALongDrawingIsThinnedOutEvenlyAndAShortOneKeptWhole) {
    struct Case {
        int drawn;
        std::size_t kept;
        int stride;
    };
    // A drawing of 59 points is kept whole and one of 60 is the first to be thinned. The first
    // point stays, then points are taken from index 1 at the given stride: for 60 points that is
    // 1, 3, up to 59, which makes 30 and the first one 31. For 120 points at stride 3 the last one
    // taken is 118.
    const Case cases[] = {{2, 2, 1}, {59, 59, 1}, {60, 31, 2}, {120, 41, 3}, {200, 51, 4}};
    MotionPathBlock* block = pathBlock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        const std::vector<Vec2> drawn = line(c.drawn);
        block->setPath(drawn);
        const std::vector<Vec2>& kept = block->getPathPoints();
        ASSERT_EQ(kept.size(), c.kept);
        EXPECT_EQ(block->getDriveCommands().size(), c.kept - 1);
        EXPECT_EQ(kept[0], drawn[0]);
        for (std::size_t i = 1; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], drawn[1 + (i - 1) * c.stride]) << "kept point " << i;
        // The last drive must be sent before the step ends, or the chain would move on with a
        // drive still waiting.
        EXPECT_LE(block->getCommandStartTimes().back(), block->getActionDuration());
    }
}

TEST_F(MotionPathBlockTest, APointDrawnTwiceSendsNothingAndKeepsTheHeading) {
    MotionPathBlock* block = pathBlock();
    block->setPath({{0, 0}, {0, 0}, {50, 0}, {50, 0}, {50, 50}});
    EXPECT_EQ(block->getPathPoints().size(), 5u) << "the points stay, so a save keeps them";
    // A repeated point makes a segment with no length and so no direction. It must leave the
    // heading alone, otherwise the 90 degree turn after the second pair would come out
    // differently.
    expectDrives(block, {{10.f, 0.f}, {10.f, 90.f}}, {0.1f, 0.7f});
    EXPECT_NEAR(block->getActionDuration(), 2.70625f, 1e-5f);

    // Two equal points still count as a path, unlike a single point. With no drive to add, the
    // time is the initial 0.1 s and not the 0.2 s of an empty path.
    block->setPath({{4, 4}, {4, 4}});
    EXPECT_TRUE(block->getDriveCommands().empty());
    EXPECT_EQ(block->getActionDuration(), 0.1f);
}

TEST_F(MotionPathBlockTest, EachDriveIsSentAtItsOwnMomentAndTheNextBlockWaitsForThePath) {
    MotionPathBlock* path = pathBlock();
    MotionForwardDistanceBlock* after = make<MotionForwardDistanceBlock>(kControlTypeMotionForwardDistance);
    // The last segment is 0.4 units long, which would be 0.08 cm, and is sent as 1 cm with its
    // left turn.
    path->setPath({{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 50.4f}});
    chain(canvas, Vec2(100, 300), {path, after});

    path->executeBlock(nullptr);
    advance(5.f);
    EXPECT_TRUE(commands().empty()) << "nothing drives without a robot";

    const double start = now();
    path->executeBlock(robot(kRobot));
    // The path takes about 6.1 s, so this also covers the pause and the start of the block after
    // it.
    advance(20.f);
    const std::vector<float>& at = path->getCommandStartTimes();
    ASSERT_EQ(at.size(), 4u);
    expectCommands({
        {start + at[0], "toboDriveDistanceByCm(10,0)"},
        {start + at[1], "toboDriveDistanceByCm(10,90)"},
        {start + at[2], "toboDriveDistanceByCm(10,-90)"},
        {start + at[3], "toboDriveDistanceByCm(1,90)"},
        {start + path->getActionDuration() + 0.6, "toboDriveDistanceByCm(10,0)"},
    });
}

TEST_F(MotionPathBlockTest, StoppingMidPathDropsEveryDriveNotYetSent) {
    MotionPathBlock* path = pathBlock();
    path->setPath({{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}});
    chain(canvas, Vec2(100, 300), {path});

    const double start = now();
    path->executeBlock(robot(kRobot));
    // This stops between the first drive at 0.1 s and the second at 0.7 s, so exactly one command
    // has been sent.
    advance(0.3f);
    path->stopExecute();
    EXPECT_FALSE(path->getIsExecuting());
    // The drives still waiting belong to an action with this tag. Stopping has to remove it, or
    // they would go out during the long wait below.
    EXPECT_EQ(path->getActionByTag(MotionPathBlock::kPathDriveActionTag), nullptr);
    advance(20.f);
    expectCommands({{start + 0.1, "toboDriveDistanceByCm(10,0)"}});
    // A stopped chain does not report that it has ended.
    EXPECT_TRUE(chainEnds.empty());
}

TEST_F(MotionPathBlockTest, ThePathIsWrittenAfterTheBaseKeysAndReadBackAsItWasSaved) {
    MotionPathBlock* empty = pathBlock();
    EXPECT_NE(toText(empty).find(R"("path":[])"), std::string::npos) << toText(empty);

    MotionPathBlock* block = pathBlock();
    // The value -0.1f has no exact binary form. The text carries enough digits for the same float
    // to come back, which the exact comparison after loading depends on.
    block->setPath({{0, 0}, {50, 0}, {50.5f, -0.1f}});
    chain(canvas, Vec2(100, 300), {block});
    const std::string text = toText(block);
    EXPECT_EQ(memberNames(text), (std::vector<std::string>{"type", "actionDuration", "posX", "posY", "path"}));
    EXPECT_NE(text.find(R"("path":[{"x":0.0,"y":0.0},{"x":50.0,"y":0.0},{"x":50.5,"y":-0.10000000149011612}])"),
              std::string::npos)
        << text;

    auto* loaded = static_cast<MotionPathBlock*>(fromText(text));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPathPoints(), block->getPathPoints());
    EXPECT_EQ(loaded->getActionDuration(), block->getActionDuration());
    EXPECT_EQ(toText(loaded), text);

    struct Broken {
        const char* text;
        std::vector<Vec2> points;
    };
    // A missing path, or one that is not a list, gives no points, and a single stored point is
    // dropped like a single drawn one. In a list, a damaged coordinate becomes 0 by itself and its
    // point stays: the bare 7 reads as (0, 0), and 1e300, too large for a float, as 0.
    const Broken broken[] = {
        {R"({"type":3004,"actionDuration":9.0})", {}},
        {R"({"type":3004,"actionDuration":9.0,"path":{"x":1,"y":2}})", {}},
        {R"({"type":3004,"path":[{"x":1,"y":2}]})", {}},
        {R"({"type":3004,"path":[{"x":"far","y":2},7,{"y":-3},{"x":1e300,"y":18446744073709551615}]})",
         {{0, 2}, {0, 0}, {0, -3}, {0, 1.8446744e19f}}},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.text);
        auto* read = static_cast<MotionPathBlock*>(fromText(b.text));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getPathPoints(), b.points);
        EXPECT_NE(read->getActionDuration(), 9.f) << "the stored step time is not used";
        // The last row has a coordinate of about 2 to the power of 64. Its square no longer fits a
        // float, so a length worked out through float squares would make the step time infinite.
        EXPECT_TRUE(std::isfinite(read->getActionDuration()));
    }
}

TEST_F(MotionPathBlockTest, AStoredPathIsNotThinnedOutAgainWhenLoadedOrLookedAt) {
    // Saved by an older build that kept every point: thinning it now would change the program.
    std::string text = R"({"type":3004,"actionDuration":1.0,"posX":0.0,"posY":0.0,"path":[)";
    // One hundred points are well above the 59 that a new drawing may keep, so thinning on load
    // would show at once in the number of points.
    const std::vector<Vec2> stored = line(100);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // The coordinates of line() are whole numbers, so the cast to int loses nothing.
        text += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(static_cast<int>(stored[i].x)) + ".0," +
                R"("y":)" + std::to_string(static_cast<int>(stored[i].y)) + ".0}";
    }
    text += "]}";
    auto* block = static_cast<MotionPathBlock*>(fromText(text));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getPathPoints(), stored);
    EXPECT_EQ(block->getDriveCommands().size(), 99u);
    const float seconds = block->getActionDuration();

    tapNode(block->getFace().getButton(0));
    auto* popup = dynamic_cast<DrawPathPopup*>(host()->getOpenPopup());
    ASSERT_NE(popup, nullptr);
    popup->hidePopup(true);
    settle();
    EXPECT_EQ(block->getPathPoints(), stored) << "closing without a new drawing keeps the path";
    EXPECT_EQ(block->getActionDuration(), seconds);

    // The same callback with a real drawing does replace the path, and this time the thinning
    // applies: 120 points become 41.
    block->popupDidFinishDrawPath(popup, line(120));
    EXPECT_EQ(block->getPathPoints().size(), 41u) << "a new drawing is thinned out";
}

TEST_F(MotionPathBlockTest, TheButtonOpensTheDrawingOnTheKeptPathInTheEditionsColours) {
    for (int edition : {0, 1}) {
        SCOPED_TRACE(edition);
        MotionPathBlock* block = pathBlock(edition);
        block->setPath(kCorner);
        chain(canvas, Vec2(100, 300), {block});
        tapNode(block->getFace().getButton(0));

        auto* popup = dynamic_cast<DrawPathPopup*>(host()->getOpenPopup());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getDelegate(), block);
        EXPECT_EQ(popup->getTitleLabel()->getString(), "Draw a path");
        EXPECT_EQ(Color3B(popup->getTitleLabel()->getTextColor()),
                  edition == 0 ? Color3B(255, 255, 255) : Color3B(0, 0, 0));
        EXPECT_FALSE(popup->getHintLabel()->isVisible()) << "the kept path shows as the drawing";

        block->buttonAction(block);
        // The delegate is cleared before closing so that the popup cannot report to the block,
        // which is then taken off the canvas.
        popup->setDelegate(nullptr);
        popup->hidePopup(false);
        settle();
        canvas->removeChild(block);
    }
}
