/*
 * Drives a one-sided and a two-sided circular slider with simulated fingers and checks the
 * percentage, the handle, the ring and the reports to the delegate. Percentages run clockwise from
 * twelve o'clock, so a quarter turn is 25. The fixture puts a touch-counting layer under the dial:
 * a finger the dial claims never reaches it, so its count tells claimed touches from missed ones.
 * The two-sided dial also runs counterclockwise to negative values and stops at its end where the
 * plain dial wraps round.
 */
#include "tests/support/EngineHarness.h"
#include "tests/support/TouchCountingLayer.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/CircularSlider.h"
#include "ui/CircularSliderDelegate.h"
#include "ui/TwoSideCircularSlider.h"

#include <vector>

using namespace engine;

namespace {

// Half of this, 120, is the distance from the centre to the edge, so the clock points at 100 fall
// on the dial.
constexpr float kTrackSide = 240.f;
const Vec2 kDialOrigin(100.f, 200.f);
// Works out at (220, 320), taking kDialOrigin as the dial's lower left corner.
const Vec2 kCentre = kDialOrigin + Vec2(kTrackSide / 2.f, kTrackSide / 2.f);

// Has a size but no picture, so the dial can be built and measured without image files.
Sprite* blankSprite(float side) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0.f, 0.f, side, side));
    return sprite;
}

// Keeps the reported percentages in order, so a test can check both how many came and the latest
// one.
class RecordingDelegate : public CircularSliderDelegate {
public:
    void circularSliderDidUpdate(CircularSlider*, float percentage) override { reports.push_back(percentage); }
    std::vector<float> reports;
};

class CircularSliderTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        scene = runScene();
        // Added at order 0, below the dial's 1, so it is offered just the fingers the dial lets
        // through.
        below = TouchCountingLayer::create();
        scene->addChild(below, 0);
    }
    // Returns the dial's own type, so the two-sided dial keeps its extra methods. The position
    // counts in the parent's space, which moves the dial on screen when the parent is scaled.
    template <class Dial> Dial* place(Dial* dial, Node* parent = nullptr) {
        dial->setPosition(kDialOrigin);
        (parent ? parent : scene)->addChild(dial, 1);
        // Set last, so the recorder hears nothing of what happens while the dial is created.
        dial->setDelegate(&delegate);
        return dial;
    }
    CircularSlider* addDial(Node* parent = nullptr) {
        return place(CircularSlider::create(blankSprite(36.f), blankSprite(kTrackSide), 0.95f), parent);
    }
    TwoSideCircularSlider* addTwoSidedDial() {
        return place(
            TwoSideCircularSlider::create(blankSprite(36.f), blankSprite(kTrackSide), kNegative, kPositive, 0.95f));
    }
    // A point on the clock face, 100 from the centre (well outside the dead zone of half the radius).
    static Vec2 clock(float x, float y) { return kCentre + Vec2(x, y).getNormalized() * 100.f; }

    const Color3B kNegative{192, 57, 42};
    const Color3B kPositive{51, 152, 219};
    Scene* scene = nullptr;
    TouchCountingLayer* below = nullptr;
    RecordingDelegate delegate;
};

// The expected value is the clockwise angle from twelve over the full turn: (1, 1) lies at 45
// degrees, 45 / 360 = 12.5 %, and (-1, 1) at 315 degrees, 87.5 %.
TEST_F(CircularSliderTest, TouchPointsGiveTheirClockPercentage) {
    struct Case {
        Vec2 direction;
        float percentage;
    };
    const Case cases[] = {
        {{0.f, 1.f}, 0.f},   {{1.f, 1.f}, 12.5f}, {{1.f, 0.f}, 25.f},
        {{0.f, -1.f}, 50.f}, {{-1.f, 0.f}, 75.f}, {{-1.f, 1.f}, 87.5f},
    };
    CircularSlider* dial = addDial();
    for (const Case& c : cases) {
        touchDown(clock(c.direction.x, c.direction.y));
        touchUp(clock(c.direction.x, c.direction.y));
        EXPECT_NEAR(dial->getPercentage(), c.percentage, 1e-3f) << c.direction.x << "," << c.direction.y;
    }
    // Still zero after six touches, so the dial claimed them all.
    EXPECT_EQ(below->touches, 0);
}

// The two points lie about 2.9 degrees to either side of twelve, which gives about 99.2 % before
// it and 0.8 % after it.
TEST_F(CircularSliderTest, DraggingClockwiseAcrossTwelveWrapsToZero) {
    CircularSlider* dial = addDial();
    touchDown(clock(-0.05f, 1.f));
    EXPECT_GT(dial->getPercentage(), 99.f);
    touchMove(clock(0.05f, 1.f));
    EXPECT_LT(dial->getPercentage(), 1.f);
    touchUp(clock(0.05f, 1.f));
}

TEST_F(CircularSliderTest, TouchNearTheCentreIsClaimedButTurnsOnlyOnTheFirstMove) {
    CircularSlider* dial = addDial();
    // Drops reports from the set-up, so that the checks below see only what the touch causes.
    delegate.reports.clear();
    // Only 20 from the centre and so inside the dead zone; had this touch turned the dial, it
    // would have reported 25 %.
    touchDown(kCentre + Vec2(20.f, 0.f));
    EXPECT_EQ(below->touches, 0);
    EXPECT_TRUE(delegate.reports.empty());
    // Moves count at any distance, even inside the dead zone.
    touchMove(kCentre + Vec2(0.f, -20.f));
    // One move gives exactly one report, and the point straight below the centre stands for 50 %.
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_NEAR(dial->getPercentage(), 50.f, 1e-3f);
    touchUp(kCentre + Vec2(0.f, -20.f));
}

// Both taps miss the square by 5 units, one to the left and one to the right, at a height the dial
// does cover.
TEST_F(CircularSliderTest, TouchOutsideTheDialIsNotClaimed) {
    addDial();
    delegate.reports.clear();
    tap(kDialOrigin + Vec2(-5.f, 5.f));
    tap(kDialOrigin + Vec2(kTrackSide + 5.f, 5.f));
    EXPECT_EQ(below->touches, 2);
    EXPECT_TRUE(delegate.reports.empty());
}

// The tap at three o'clock would be claimed by a visible dial; here it reaches the layer below.
TEST_F(CircularSliderTest, InvisibleDialTakesNoTouch) {
    addDial()->setVisible(false);
    tap(clock(1.f, 0.f));
    EXPECT_EQ(below->touches, 1);
}

TEST_F(CircularSliderTest, ClaimedAreaFollowsTheAncestorsScale) {
    Node* holder = Node::create();
    holder->setScale(0.5f);
    scene->addChild(holder, 1);
    CircularSlider* dial = addDial(holder);
    // On screen the dial covers (50, 100) to (170, 220).
    tap(Vec2(160.f, 160.f));
    // In the holder's space the tap is at (320, 320), 100 to the right of the centre, hence 25 %.
    // A dial that ignored the scale would start at y = 200 and miss it.
    EXPECT_EQ(below->touches, 0);
    EXPECT_NEAR(dial->getPercentage(), 25.f, 1e-3f);
    // Past the scaled right edge at 170, though within the 340 of an unscaled dial.
    tap(Vec2(200.f, 160.f));
    EXPECT_EQ(below->touches, 1);
}

TEST_F(CircularSliderTest, HandleRidesTheRingAtThePercentagesAngle) {
    struct Case {
        float percentage;
        Vec2 offset;
    };
    CircularSlider* dial = addDial();
    float r = dial->getRadius();
    // 240 * 0.95 / 2 = 114: the last argument of create sets the ring's radius as a share of the
    // half side.
    EXPECT_FLOAT_EQ(r, kTrackSide * 0.95f * 0.5f);
    const Case cases[] = {{0.f, {0.f, r}}, {25.f, {r, 0.f}}, {50.f, {0.f, -r}}, {75.f, {-r, 0.f}}};
    for (const Case& c : cases) {
        dial->setPercentage(c.percentage);
        // Measured from the ring's position, so the result does not depend on where the dial
        // stands.
        Vec2 handle = dial->getHandle()->getPosition() - dial->getRing()->getPosition();
        EXPECT_NEAR(handle.x, c.offset.x, 1e-3f) << c.percentage;
        EXPECT_NEAR(handle.y, c.offset.y, 1e-3f) << c.percentage;
        EXPECT_FLOAT_EQ(dial->getRing()->getPercentage(), c.percentage);
        // Setting the value from code reports to the delegate just as a finger does.
        EXPECT_FLOAT_EQ(delegate.reports.back(), c.percentage);
    }
}

TEST_F(CircularSliderTest, TwoSidedDialStopsAtItsEnd) {
    TwoSideCircularSlider* dial = addTwoSidedDial();
    dial->setPercentage(95.f);
    // Twelve o'clock stands for both 0 and 100; coming from 95 the dial takes the nearer one, 100.
    touchDown(clock(0.f, 1.f));
    EXPECT_FLOAT_EQ(dial->getPercentage(), 100.f);
    // These points lie about 7 % and 18 % past twelve, where a plain dial would start again from
    // zero.
    touchMove(clock(0.5f, 1.f));
    touchMove(clock(1.f, 0.5f));
    EXPECT_FLOAT_EQ(dial->getPercentage(), 100.f);
    touchUp(clock(1.f, 0.5f));
}

TEST_F(CircularSliderTest, TwoSidedDialGoesNegativeCounterclockwiseWithItsColour) {
    TwoSideCircularSlider* dial = addTwoSidedDial();
    EXPECT_EQ(dial->getHandle()->getColor(), kPositive);
    // About 27 degrees to the left of twelve, so a dial that starts at 0 turns to the negative
    // side.
    touchDown(clock(-0.5f, 1.f));
    touchMove(clock(-1.f, 0.f));
    EXPECT_NEAR(dial->getPercentage(), -25.f, 1e-3f);
    EXPECT_EQ(dial->getHandle()->getColor(), kNegative);
    EXPECT_EQ(dial->getRing()->getSprite()->getColor(), kNegative);
    EXPECT_TRUE(dial->getRing()->isReverseDirection());
    // The ring takes the size of the value without its sign; the reversed direction shows which
    // side it is on.
    EXPECT_NEAR(dial->getRing()->getPercentage(), 25.f, 1e-3f);
    // -25 % sits at 9 o'clock.
    Vec2 handle = dial->getHandle()->getPosition() - dial->getRing()->getPosition();
    EXPECT_NEAR(handle.x, -dial->getRadius(), 1e-3f);
    EXPECT_NEAR(handle.y, 0.f, 1e-3f);
    touchUp(clock(-1.f, 0.f));
}

// A move across the dial is refused as a jump, while the same place can be reached in small steps.
TEST_F(CircularSliderTest, TwoSidedDialRefusesAJumpAcrossTheCentre) {
    TwoSideCircularSlider* dial = addTwoSidedDial();
    dial->setPercentage(25.f);
    touchDown(clock(1.f, 0.f));
    // Exactly half a turn from 25, so the finger gives no direction and the value stays.
    touchMove(clock(-1.f, 0.f));
    EXPECT_FLOAT_EQ(dial->getPercentage(), 25.f);
    // A finger that goes round steadily may take it anywhere, but never over the far end.
    for (Vec2 d : {Vec2(1.f, -1.f), Vec2(0.f, -1.f), Vec2(-1.f, -1.f), Vec2(-1.f, 0.f), Vec2(-1.f, 1.f)})
        touchMove(clock(d.x, d.y));
    // Five steps of 12.5 each: 37.5, 50, 62.5, 75 and 87.5.
    EXPECT_NEAR(dial->getPercentage(), 87.5f, 1e-3f);
    // The next step reaches 100; the one after it would make 112.5 and is held at the end.
    touchMove(clock(0.f, 1.f));
    touchMove(clock(1.f, 1.f));
    EXPECT_FLOAT_EQ(dial->getPercentage(), 100.f);
    touchUp(clock(1.f, 1.f));
}

} // namespace
