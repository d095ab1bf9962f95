/*
 * Checks when an event weight block asks its robot for readings and which readings start the chain
 * below it. The first test looks at the times of the requests in the simulated helper's log; the
 * second starts a program, sends one reading through report() and counts the marks left by the
 * block underneath. Both choose the robot after the block is on the canvas.
 */
#include "blocks/EventWeightBlock.h"
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlType.h"
#include "engine/scene/Node.h"
#include "tests/blocks/FixtureBlock.h"
#include "tests/blocks/KindHarness.h"
#include "tests/support/PopupHostScene.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";

} // namespace

class EventWeightBlockTest : public KindHarness {
protected:
    std::vector<double> readTimes() const {
        std::vector<double> times;
        for (const RobotHelperCall& call : robotCalls("readToboSensorWeightLevel"))
            times.push_back(call.time);
        return times;
    }
};

TEST_F(EventWeightBlockTest, AsksForAReadingEvery0_2sFromTheMomentItHasARobotRunOrNot) {
    auto* block = make<EventWeightBlock>(kControlTypeEventWeight);
    chain(canvas, Vec2(100, 600), {block});
    advance(1.f);
    EXPECT_TRUE(readTimes().empty()) << "no robot, no requests";

    const double chosen = now();
    block->setSelectedTobo(robot(kRobot));
    advance(1.f);
    std::vector<double> times = readTimes();
    // One second at 0.2 s per request gives 5. The first may come up to 0.2 s after the choice, so
    // only the later ones are held to the exact interval.
    ASSERT_EQ(times.size(), 5u);
    EXPECT_LE(times[0] - chosen, 0.2 + 1e-4);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.2, 1e-4);

    // Lifting the block onto another layer does not stop the requests.
    Node* dragLayer = Node::create();
    host()->addChild(dragLayer);
    block->moveBlockToNodeWithChain(dragLayer);
    advance(1.f);
    EXPECT_EQ(readTimes().size(), 10u);

    block->setSelectedTobo(nullptr);
    advance(1.f);
    // Still 10, five from each second with a robot: taking the robot away ends the requests.
    EXPECT_EQ(readTimes().size(), 10u);
}

TEST_F(EventWeightBlockTest, AReadingAtOrAboveTheThresholdStartsTheChainAsTheSignedReadingItIs) {
    struct Case {
        int threshold;
        int reading;
        bool starts;
    };
    // Readings arrive as signed 8-bit values, so 200 reads -56 and a threshold of 128 or more is never reached.
    const Case cases[] = {{100, 100, true},  {100, 120, true}, {100, 99, false}, {128, 127, false},
                          {128, 200, false}, {0, 0, true},     {-60, 200, true}, {5, -3, false}};
    // A reading of 200 becomes 200 - 256 = -56, which is below 128 but above -60, so only the
    // lower threshold starts the chain.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", reading " << c.reading);
        // The last case's program is stopped before its blocks are removed from the canvas.
        BlockInterruptManager::sharedInstance()->stopProgram();
        canvas->removeAllChildren();
        SimulatedRobotHelper::clearCallLog();
        auto* block = make<EventWeightBlock>(kControlTypeEventWeight);
        block->setWeight(c.threshold);
        chain(canvas, Vec2(100, 600), {block, FixtureBlock::create(1.f, 1)});
        block->setSelectedTobo(robot(kRobot));
        ASSERT_TRUE(BlockInterruptManager::sharedInstance()->startProgram({block}));

        report(kRobot, "weight", std::to_string(c.reading) + ",0");

        EXPECT_EQ(marks().size(), c.starts ? 1u : 0u);
    }
}
