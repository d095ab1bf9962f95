/*
 * Checks the values that the different kinds of action write to a node's position, scale,
 * rotation, colour, opacity and visibility. Each test puts a node in a known state, runs one or
 * more actions on it, and samples the node partway and at the end. The expected numbers follow
 * from linear interpolation between the state at the action's start and its target, with easing
 * curves bending the time first. Sampling moments are picked to fall inside or just past a step.
 */
#include "tests/engine/ActionTestFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace {

using ActionKinds = ActionTestFixture;

// The eased move lasts one second, so the sampling time in seconds is also the share of time that
// has passed. The expected share is the part of the 100-unit path covered by then, and it may
// exceed 1 for an overshooting curve.
struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float at;
    float expectedShare;
};

} // namespace

TEST_F(ActionKinds, EaseCurvesMapTimeToTheShareOfTheMove) {
    const float back = EaseBackOut::kOvershoot;
    // The curve starts at 0 and ends at 1 whatever the overshoot is: t = 0 gives 1 * (-(back + 1)
    // + back) + 1 = 0, and at t = 1 the first factor is 0.
    auto backOut = [&](float t) { return (t - 1) * (t - 1) * ((back + 1) * (t - 1) + back) + 1; };
    // EaseIn raises time to the rate and EaseOut to its inverse. With a rate of 0.6 at half time,
    // the in curve has covered about 0.66 of the path and the out curve about 0.31, so a rate
    // below 1 makes "in" the faster starter.
    const EaseCase cases[] = {
        {"in 0.4", [](ActionInterval* a) { return EaseIn::create(a, 0.4f); }, 0.25f, std::pow(0.25f, 0.4f)},
        {"in 0.6", [](ActionInterval* a) { return EaseIn::create(a, 0.6f); }, 0.5f, std::pow(0.5f, 0.6f)},
        {"out 0.6", [](ActionInterval* a) { return EaseOut::create(a, 0.6f); }, 0.5f, std::pow(0.5f, 1 / 0.6f)},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f, backOut(0.5f)},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.75f, backOut(0.75f)},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.f, 1.f},
    };
    // Makes sure the 0.75 row really samples a point past the target; otherwise it would not test
    // the overshoot.
    EXPECT_GT(backOut(0.75f), 1.05f); // it overshoots before settling
    for (const EaseCase& c : cases) {
        Node* node = makeNode();
        run(c.wrap(MoveTo::create(1.f, Vec2(100.f, 0.f))), node);
        frame(c.at);
        EXPECT_NEAR(node->getPositionX(), 100.f * c.expectedShare, 1e-3) << c.name << " at " << c.at;
    }
}

TEST_F(ActionKinds, FadesStartFromTheOpacityTheNodeHasWhenTheyStart) {
    struct FadeCase {
        uint8_t from;
        std::function<FiniteTimeAction*()> make;
        uint8_t atHalf;
        uint8_t atEnd;
    };
    // The middle values are halfway between start and target: 200 to 255 gives 227.5, expected as
    // 228, 200 to 0 gives 100, and 0 to 160 gives 80.
    const FadeCase cases[] = {
        {200, [] { return FadeIn::create(0.2f); }, 228, 255},
        {200, [] { return FadeOut::create(0.2f); }, 100, 0},
        {0, [] { return FadeTo::create(0.2f, 160); }, 80, 160},
    };
    for (const FadeCase& c : cases) {
        Node* node = makeNode();
        // This early opacity must not matter. A fade-in that took its start value here would show
        // about 143 at its middle instead of 228.
        node->setOpacity(30);
        run(Sequence::create(DelayTime::create(0.5f), c.make()), node);
        // The frames end at 0.4, 0.6 and 0.7 s. The first is still inside the delay, the second is
        // 0.1 s into the fade, and the third is its end.
        frame(0.4f);
        node->setOpacity(c.from); // the fade starts from what the node shows when its turn comes
        frame(0.2f);
        EXPECT_EQ(node->getOpacity(), c.atHalf);
        frame(0.1f);
        EXPECT_EQ(node->getOpacity(), c.atEnd);
    }
}

TEST_F(ActionKinds, TransformsStartFromTheCurrentStateAndEndExactlyOnTheirTarget) {
    Node* node = makeNode();
    node->setPosition(10.f, 20.f);
    node->setScale(2.f, 3.f);
    node->setRotation(30.f);
    node->setColor(Color3B(0, 0, 0));
    run(Spawn::create(MoveTo::create(0.3f, Vec2(0.1f, 0.7f)), ScaleTo::create(0.3f, 1.f, 0.27f),
                      RotateBy::create(0.3f, 90.f), TintTo::create(0.3f, Color3B(200, 100, 50))),
        node);
    // Half of the 0.3 s has passed, so each value is the mean of start and target: x is (10 + 0.1)
    // / 2 = 5.05 and rotation is (30 + 120) / 2 = 75.
    frame(0.15f);
    EXPECT_NEAR(node->getPositionX(), 5.05f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.635f, 1e-4);
    EXPECT_NEAR(node->getRotation(), 75.f, 1e-4);
    EXPECT_EQ(node->getColor(), Color3B(100, 50, 25));
    // At 7 frames per second no frame ends on the 0.3 s mark, so the actions are finished by a
    // frame that runs past it. The exact comparisons below demand the target values themselves,
    // with no rounding left over from interpolation.
    advance(1.0, 7.0);
    EXPECT_EQ(node->getPosition(), Vec2(0.1f, 0.7f));
    EXPECT_EQ(node->getScaleX(), 1.f);
    EXPECT_EQ(node->getScaleY(), 0.27f);
    EXPECT_EQ(node->getRotation(), 120.f);
    EXPECT_EQ(node->getColor(), Color3B(200, 100, 50));

    // Continues from the end state above. The relative steps give 0.1 + 1 = 1.1, 0.7 - 1 = -0.3
    // and 0.27 * 2 = 0.54, while RotateTo ignores the current 120 and ends on -45.
    run(Sequence::create(MoveBy::create(0.1f, Vec2(1.f, -1.f)), ScaleBy::create(0.1f, 2.f),
                         RotateTo::create(0.1f, -45.f)),
        node);
    advance(1.0, 60.0);
    EXPECT_NEAR(node->getPositionX(), 1.1f, 1e-6);
    EXPECT_NEAR(node->getPositionY(), -0.3f, 1e-6);
    EXPECT_EQ(node->getScaleY(), 0.54f);
    EXPECT_EQ(node->getRotation(), -45.f);
}

TEST_F(ActionKinds, LaterStartedActionWinsOnTheSameProperty) {
    Node* box = makeNode();
    box->setOpacity(0);
    run(FadeIn::create(0.2f), box);
    frame(0.1f);
    // The fade-in still has 0.1 s to go when the fade-out starts. If the older action wrote last,
    // the opacity would rise in the next frame and break the comparison with the previous value.
    run(FadeOut::create(0.2f), box);
    for (int i = 0; i < 6; ++i) {
        uint8_t before = box->getOpacity();
        frame(0.05f);
        EXPECT_LE(box->getOpacity(), before) << "frame " << i;
    }
    EXPECT_EQ(box->getOpacity(), 0);
}

TEST_F(ActionKinds, InstantsActInTurnAndRepeatRunsItsCount) {
    Node* parent = makeNode();
    Node* node = Node::create();
    parent->addChild(node);
    int calls = 0;
    run(Sequence::create(
            Hide::create(), Place::create(Vec2(4.f, 5.f)), DelayTime::create(0.1f), Show::create(),
            Repeat::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0.1f)), 3),
            RemoveSelf::create()),
        node);
    // Hide and Place take no time, so both have acted although the first delay is still running.
    frame(0.05f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(4.f, 5.f));
    // The clock is at 0.15 s. Show and the first repeated call both happened at 0.1, and the
    // second call is not due until 0.2.
    frame(0.1f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // The clock reaches 0.45 s. Calls ran at 0.1, 0.2 and 0.3, the third round's delay ended at
    // 0.4, and RemoveSelf followed at that moment.
    frame(0.3f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}
