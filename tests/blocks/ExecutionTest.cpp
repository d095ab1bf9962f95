/*
 * Checks how a chain of blocks runs over time: start, step, pause, hand-over to the next block,
 * and end. Fixture blocks leave a numbered mark in the robot call log when they start and record
 * whether each end step had a robot. The tests advance the harness clock and compare marks, end
 * steps and chain ends with times worked out from the step lengths plus the pause. With 1 s steps,
 * blocks start 1.6 s apart.
 */
#include "blocks/ControlBlockNode.h"
#include "robot/ToboRobot.h"
#include "tests/blocks/BlockHarness.h"
#include "tests/blocks/FixtureBlock.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";

// A proxy that says when it dies.
class ProbeRobot : public ToboRobot {
public:
    explicit ProbeRobot(bool* dead) : dead(dead) {}
    // The flag belongs to the test and must outlive the proxy, which writes to it while being
    // destroyed.
    ~ProbeRobot() override { *dead = true; }

private:
    bool* dead;
};

} // namespace

class ExecutionTest : public BlockHarness {
protected:
    // A chain of fixture blocks with these step times on the canvas, marked 1, 2, 3, ...
    std::vector<FixtureBlock*> makeChain(const std::vector<float>& steps) {
        std::vector<FixtureBlock*> blocks;
        std::vector<ControlBlockNode*> nodes;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Markers begin at 1, so the block at index 0 leaves mark 1.
            blocks.push_back(FixtureBlock::create(steps[i], static_cast<int>(i) + 1));
            nodes.push_back(blocks.back());
        }
        chain(canvas, Vec2(0, 400), nodes);
        return blocks;
    }

    static bool anyExecuting(const std::vector<FixtureBlock*>& blocks) {
        for (FixtureBlock* block : blocks)
            if (block->getIsExecuting()) return true;
        return false;
    }
};

TEST_F(ExecutionTest, EachBlockStartsAfterTheStepsAndPausesBeforeItAtAnyFrameRate) {
    struct ChainCase {
        std::vector<float> steps;
        float fps;
    };
    // A single block, then uneven steps at a high and a low rate, then a step of no length at 7
    // frames a second. Frame lengths that don't divide the steps would show up as drift in the
    // start times.
    const ChainCase cases[] = {
        {{1.f}, 60.f},
        {{0.4f, 0.2f, 1.f}, 60.f},
        {{0.4f, 0.2f, 1.f}, 23.f},
        {{0.f, 2.5f, 0.4f, 3.f}, 7.f},
    };
    ToboRobot* proxy = robot(kRobot);
    for (const ChainCase& run : cases) {
        SCOPED_TRACE(testing::Message() << run.steps.size() << " blocks at " << run.fps << " fps");
        canvas->removeAllChildren();
        chainEnds.clear();
        SimulatedRobotHelper::clearCallLog();
        std::vector<FixtureBlock*> blocks = makeChain(run.steps);
        // Moves the clock on first, so that the expected times have to be counted from `start` and
        // not from zero.
        advance(0.37f, run.fps);
        const double start = now();

        blocks.front()->executeBlock(proxy);
        EXPECT_TRUE(blocks.front()->getIsExecuting()) << "the highlight comes with the command";
        double total = 0.0;
        // The last block's pause counts as well: steps 0.4, 0.2 and 1 give 1.6 s plus three pauses
        // of 0.6 s, so the chain ends 3.4 s after its start.
        for (float step : run.steps)
            total += static_cast<double>(step) + ControlBlockNode::kPauseSeconds;
        advance(static_cast<float>(total) + 1.f, run.fps);

        std::vector<Mark> expected;
        double at = start;
        for (std::size_t i = 0; i < run.steps.size(); ++i) {
            expected.push_back({at, kRobot, static_cast<int>(i) + 1});
            at += static_cast<double>(run.steps[i]) + ControlBlockNode::kPauseSeconds;
        }
        expectMarks(expected);
        ASSERT_EQ(chainEnds.size(), 1u);
        EXPECT_NEAR(chainEnds[0].time, start + total, 1e-4);
        EXPECT_EQ(chainEnds[0].lastBlock, blocks.back());
        EXPECT_FALSE(anyExecuting(blocks));
        for (FixtureBlock* block : blocks)
            EXPECT_EQ(block->getEndSteps(), std::vector<bool>{true});
    }
}

TEST_F(ExecutionTest, StoppingARunningChainRunsEveryEndStepWithoutARobotAndNothingMore) {
    std::vector<FixtureBlock*> blocks = makeChain({1.f, 1.f, 1.f});
    blocks[0]->executeBlock(robot(kRobot));
    // At 2.0 s the second block, started at 1.6 s, is in the middle of its step.
    advance(2.f);
    ASSERT_TRUE(blocks[1]->getIsExecuting());

    blocks[0]->stopExecute();

    EXPECT_FALSE(anyExecuting(blocks));
    // The first block had already ended normally with its robot; the stop then runs its end step a
    // second time without one. The other two see only the stop, although the third never started.
    EXPECT_EQ(blocks[0]->getEndSteps(), (std::vector<bool>{true, false}));
    EXPECT_EQ(blocks[1]->getEndSteps(), std::vector<bool>{false});
    EXPECT_EQ(blocks[2]->getEndSteps(), std::vector<bool>{false});
    advance(10.f);
    expectMarks({{0.0, kRobot, 1}, {1.6, kRobot, 2}});
    EXPECT_TRUE(chainEnds.empty());
}

TEST_F(ExecutionTest, StoppingTheSecondBlockWhileTheFirstRunsLeavesTheHandOverAlone) {
    std::vector<FixtureBlock*> blocks = makeChain({1.f, 1.f, 1.f});
    blocks[0]->executeBlock(robot(kRobot));
    advance(0.5f);

    // The first block has yet to hand over at 0.5 s. Stopping the one below it must not cancel
    // that, so the marks stay at 0, 1.6 and 3.2 s.
    blocks[1]->stopExecute();

    EXPECT_TRUE(blocks[0]->getIsExecuting());
    advance(5.f);
    expectMarks({{0.0, kRobot, 1}, {1.6, kRobot, 2}, {3.2, kRobot, 3}});
    ASSERT_EQ(chainEnds.size(), 1u);
    EXPECT_NEAR(chainEnds[0].time, 4.8, 1e-4);
}

TEST_F(ExecutionTest, WithoutARobotABlockDoesNothingAtAll) {
    std::vector<FixtureBlock*> blocks = makeChain({1.f, 1.f});
    blocks[0]->executeBlock(nullptr);
    EXPECT_FALSE(blocks[0]->getIsExecuting());
    // No action may be left behind either, or the chain could still hand over later.
    EXPECT_EQ(blocks[0]->getNumberOfRunningActions(), 0u);
    advance(5.f);
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(chainEnds.empty());
}

TEST_F(ExecutionTest, TheRunningBlockIsFoundFromAboveItAndCountsItsPause) {
    std::vector<FixtureBlock*> blocks = makeChain({1.f, 1.f, 1.f, 1.f});
    blocks[0]->executeBlock(robot(kRobot));
    // The first step is over at 1.0 s and the second block starts at 1.6 s, so 1.3 s lies in the
    // pause. The next advance reaches 3.3 s, just after the third block's start at 3.2 s.
    advance(1.3f);
    EXPECT_EQ(blocks[0]->getExecutingBlockInChain(), blocks[0]) << "in its pause";
    advance(2.f);
    EXPECT_EQ(blocks[0]->getExecutingBlockInChain(), blocks[2]);
    EXPECT_EQ(blocks[2]->getExecutingBlockInChain(), blocks[2]);
    // The search goes only downwards from the block asked, so the fourth block doesn't find the
    // third.
    EXPECT_EQ(blocks[3]->getExecutingBlockInChain(), nullptr);
}

TEST_F(ExecutionTest, TheChainHoldsItsRobotUntilItHasRun) {
    bool dead = false;
    auto* proxy = new ProbeRobot(&dead);
    proxy->identifier = kRobot;
    std::vector<FixtureBlock*> blocks = makeChain({1.f, 1.f});
    blocks[0]->executeBlock(proxy);
    // Gives up the test's own reference, leaving the running chain to keep the proxy alive. From
    // here on the raw pointer is not to be used.
    proxy->release();

    advance(2.f);
    EXPECT_FALSE(dead);
    // The clock is now at 3.5 s, past the chain's end at 3.2 s; one more frame is run before the
    // proxy must be gone.
    advance(1.5f);
    expectMarks({{0.0, kRobot, 1}, {1.6, kRobot, 2}});
    step();
    EXPECT_TRUE(dead) << "let go once the last block has handed over";
}
