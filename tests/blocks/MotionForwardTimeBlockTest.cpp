/*
 * Checks the blocks that drive forward or backward for a number of seconds at a given speed. Most
 * tests loop over kDirections and run the same body for both types through MotionForwardTimeBlock
 * pointers. A drive is seen as two recorded commands, one that starts it and one that stops it,
 * and the tests check when both are sent in a plain run, after a program stop and after an
 * interruption by a sensor chain. The remaining tests cover labels, saved text and the two
 * pickers. The clock runs on between passes of a loop, so each timed pass takes its own now().
 */
#include "blocks/MotionForwardTimeBlock.h"
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlType.h"
#include "blocks/EventClapsBlock.h"
#include "blocks/EventStartBlock.h"
#include "blocks/MotionBackwardTimeBlock.h"
#include "blocks/MotionForwardDistanceBlock.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/blocks/FixtureBlock.h"
#include "tests/blocks/KindHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/BaseBlockPopup.h"
#include "ui/SelectDistancePopup.h"
#include "ui/SelectSpeedPopup.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The block's robot and the sensor report in the interruption test must use this same key, or the
// claps would not belong to the robot the claps block listens to.
const std::string kRobot = "00:1A:7D:DA:71:01";

struct Direction {
    int type;
    std::string drive;
    std::string caption;
    std::string speedTitle;
};

// The forward block and its backward twin differ only in these.
const Direction kDirections[] = {
    {kControlTypeMotionForwardTime, "toboDriveForwardForMilliseconds", "Drive forward", "Forward speed"},
    {kControlTypeMotionBackwardTime, "toboDriveBackwardForMilliseconds", "Drive backward", "Backward speed"},
};

} // namespace

class MotionForwardTimeBlockTest : public KindHarness {
protected:
    // A timed drive block followed by a 0 cm drive that marks when the chain goes on.
    MotionForwardTimeBlock* drivingChain(const Direction& direction, int seconds, int speed) {
        // The block is handled as a MotionForwardTimeBlock for the backward type as well, so the
        // chain is built the same way for both directions.
        auto* block = make<MotionForwardTimeBlock>(direction.type);
        block->setTimeSec(seconds);
        block->setSpeed(speed);
        auto* marker = make<MotionForwardDistanceBlock>(kControlTypeMotionForwardDistance);
        marker->setDistance(0);
        chain(canvas, Vec2(100, 300), {block, marker});
        return block;
    }

    // One fixture object serves a whole loop, so blocks, chain ends and recorded commands from the
    // previous direction would otherwise be counted in the next pass.
    void reset() {
        canvas->removeAllChildren();
        chainEnds.clear();
        SimulatedRobotHelper::clearCallLog();
    }
};

TEST_F(MotionForwardTimeBlockTest, DrivesAtItsSpeedForItsSecondsThenStopsAndThePauseFollows) {
    for (const Direction& direction : kDirections) {
        // Zero seconds is the edge case: the start and the stop command are both expected at the
        // same moment, in that order, and the pause still follows.
        for (int seconds : {3, 0}) {
            SCOPED_TRACE(direction.drive + " for " + std::to_string(seconds) + " s");
            reset();
            MotionForwardTimeBlock* block = drivingChain(direction, seconds, 17);
            EXPECT_EQ(block->getActionDuration(), static_cast<float>(seconds));
            const double start = now();

            block->executeBlock(robot(kRobot));
            // Two extra seconds are enough for the 0.6 s pause, the marker's 0.2 s step and the
            // pause after it.
            advance(seconds + 2.f);

            // The stop is the same call with the arguments (7,1), sent when the seconds are up.
            // For 3 s the commands fall at 0, 3 and 3.6 s after the start.
            expectCommands({{start, direction.drive + "(0,17)"},
                            {start + seconds, direction.drive + "(7,1)"},
                            {start + seconds + 0.6, "toboDriveDistanceByCm(0,0)"}});
        }
    }
}

TEST_F(MotionForwardTimeBlockTest, StoppingADrivingBlockStopsItsRobotAtOnceAndOnlyOnce) {
    for (const Direction& direction : kDirections) {
        SCOPED_TRACE(direction.drive);
        reset();
        auto* head = static_cast<EventStartBlock*>(ControlBlockNode::createBlockWithType(0, kControlTypeEventStart));
        auto* first = make<MotionForwardTimeBlock>(direction.type);
        auto* second = make<MotionForwardTimeBlock>(direction.type);
        chain(canvas, Vec2(100, 300), {head, first, second});
        head->setSelectedTobo(robot(kRobot));
        const double play = now();
        ASSERT_TRUE(BlockInterruptManager::sharedInstance()->startProgram({head}));
        // The drive begins 1.6 s after the program starts, so this lands 1.5 s into its default 5
        // seconds, with the regular stop still 3.5 s away.
        advance(1.6f + 1.5f);
        const double stopped = now();

        BlockInterruptManager::sharedInstance()->stopProgram();
        // Waiting past the moment of the regular stop, 6.6 s after the program's start, shows that
        // the pending stop was dropped and that the second block does not start. Either one would
        // add a third command.
        advance(10.f);

        expectCommands({{play + 1.6, direction.drive + "(0,10)"}, {stopped, direction.drive + "(7,1)"}});
        EXPECT_FALSE(first->getIsExecuting());
    }
}

// Claps heard while the robot drives: the claps chain stops the drive (its stop command at once), and when that
// chain ends the drive starts over at its speed for its whole time.
TEST_F(MotionForwardTimeBlockTest, ASensorChainInterruptsTheDriveWhichStartsOverWhenItEnds) {
    for (const Direction& direction : kDirections) {
        SCOPED_TRACE(direction.drive);
        reset();
        auto* start = static_cast<EventStartBlock*>(ControlBlockNode::createBlockWithType(0, kControlTypeEventStart));
        auto* drive = make<MotionForwardTimeBlock>(direction.type);
        drive->setTimeSec(3);
        drive->setSpeed(17);
        chain(canvas, Vec2(100, 300), {start, drive});
        auto* claps = make<EventClapsBlock>(kControlTypeEventClaps);
        // The number set here matches the "2" reported below, which is what sets off the claps
        // chain.
        claps->setNumOfClaps(2);
        chain(canvas, Vec2(100, 700), {claps, FixtureBlock::create(1.f, 5)});
        start->setSelectedTobo(robot(kRobot));
        claps->setSelectedTobo(robot(kRobot));
        const double play = now();
        ASSERT_TRUE(BlockInterruptManager::sharedInstance()->startProgram({start, claps}));
        advance(1.6f + 1.f);
        const double heard = now();
        report(kRobot, "claps", "2");
        advance(8.f);

        // Counted from the program's start, the drive begins at 1.6 s, is interrupted at 2.6 s,
        // starts over at 4.2 s and stops at 7.2 s. Had it merely finished its remaining 2 s, it
        // would stop at 6.2 s.
        const double resumed = heard + 1.6;
        const std::string drives = direction.drive;
        std::vector<Command> driveCommands;
        // Searching backwards from position 0 can match only at the very beginning, so this keeps
        // the calls that start with the drive's name and leaves out whatever else was recorded.
        for (const Command& command : commands())
            if (command.call.rfind(drives, 0) == 0) driveCommands.push_back(command);
        ASSERT_EQ(driveCommands.size(), 4u);
        EXPECT_NEAR(driveCommands[0].time, play + 1.6, 1e-4);
        EXPECT_EQ(driveCommands[0].call, drives + "(0,17)");
        EXPECT_NEAR(driveCommands[1].time, heard, 1e-4);
        EXPECT_EQ(driveCommands[1].call, drives + "(7,1)") << "the interruption stops the robot";
        EXPECT_NEAR(driveCommands[2].time, resumed, 1e-4);
        EXPECT_EQ(driveCommands[2].call, drives + "(0,17)") << "the drive starts over";
        EXPECT_NEAR(driveCommands[3].time, resumed + 3.0, 1e-4);
        EXPECT_EQ(driveCommands[3].call, drives + "(7,1)");
    }
}

TEST_F(MotionForwardTimeBlockTest, LabelsShowSecondsAndSpeedAndTheStepTimeIsTheSeconds) {
    auto* block = make<MotionForwardTimeBlock>(kControlTypeMotionForwardTime);
    EXPECT_EQ(block->getTimeLabel()->getString(), "5 s");
    EXPECT_EQ(block->getSpeedLabel()->getString(), "10");
    EXPECT_EQ(block->getActionDuration(), 5.f);
    EXPECT_LT(block->getTimeButton()->getPositionX(), block->getSpeedButton()->getPositionX())
        << "the speed button is the rightmost";

    block->setSpeed(30);
    EXPECT_EQ(block->getActionDuration(), 5.f) << "the speed does not change the step time";
    // A negative time is kept and shown as it is, but the step time does not go below 0.
    block->setTimeSec(-4);
    EXPECT_EQ(block->getTimeLabel()->getString(), "-4 s");
    EXPECT_EQ(block->getActionDuration(), 0.f);
}

TEST_F(MotionForwardTimeBlockTest, SpeedThenSecondsAreWrittenAndReadBack) {
    for (const Direction& direction : kDirections) {
        SCOPED_TRACE(direction.drive);
        auto* block = make<MotionForwardTimeBlock>(direction.type);
        block->setTimeSec(12);
        block->setSpeed(3);
        const std::string text = toText(block);
        EXPECT_EQ(memberNames(text),
                  (std::vector<std::string>{"type", "actionDuration", "posX", "posY", "speed", "timeSec"}));
        EXPECT_NE(text.find(R"("speed":3,"timeSec":12})"), std::string::npos) << text;

        auto* loaded = static_cast<MotionForwardTimeBlock*>(fromText(text));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getControlType(), direction.type);
        EXPECT_EQ(loaded->getTimeSec(), 12);
        EXPECT_EQ(loaded->getSpeed(), 3);
        EXPECT_EQ(loaded->getActionDuration(), 12.f);

        // Missing values read as 0, not as the 5 s and speed 10 of a new block. The step time
        // follows from the seconds, so the stored 4.0 has no effect.
        auto* bare = static_cast<MotionForwardTimeBlock*>(
            fromText("{\"type\":" + std::to_string(direction.type) + ",\"actionDuration\":4.0}"));
        ASSERT_NE(bare, nullptr);
        EXPECT_EQ(bare->getTimeSec(), 0);
        EXPECT_EQ(bare->getSpeed(), 0);
        EXPECT_EQ(bare->getActionDuration(), 0.f);
    }
}

TEST_F(MotionForwardTimeBlockTest, EachButtonOpensItsOwnPicker) {
    for (const Direction& direction : kDirections) {
        SCOPED_TRACE(direction.drive);
        canvas->removeAllChildren();
        auto* block = make<MotionForwardTimeBlock>(direction.type);
        block->setTimeSec(8);
        block->setSpeed(4);
        chain(canvas, Vec2(100, 300), {block});

        tapNode(block->getTimeButton());
        // The time button uses the same popup class as the distance block, so the "sec" in the
        // value label is what tells the two uses apart.
        auto* timePicker = dynamic_cast<SelectDistancePopup*>(host()->getOpenPopup());
        ASSERT_NE(timePicker, nullptr);
        EXPECT_EQ(timePicker->getValue(), 8);
        EXPECT_EQ(timePicker->getTitleLabel()->getString(), direction.caption);
        EXPECT_EQ(timePicker->getValueLabel()->getString(), "8 sec");
        timePicker->hidePopup(false);
        settle();

        tapNode(block->getSpeedButton());
        auto* speedPicker = dynamic_cast<SelectSpeedPopup*>(host()->getOpenPopup());
        ASSERT_NE(speedPicker, nullptr);
        EXPECT_EQ(speedPicker->getValue(), 4);
        EXPECT_EQ(speedPicker->getTitleLabel()->getString(), direction.speedTitle);
        // The speed is handed over directly while the picker still stands at 4. Clearing the
        // delegate afterwards keeps the closing picker from reporting to the block.
        block->popupDidSelectSpeed(speedPicker, 22);
        EXPECT_EQ(block->getSpeedLabel()->getString(), "22");
        speedPicker->setDelegate(nullptr);
        speedPicker->hidePopup(false);
        settle();

        // The sender here is the block itself, which is neither of its two buttons. The picker has
        // to be gone by now, or the null check would find the old one.
        block->buttonAction(block);
        EXPECT_EQ(host()->getOpenPopup(), nullptr) << "another sender opens nothing";
    }
}
