/*
 * Pins down when action callbacks run, in what order, and which time they read. Two clocks are
 * compared: the manager's current time, which inside a callback is the moment the call was due,
 * and the fixture's clock, which moves only after the manager has finished a frame. Slow frame
 * rates put several due moments into one frame, so rounding to frame ends or a lost remainder
 * would show up as a wrong time or order. Parameterised tests repeat the same checks from 60
 * frames per second down to one frame every four seconds.
 */
#include "tests/engine/ActionTestFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using ActionTiming = ActionTestFixture;

struct Call {
    double dueTime;    // what the engine reported while the call ran
    double frameClock; // the sum of frame times at the end of the frame it ran in
};

// Adds nothing to the fixture but the frame rate as a test parameter.
class ActionTimingAtFrameRate : public ActionTestFixture, public ::testing::WithParamInterface<double> {};

} // namespace

TEST_P(ActionTimingAtFrameRate, SequenceCallsRunInTheFrameTheirDelayEndsAndReadTheirDueTime) {
    double fps = GetParam();
    Node* node = makeNode();
    std::vector<Call> calls;
    // The frame clock is not known yet while the call runs, so a zero holds its place until the
    // frame has finished.
    auto record = [&] { calls.push_back({now(), 0.0}); };
    run(Sequence::create(DelayTime::create(1.0f), CallFunc::create(record), DelayTime::create(0.6f),
                         CallFunc::create(record)),
        node);

    std::vector<double> frameOf;
    auto dt = static_cast<float>(1.0 / fps);
    // The 10 s limit turns a call that never comes into a failed assertion instead of an endless
    // loop.
    while (calls.size() < 2 && clock < 10.0) {
        std::size_t before = calls.size();
        frame(dt);
        for (std::size_t i = before; i < calls.size(); ++i)
            calls[i].frameClock = clock;
    }

    ASSERT_EQ(calls.size(), 2u);
    // The delay is stored as a float, and 0.6f is about 2.4e-8 above 0.6. Writing 1.6 here would
    // miss the 1e-9 tolerance.
    double due[] = {1.0, 1.0 + static_cast<double>(0.6f)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(calls[i].dueTime, due[i], 1e-9);
        // The first frame whose end reaches the due time, not the one after.
        EXPECT_GE(calls[i].frameClock, due[i] - 1e-12);
        // Subtracting dt gives the start of the frame, which must lie before the due time. At one
        // frame per second the second call, due at about 1.6, belongs to the frame from 1 to 2.
        EXPECT_LT(calls[i].frameClock - dt, due[i]);
    }
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_P(ActionTimingAtFrameRate, HandOversInsideCallsNeverDriftFromTheSumOfStepTimes) {
    double fps = GetParam();
    Node* node = makeNode();
    int started = 0;
    double endTime = -1.0, endFrameClock = -1.0;
    std::vector<double> startTimes;
    // Starts one step and lets its last call start the next, up to 100. The lambdas capture by
    // reference, which holds because everything they use lives in the test body until all frames
    // are done.
    std::function<void()> startStep = [&] {
        startTimes.push_back(now());
        ++started;
        auto next = [&] {
            if (started < 100) {
                startStep();
            } else {
                endTime = now();
                // frame() adds dt only after the update, so this reads the end of the previous
                // frame.
                endFrameClock = clock;
            }
        };
        // The same node restarts while its old sequence is still running its last call.
        run(Sequence::create(DelayTime::create(1.0f), CallFunc::create([] {}), DelayTime::create(0.6f),
                             CallFunc::create(next)),
            node);
    };
    startStep();
    // 100 steps of 1.6 s take 160 s, and the rest is margin. At one frame every four seconds, a
    // single frame has to carry two or three hand-overs, each starting from the due time of the
    // one before.
    advance(170.0, fps);

    ASSERT_EQ(started, 100);
    EXPECT_NEAR(endTime, 160.0, 1e-4);
    for (int k = 0; k < 100; ++k)
        EXPECT_NEAR(startTimes[k], 1.6 * k, 1e-4) << "step " << k;
    // The last call ran in the frame that reached 160 s (the clock had not moved on by a whole frame).
    EXPECT_LT(endFrameClock, 160.0 + 1.0 / fps);
    // With no call running, the manager's time is back at the frame end and agrees with the
    // fixture's sum.
    EXPECT_NEAR(manager->getCurrentTime(), clock, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ActionTimingAtFrameRate, ::testing::Values(60.0, 7.0, 1.0, 0.25));

TEST_F(ActionTiming, MomentsInOneFrameRunInDueOrderAndTiesInStartOrder) {
    Node* node = makeNode();
    std::vector<std::string> order;
    std::vector<double> times;
    // The name and the extra function are copied into the call because they are parameters of this
    // lambda and are gone when the sequence runs. The two result lists outlive the frame and are
    // captured by reference.
    auto at = [&](float delay, std::string name, std::function<void()> also = {}) {
        return Sequence::create(DelayTime::create(delay), CallFunc::create([&, name, also] {
                                    order.push_back(name);
                                    times.push_back(now());
                                    if (also) also();
                                }));
    };
    run(at(0.5f, "A"), node);
    // B starts D from inside its call; D inherits B's due time and so runs before A within the same frame.
    run(at(0.25f, "B", [&] { run(at(0.125f, "D"), node); }), node);
    run(at(0.5f, "C"), node);

    frame(1.0f);

    EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "A", "C"}));
    // These times are sums of binary fractions, so they can be compared exactly: D is 0.25 + 0.125
    // = 0.375.
    EXPECT_EQ(times, (std::vector<double>{0.25, 0.375, 0.5, 0.5}));
}

TEST_F(ActionTiming, ZeroLengthStepsTakeEffectAtOnceAndLeaveTheirEndState) {
    struct Blink {
        float on, off;
        uint8_t shownAfterFirstFrame;
    };
    // Whichever half lasts 0.5 s is the one that stays visible. With a zero "on" time, the
    // fade-out follows the fade-in at once and leaves 0; with a zero "off" time, the next round's
    // fade-in leaves 255.
    for (Blink b : {Blink{0.f, 0.5f, 0}, Blink{0.5f, 0.f, 255}}) {
        Node* light = makeNode();
        // Starts at neither of the expected values, so an action that did nothing would be
        // noticed.
        light->setOpacity(100);
        run(RepeatForever::create(Sequence::create(FadeIn::create(0.f), DelayTime::create(b.on), FadeOut::create(0.f),
                                                   DelayTime::create(b.off))),
            light);
        frame(1.f / 60.f);
        EXPECT_EQ(light->getOpacity(), b.shownAfterFirstFrame) << "on " << b.on << " off " << b.off;
        advance(2.0, 60.0);
        EXPECT_EQ(light->getOpacity(), b.shownAfterFirstFrame) << "on " << b.on << " off " << b.off;
    }

    std::vector<double> calls;
    run(Sequence::create(DelayTime::create(0.f), CallFunc::create([&] { calls.push_back(now()); })), makeNode());
    // A frame of no length is enough to finish a delay of no length. The manager's time does not
    // move, so the call reads the clock left by the frames above.
    frame(0.f);
    EXPECT_EQ(calls, std::vector<double>{clock});
}

TEST_F(ActionTiming, RepeatForeverCallsFirstAtItsStartThenEveryPeriod) {
    std::vector<double> calls;
    run(RepeatForever::create(
            Sequence::create(CallFunc::create([&] { calls.push_back(now()); }), DelayTime::create(0.25f))),
        makeNode());
    // Seven frames just reach 1 s, so the calls at 0, 0.25, 0.5, 0.75 and 1.0 are all included and
    // the one at 1.25 is not.
    advance(1.0, 7.0);
    ASSERT_EQ(calls.size(), 5u);
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_DOUBLE_EQ(calls[i], 0.25 * i);
}
