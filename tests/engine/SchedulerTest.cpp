/*
 * Drives the scheduler with hand-picked time steps and checks when callbacks run, how often and in
 * what order. The first four cases pass an exact dt to update(), so no real clock matters; the
 * last one schedules through a node in a running scene and advances it with step().
 */
#include "engine/services/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "tests/support/EngineHarness.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class SchedulerTest : public EngineHarness {
protected:
    Scheduler* scheduler() const { return director()->getScheduler(); }
    int target = 0;
};

} // namespace

TEST_F(SchedulerTest, DelayIntervalAndRepeatDecideWhenACallbackRuns) {
    std::vector<float> calls;
    // A repeat count of 2 means two calls after the first. Twelve ticks of 0.25 s make 3 s: calls
    // land at 1, 1.5 and 2 s, and the last second shows that no fourth one comes.
    scheduler()->schedule([&](float dt) { calls.push_back(dt); }, &target, 0.5f, 2, 1.f, false, "t");
    for (int i = 0; i < 12; ++i)
        scheduler()->update(0.25f);
    // After the 1 s delay, then every 0.5 s, three calls in all.
    EXPECT_EQ(calls, (std::vector<float>{1.f, 0.5f, 0.5f}));
    EXPECT_FALSE(scheduler()->isScheduled("t", &target));
}

TEST_F(SchedulerTest, LongFramesCarryTheOvershootButNeverFireTwiceInOneTick) {
    int calls = 0;
    scheduler()->schedule([&](float) { ++calls; }, &target, 0.3f, Scheduler::kRepeatForever, 0.f, false, "t");
    scheduler()->update(0.4f);
    EXPECT_EQ(calls, 1);
    scheduler()->update(0.2f);
    EXPECT_EQ(calls, 2) << "0.1 s of overshoot plus 0.2 s";
    // 5 s holds more than sixteen intervals of 0.3 s, yet a single tick may add only one call.
    scheduler()->update(5.f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndWhatTheyScheduleWaitsForTheNextTick) {
    std::vector<std::string> log;
    scheduler()->schedule(
        [&](float) {
            log.push_back("first");
            // The lambda still uses its captures after this line, so the scheduler must keep the
            // running callable alive until it returns.
            scheduler()->unschedule("first", &target);
            scheduler()->schedule([&](float) { log.push_back("new"); }, &target, 0.f, Scheduler::kRepeatForever, 0.f,
                                  false, "new");
        },
        &target, 0.f, Scheduler::kRepeatForever, 0.f, false, "first");
    scheduler()->update(0.1f);
    scheduler()->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "new"}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeKeyedCallbacksAndPausedTargetsWait) {
    struct Ticker : Node {
        std::vector<std::string>* log;
        std::string name;
        void update(float) override { log->push_back(name); }
    };
    std::vector<std::string> log;
    Ticker late, early;
    late.log = early.log = &log;
    late.name = "late";
    early.name = "early";
    scheduler()->schedule([&](float) { log.push_back("keyed"); }, &target, 0.f, Scheduler::kRepeatForever, 0.f, false,
                          "k");
    // Registered in the opposite order to the one expected, so only the priorities can put "early"
    // first.
    scheduler()->scheduleUpdate(&late, 5, false);
    scheduler()->scheduleUpdate(&early, -5, false);
    scheduler()->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late", "keyed"}));

    log.clear();
    scheduler()->pauseTarget(&early);
    scheduler()->pauseTarget(&target);
    scheduler()->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    // Both tickers are locals that die with this test, so the scheduler must let go of them first.
    scheduler()->unscheduleAllForTarget(&late);
    scheduler()->unscheduleAllForTarget(&early);
}

TEST_F(SchedulerTest, NodeRemovingItselfFromItsOwnScheduledCallbackIsSafe) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule(
        [&, node](float) {
            ++calls;
            node->removeFromParent();
        },
        0.f, "die");
    step();
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
