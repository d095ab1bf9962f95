/*
 * Drives the interrupt manager with small chains of timed fixture blocks and checks which marker
 * reaches which robot at what time. Each test builds its chains, passes the heads to play(), moves
 * the clock with advanceTo() and fires trigger blocks by hand, then compares the robot log through
 * expectMarks() and the finished chains through expectEnds(). In the expected times a block of n
 * seconds gives way to the next one after n + 0.6 s. The manager is one shared instance, which
 * runner() returns to helpers and tests alike.
 */
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/EventStartBlock.h"
#include "tests/blocks/BlockHarness.h"
#include "tests/blocks/FixtureBlock.h"
#include "tests/blocks/TriggerBlock.h"
#include "ui/UiConstants.h"

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";
const std::string kOtherRobot = "00:1A:7D:DA:71:02";

// (step seconds, marker) of each block after the event block.
using Steps = std::vector<std::pair<float, int>>;

} // namespace

// Event chains on the canvas, each block after the head marking its start in the robot log. Start blocks hand over
// 1.6 s after Play; trigger blocks start when the test says, as a sensor event does.
class RunnerTest : public BlockHarness {
protected:
    // startSeconds is the head's own duration: 1 s gives the 1.6 s hand-over with which the
    // expected times begin. An empty robotId leaves the head without a robot.
    EventStartBlock* startChain(float startSeconds, const std::string& robotId, const Steps& steps) {
        auto* head = static_cast<EventStartBlock*>(
            ControlBlockNode::createBlockWithType(kProjectTypeTobo, kControlTypeEventStart));
        head->setActionDuration(startSeconds);
        return build(head, robotId, steps);
    }

    TriggerBlock* triggerChain(const std::string& robotId, const Steps& steps) {
        return static_cast<TriggerBlock*>(build(TriggerBlock::create(), robotId, steps));
    }

    // index counts from the block after the head, so 0 is the first entry of steps, and it must be
    // below the number of steps given. The cast holds because build() puts fixture blocks behind
    // the head.
    FixtureBlock* blockAt(EventStartBlock* head, int index) {
        ControlBlockNode* block = head->getNextBlock();
        for (int i = 0; i < index; ++i)
            block = block->getNextBlock();
        return static_cast<FixtureBlock*>(block);
    }

    bool play(std::vector<ControlBlockNode*> heads) { return runner()->startProgram(std::move(heads)); }
    static BlockInterruptManager* runner() { return BlockInterruptManager::sharedInstance(); }
    // Takes an absolute test time and advances by the difference from now(). Tests that need the
    // exact moment of a trigger read now() again afterwards instead of relying on the target.
    void advanceTo(double time) { advance(static_cast<float>(time - now())); }

    void expectEnds(const std::vector<std::pair<double, ControlBlockNode*>>& expected) const {
        // A size mismatch leaves this helper before the loop, which keeps chainEnds[i] within
        // range.
        ASSERT_EQ(chainEnds.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(chainEnds[i].time, expected[i].first, 1e-4) << "end " << i;
            EXPECT_EQ(chainEnds[i].lastBlock, expected[i].second) << "end " << i;
        }
    }

private:
    EventStartBlock* build(EventStartBlock* head, const std::string& robotId, const Steps& steps) {
        std::vector<ControlBlockNode*> blocks{head};
        for (auto [seconds, marker] : steps)
            blocks.push_back(FixtureBlock::create(seconds, marker));
        chain(canvas, Vec2(0, 100.f * static_cast<float>(canvas->getChildrenCount())), blocks);
        if (!robotId.empty()) head->setSelectedTobo(robot(robotId));
        return head;
    }
};

TEST_F(RunnerTest, AnInterruptedChainResumesFromTheStartOfItsStepWhenTheInterrupterEnds) {
    EventStartBlock* a = startChain(1.f, kRobot, {{1.f, 11}, {2.f, 12}, {1.f, 13}});
    TriggerBlock* b = triggerChain(kRobot, {{1.f, 21}});
    ASSERT_TRUE(play({a, b}));
    EXPECT_TRUE(runner()->getIsPlayer());
    // Block 12 starts at 3.2 and would hand over at 5.8, so the trigger at 4.0 lands inside it.
    // The single block of b takes 1.6 s, which puts the resume at 5.6; 12 then runs again in full,
    // 13 starts at 8.2 and the chain ends at 9.8.
    advanceTo(4.0);
    const double interrupted = now();

    b->trigger();

    EXPECT_EQ(blockAt(a, 1)->getEndSteps(), std::vector<bool>{false}) << "stopped at once, without a robot";
    EXPECT_FALSE(blockAt(a, 1)->getIsExecuting());
    advanceTo(12.0);
    const double resumed = interrupted + 1.6;
    expectMarks({{1.6, kRobot, 11},
                 {3.2, kRobot, 12},
                 {interrupted, kRobot, 21},
                 {resumed, kRobot, 12},
                 {resumed + 2.6, kRobot, 13}});
    expectEnds({{resumed, blockAt(b, 0)}, {resumed + 2.6 + 1.6, blockAt(a, 2)}});
}

TEST_F(RunnerTest, NestedInterruptionsUnwindLastInFirstOut) {
    EventStartBlock* a = startChain(1.f, kRobot, {{3.f, 11}, {1.f, 12}});
    TriggerBlock* b = triggerChain(kRobot, {{2.f, 21}, {1.f, 22}});
    TriggerBlock* c = triggerChain(kRobot, {{1.f, 31}});
    ASSERT_TRUE(play({a, b, c}));
    advanceTo(2.0);
    const double bStarts = now();
    b->trigger();
    // At 5.0 marker 22, started at 4.6, is running while a waits. c ends at 6.6 and gives way to
    // 22, which ends at 8.2 and gives way to 11, each of them starting its block afresh.
    advanceTo(5.0);
    const double cStarts = now();
    c->trigger();
    advanceTo(16.0);

    expectMarks({{1.6, kRobot, 11},
                 {bStarts, kRobot, 21},
                 {bStarts + 2.6, kRobot, 22},
                 {cStarts, kRobot, 31},
                 {cStarts + 1.6, kRobot, 22},
                 {cStarts + 3.2, kRobot, 11},
                 {cStarts + 3.2 + 3.6, kRobot, 12}});
}

TEST_F(RunnerTest, AWaitingChainRefusesItsOwnEventUntilItHasBeenResumedAndEnded) {
    TriggerBlock* a = triggerChain(kRobot, {{2.f, 11}});
    TriggerBlock* b = triggerChain(kRobot, {{1.f, 21}});
    ASSERT_TRUE(play({a, b}));
    advanceTo(1.0);
    const double aStarts = now();
    a->trigger();
    advanceTo(2.0);
    const double bStarts = now();
    b->trigger();
    // At 2.5 a is waiting for b, and at 4.1 it is running its resumed block, so both triggers are
    // dropped. That block finishes at 6.2, which makes the trigger at 7.0 the next one accepted.
    advanceTo(2.5);
    a->trigger();
    advanceTo(bStarts + 1.6 + 0.5);
    a->trigger();
    advanceTo(7.0);
    const double aAgain = now();
    a->trigger();
    advanceTo(10.0);

    expectMarks({{aStarts, kRobot, 11}, {bStarts, kRobot, 21}, {bStarts + 1.6, kRobot, 11}, {aAgain, kRobot, 11}});
}

TEST_F(RunnerTest, ChainsOnTwoRobotsNeverStopEachOther) {
    EventStartBlock* a = startChain(1.f, kRobot, {{2.f, 11}, {1.f, 12}});
    TriggerBlock* b = triggerChain(kOtherRobot, {{1.f, 21}});
    ASSERT_TRUE(play({a, b}));
    advanceTo(2.0);
    const double bStarts = now();
    b->trigger();
    advanceTo(6.0);

    // Marker 12 at 4.2 is 1.6 + 2.6, the undisturbed schedule, although b started at 2.0.
    expectMarks({{1.6, kRobot, 11}, {bStarts, kOtherRobot, 21}, {4.2, kRobot, 12}});
    EXPECT_EQ(blockAt(a, 0)->getEndSteps(), std::vector<bool>{true});
}

TEST_F(RunnerTest, ALoneEventBlockStopsTheRunningBlockAndRestartsItInTheSameCall) {
    EventStartBlock* a = startChain(1.f, kRobot, {{2.f, 11}, {1.f, 12}});
    // A head without steps ends its chain the moment it is triggered, so the interruption and the
    // resume both fall inside trigger().
    TriggerBlock* lone = triggerChain(kRobot, {});
    ASSERT_TRUE(play({a, lone}));
    advanceTo(2.0);
    const double restarted = now();

    lone->trigger();

    EXPECT_TRUE(blockAt(a, 0)->getIsExecuting());
    advanceTo(7.0);
    expectMarks({{1.6, kRobot, 11}, {restarted, kRobot, 11}, {restarted + 2.6, kRobot, 12}});
    // The lone head counts as the last block of its own chain. The restarted chain needs 2.6 + 1.6
    // = 4.2 s.
    expectEnds({{restarted, lone}, {restarted + 4.2, blockAt(a, 1)}});
}

TEST_F(RunnerTest, StopDuringAnInterruptionStopsEveryChainAndForgetsTheRecord) {
    EventStartBlock* a = startChain(1.f, kRobot, {{1.f, 11}, {2.f, 12}});
    TriggerBlock* b = triggerChain(kRobot, {{1.f, 21}});
    ASSERT_TRUE(play({a, b}));
    advanceTo(4.0);
    const double bStarts = now();
    b->trigger();
    advanceTo(4.5);

    runner()->stopProgram();

    EXPECT_FALSE(runner()->getIsPlayer());
    EXPECT_EQ(blockAt(b, 0)->getEndSteps(), std::vector<bool>{false});
    EXPECT_FALSE(blockAt(b, 0)->getIsExecuting());
    // After the stop neither this trigger nor the waiting chain may start anything. The empty
    // chainEnds shows that a stopped chain is not reported as ended.
    b->trigger();
    advanceTo(12.0);
    expectMarks({{1.6, kRobot, 11}, {3.2, kRobot, 12}, {bStarts, kRobot, 21}});
    EXPECT_TRUE(chainEnds.empty());
}

TEST_F(RunnerTest, PlayWithNoEventBlockThatHasARobotStartsNothing) {
    ControlBlockNode* loose = chain(canvas, Vec2(400, 400), {FixtureBlock::create(1.f, 1)});
    EventStartBlock* robotless = startChain(1.f, "", {{1.f, 11}});

    // A block that heads no event chain, a head without a robot and a null entry are each passed
    // over; with nothing left to arm, startProgram() returns false.
    EXPECT_FALSE(play({loose, robotless, nullptr}));

    EXPECT_FALSE(runner()->getIsPlayer());
    EXPECT_FALSE(robotless->getIsExecuting());
    robotless->setSelectedTobo(robot(kRobot));
    advance(5.f);
    EXPECT_TRUE(marks().empty()) << "the robot chosen after Play starts nothing until the next Play";
}

TEST_F(RunnerTest, AnEventChainDeletedDuringTheRunIsForgotten) {
    EventStartBlock* a = startChain(1.f, kRobot, {{2.f, 11}});
    TriggerBlock* b = triggerChain(kRobot, {{1.f, 21}});
    ASSERT_TRUE(play({a, b}));
    advanceTo(2.0);
    b->trigger();

    b->removeBlock(false, Vec2::ZERO);
    step();
    advanceTo(6.0);
    EXPECT_FALSE(blockAt(a, 0)->getIsExecuting()) << "its interrupter is gone, so nothing resumes it";
    a->removeBlock(false, Vec2::ZERO);
    step();
    // Both heads have been removed by now, so the stop has to cope with a run that has no chains
    // left.
    runner()->stopProgram();
    expectMarks({{1.6, kRobot, 11}, {2.0, kRobot, 21}});
}
