/*
 * Checks a block that turns a robot by a signed angle at a given speed. The sign picks the left or
 * right command and the letter in the label, while the size of the angle, and for larger turns the
 * speed, sets the step time. A table test runs through these rules for ordinary and extreme
 * values; the others cover the defaults, saving and loading, and the two pickers. Loading works
 * the step time out again from angle and speed.
 */
#include "blocks/MotionRotationBlock.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/blocks/KindHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/SelectRotationPopup.h"
#include "ui/SelectSpeedPopup.h"

#include <climits>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";

} // namespace

class MotionRotationBlockTest : public KindHarness {
protected:
    static MotionRotationBlock* rotationBlock() { return make<MotionRotationBlock>(kControlTypeMotionRotation); }
};

TEST_F(MotionRotationBlockTest, TurnsByTheSignedAngleAtItsSpeedForItsStepTime) {
    struct Case {
        int angle;
        int speed;
        float seconds;
        std::string label;
        std::string command;
    };
    // Up to 90 degrees the time is 0.38 s plus 0.008 s per degree whatever the speed: 45 degrees
    // give 0.74 s at speeds 1 and 10. Above 90 it is 0.4 s plus the angle divided by 32 times the
    // speed: 360 at speed 24 gives 0.4 + 360/768 = 0.86875 s. At speed 10 the 91 degree turn is
    // therefore shorter than the 90 degree one. In the INT_MIN row the size does not fit an int,
    // so the label shows it in full while the command is held at 2147483647.
    const Case cases[] = {
        {45, 10, 0.74f, "R 45\u00B0", "toboTurnRightByDegrees(45,10)"},
        {45, 1, 0.74f, "R 45\u00B0", "toboTurnRightByDegrees(45,1)"},
        {90, 10, 1.1f, "R 90\u00B0", "toboTurnRightByDegrees(90,10)"},
        {91, 10, 0.684375f, "R 91\u00B0", "toboTurnRightByDegrees(91,10)"},
        {-90, 10, 1.1f, "L 90\u00B0", "toboTurnLeftByDegrees(90,10)"},
        {-180, 10, 0.9625f, "L 180\u00B0", "toboTurnLeftByDegrees(180,10)"},
        {360, 24, 0.86875f, "R 360\u00B0", "toboTurnRightByDegrees(360,24)"},
        {360, 1, 11.65f, "R 360\u00B0", "toboTurnRightByDegrees(360,1)"},
        {0, 10, 0.38f, "R 0\u00B0", "toboTurnRightByDegrees(0,10)"},
        // Stored values no picker gives: a speed below 1 counts as 1 in the step time and is sent as it is.
        {180, 0, 6.025f, "R 180\u00B0", "toboTurnRightByDegrees(180,0)"},
        {-180, -3, 6.025f, "L 180\u00B0", "toboTurnLeftByDegrees(180,-3)"},
        {INT_MIN, 10, 0.4f + 2147483648.f / 320.f, "L 2147483648\u00B0", "toboTurnLeftByDegrees(2147483647,10)"},
    };
    ToboRobot* proxy = robot(kRobot);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees at speed " << c.speed);
        // The rows share one canvas and one command log, so the previous block and its command
        // have to go before the next row is checked.
        canvas->removeAllChildren();
        SimulatedRobotHelper::clearCallLog();
        MotionRotationBlock* block = rotationBlock();
        block->setRotation(c.angle);
        block->setSpeed(c.speed);
        chain(canvas, Vec2(100, 300), {block});
        EXPECT_NEAR(block->getActionDuration(), c.seconds, 1e-5f * std::max(1.f, c.seconds));
        EXPECT_EQ(block->getAngleLabel()->getString(), c.label);
        const double start = now();

        block->executeBlock(proxy);

        // The clock has not moved since executeBlock(), so the command must have been sent within
        // that call.
        expectCommands({{start, c.command}});
    }
}

TEST_F(MotionRotationBlockTest, ANewBlockTurnsRight45AtSpeed10) {
    MotionRotationBlock* block = rotationBlock();
    EXPECT_EQ(block->getAngleLabel()->getString(), "R 45\u00B0");
    EXPECT_EQ(block->getSpeedLabel()->getString(), "10");
    EXPECT_FLOAT_EQ(block->getActionDuration(), 0.74f);
    EXPECT_LT(block->getAngleButton()->getPositionX(), block->getSpeedButton()->getPositionX());
    EXPECT_GT(block->getAngleButton()->getContentSize().width, block->getSpeedButton()->getContentSize().width)
        << "a wide angle button beside a narrow speed button";
}

TEST_F(MotionRotationBlockTest, AngleThenSpeedAreWrittenAndTheStepTimeIsWorkedOutAgainOnLoading) {
    MotionRotationBlock* block = rotationBlock();
    // This angle lies outside the 90 degree range, and its sign must survive saving, since it
    // carries the direction of the turn.
    block->setRotation(-270);
    block->setSpeed(6);
    const std::string text = toText(block);
    EXPECT_EQ(memberNames(text),
              (std::vector<std::string>{"type", "actionDuration", "posX", "posY", "angle", "speed"}));
    EXPECT_NE(text.find(R"("angle":-270,"speed":6})"), std::string::npos) << text;
    auto* loaded = static_cast<MotionRotationBlock*>(fromText(text));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getAngle(), -270);
    EXPECT_EQ(loaded->getSpeed(), 6);

    // The speed is read after the angle, so it takes part in the step time.
    auto* stored =
        static_cast<MotionRotationBlock*>(fromText(R"({"type":3003,"actionDuration":1.0,"angle":180,"speed":5})"));
    ASSERT_NE(stored, nullptr);
    // 180 degrees at speed 5 give 0.4 + 180/160 = 1.525 s. With a new block's speed of 10 it would
    // be 0.9625 s, so this value shows that the stored speed was used.
    EXPECT_FLOAT_EQ(stored->getActionDuration(), 1.525f);

    // An angle that is not a number and a missing speed both read as 0, not as the defaults of 45
    // and 10. The time is then the fixed 0.38 s of a zero turn.
    auto* bare = static_cast<MotionRotationBlock*>(fromText(R"({"type":3003,"angle":true})"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getAngle(), 0);
    EXPECT_EQ(bare->getSpeed(), 0);
    EXPECT_FLOAT_EQ(bare->getActionDuration(), 0.38f);
}

TEST_F(MotionRotationBlockTest, EachButtonOpensItsOwnPicker) {
    for (int edition : {0, 1}) {
        SCOPED_TRACE(edition);
        canvas->removeAllChildren();
        auto* block = make<MotionRotationBlock>(kControlTypeMotionRotation, edition);
        block->setRotation(-120);
        block->setSpeed(7);
        chain(canvas, Vec2(100, 300), {block});

        tapNode(block->getAngleButton());
        auto* anglePicker = dynamic_cast<SelectRotationPopup*>(host()->getOpenPopup());
        ASSERT_NE(anglePicker, nullptr);
        EXPECT_EQ(anglePicker->getValue(), -120);
        EXPECT_EQ(anglePicker->getTitleLabel()->getString(), "Turn angle");
        // The delegate stays in place here, so closing does report to the block, and the check
        // below makes sure the angle comes back with its sign.
        anglePicker->hidePopup(false);
        settle();
        EXPECT_EQ(block->getAngle(), -120) << "closing reports the opening angle";

        tapNode(block->getSpeedButton());
        auto* speedPicker = dynamic_cast<SelectSpeedPopup*>(host()->getOpenPopup());
        ASSERT_NE(speedPicker, nullptr);
        EXPECT_EQ(speedPicker->getValue(), 7);
        EXPECT_EQ(speedPicker->getTitleLabel()->getString(), "Turn speed");
        speedPicker->hidePopup(false);
        settle();

        // The handler has to work without a picker. The speed is still 7 after its own picker
        // closed, so the time becomes 0.4 + 300/224, about 1.74 s.
        block->popupDidSelectRotation(nullptr, 300);
        EXPECT_EQ(block->getAngleLabel()->getString(), "R 300\u00B0");
        EXPECT_FLOAT_EQ(block->getActionDuration(), 0.4f + 300.f / (7.f * 32.f));
    }
}
