/*
 * Checks a block that drives a robot a set number of centimetres: its step time, its label, the
 * command it sends, its saved text and its picker. The tests make blocks through the harness, link
 * them with chain(), run them with executeBlock() and move the clock with advance(), then compare
 * the recorded commands with the expected calls and times. Times are measured from a now() taken
 * just before the run. A step is followed by a 0.6 s pause before the chain goes on.
 */
#include "blocks/MotionForwardDistanceBlock.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/blocks/KindHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/SelectDistancePopup.h"

#include <climits>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";

} // namespace

class MotionForwardDistanceBlockTest : public KindHarness {
protected:
    MotionForwardDistanceBlock* distanceBlock(int projectType = 0) {
        return make<MotionForwardDistanceBlock>(kControlTypeMotionForwardDistance, projectType);
    }
};

TEST_F(MotionForwardDistanceBlockTest, ShortDrivesGetMoreTimePerCentimetreAndNoDriveRunsBackwardInTime) {
    struct Case {
        int cm;
        float seconds;
        std::string label;
    };
    // From 30 cm up the expected time is 0.06 s per centimetre plus 0.2 s, so 100 cm gives 6.2 s.
    // The 10 and 29 cm rows share 2.1333 s, which is more than the 2.0 s of 30 cm. For -30 cm the
    // straight formula would give -1.6 s; the expected time is 0 instead, while the label still
    // shows the negative number.
    const Case cases[] = {
        {0, 0.2f, "0 cm"},
        {10, 2.1333f, "10 cm"},
        {29, 2.1333f, "29 cm"},
        {30, 2.f, "30 cm"},
        {100, 6.2f, "100 cm"},
        {-30, 0.f, "-30 cm"},
        {INT_MIN, 0.f, "-2147483648 cm"},
        {INT_MAX, 0.06f * 2147483647.f + 0.2f, "2147483647 cm"},
    };
    MotionForwardDistanceBlock* block = distanceBlock();
    EXPECT_EQ(block->getDistanceCM(), 10);
    EXPECT_EQ(block->getFace().getValueLabel(0)->getString(), "10 cm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cm);
        block->setDistance(c.cm);
        // The tolerance grows with the expected time, because a float near the INT_MAX row's 129
        // million seconds cannot hold thousandths.
        EXPECT_NEAR(block->getActionDuration(), c.seconds, 1e-3f * std::max(1.f, c.seconds));
        EXPECT_EQ(block->getFace().getValueLabel(0)->getString(), c.label);
    }
}

TEST_F(MotionForwardDistanceBlockTest, DrivesStraightOnAtItsStartAndHandsOverAfterItsStepAndThePause) {
    MotionForwardDistanceBlock* first = distanceBlock();
    MotionForwardDistanceBlock* second = distanceBlock();
    first->setDistance(25);
    second->setDistance(0);
    chain(canvas, Vec2(100, 300), {first, second});

    first->executeBlock(nullptr);
    advance(1.f);
    EXPECT_TRUE(commands().empty()) << "nothing drives without a robot";
    EXPECT_FALSE(first->getIsExecuting());

    const double start = now();
    first->executeBlock(robot(kRobot));
    advance(10.f);

    // The second block may start once the first one's step time and the 0.6 s pause are over. Its
    // own 0 cm step still costs 0.2 s and is followed by a pause too, which gives the chain's end
    // below.
    const double secondStart = start + first->getActionDuration() + 0.6;
    expectCommands({{start, "toboDriveDistanceByCm(25,0)"}, {secondStart, "toboDriveDistanceByCm(0,0)"}});
    ASSERT_EQ(chainEnds.size(), 1u);
    EXPECT_NEAR(chainEnds[0].time, secondStart + 0.2 + 0.6, 1e-4);
}

TEST_F(MotionForwardDistanceBlockTest, TheDistanceIsWrittenAfterTheChainAndReadBackWithItsOwnStepTime) {
    MotionForwardDistanceBlock* first = distanceBlock();
    MotionForwardDistanceBlock* second = distanceBlock();
    first->setDistance(25);
    second->setDistance(100);
    chain(canvas, Vec2(100, 300), {first, second});

    const std::string text = toText(first);
    EXPECT_EQ(memberNames(text),
              (std::vector<std::string>{"type", "actionDuration", "posX", "posY", "nextBlock", "distanceCM"}));
    // The next block is written inside the first one and before the first one's own distance. So
    // 100 closes the inner object, and 25 comes after that object's closing brace.
    EXPECT_NE(text.find(R"("distanceCM":100})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(},"distanceCM":25})"), std::string::npos) << text;

    auto* loaded = static_cast<MotionForwardDistanceBlock*>(fromText(text));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getDistanceCM(), 25);
    EXPECT_EQ(loaded->getActionDuration(), first->getActionDuration());
    EXPECT_EQ(static_cast<MotionForwardDistanceBlock*>(loaded->getNextBlock())->getDistanceCM(), 100);

    const char* const broken[] = {
        R"({"type":3000,"actionDuration":9.0})",
        R"({"type":3000,"actionDuration":9.0,"distanceCM":"far"})",
        R"({"type":3000,"actionDuration":9.0,"distanceCM":1e300})",
    };
    // A missing distance and one that is not a number both read as 0, and a number too large for
    // an int is held at INT_MAX.
    const int expectedCm[] = {0, 0, INT_MAX};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(broken[i]);
        auto* block = static_cast<MotionForwardDistanceBlock*>(fromText(broken[i]));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getDistanceCM(), expectedCm[i]);
        EXPECT_NE(block->getActionDuration(), 9.f) << "the stored step time is not used";
    }
}

TEST_F(MotionForwardDistanceBlockTest, TheButtonOpensTheDistancePickerWhichSetsTheDistanceWhenItCloses) {
    for (int edition : {0, 1}) {
        SCOPED_TRACE(edition);
        MotionForwardDistanceBlock* block = distanceBlock(edition);
        chain(canvas, Vec2(100, 300), {block});
        block->setDistance(42);
        tapNode(block->getFace().getButton(0));

        auto* picker = dynamic_cast<SelectDistancePopup*>(host()->getOpenPopup());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getValue(), 42);
        EXPECT_EQ(picker->getDelegate(), block);
        EXPECT_EQ(picker->getValueLabel()->getString(), "42 cm / 16.54 inch");
        EXPECT_EQ(picker->getValueLabel()->getTextColor(),
                  edition == 0 ? Color4B(100, 100, 100, 255) : Color4B(block->getBlockColour(), 255));

        // The callback is called directly with 70 while the picker still stands at 42, so the new
        // distance can only come from the argument.
        block->popupDidSelectDistance(picker, 70);
        EXPECT_EQ(block->getDistanceCM(), 70);
        EXPECT_EQ(block->getFace().getValueLabel(0)->getString(), "70 cm");
        // The delegate is cleared before closing so that the picker cannot report back to a block
        // that is about to leave the canvas.
        picker->setDelegate(nullptr);
        picker->hidePopup(false);
        settle();
        canvas->removeChild(block);
    }
}
