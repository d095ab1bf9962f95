/*
 * Feeds raw mouse, finger, wheel and window events to the input translator and checks what the
 * engine's listeners receive. A touch listener added in SetUp turns its callbacks into strings in
 * one log, and the touch tests compare that log with the full expected sequence, so a missing,
 * extra or reordered event fails. Wheel and window events are observed through a listener and an
 * application object made in their own tests.
 */
#include "engine/backend/InputTranslator.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/Touch.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Frame 200 x 300 over a design 100 wide: design = frame pixels / 2, y flipped.
class InputTranslatorTest : public EngineHarness {
protected:
    Size getFramePreset() const override { return Size(200.f, 300.f); }
    float getDesignWidth() const override { return 100.f; }

    void SetUp() override {
        EngineHarness::SetUp();
        runScene();
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch; without that, the moved and ended callbacks wouldn't
        // follow for it.
        listener->onTouchBegan = [this](Touch* t, Event*) {
            record("began", t);
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        listener->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    void record(const std::string& phase, const Touch* touch) {
        log.push_back(phase + " " + std::to_string(touch->getId()) + " " +
                      std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                      std::to_string(static_cast<int>(touch->getLocation().y)));
    }

    InputTranslator input{Size(200.f, 300.f)};
    std::vector<std::string> log;
};

} // namespace

// The move before the press and the repeated press and release add nothing to the log. Frame point
// (20, 100) becomes (20 / 2, (300 - 100) / 2) = (10, 100), and the release at frame y 300 lands on
// design y 0.
TEST_F(InputTranslatorTest, MouseIsOneFingerOnlyWhileTheButtonIsDown) {
    input.mouseMoved(*view(), 10.f, 10.f);
    input.mouseDown(*view(), 20.f, 100.f);
    input.mouseDown(*view(), 20.f, 100.f);
    input.mouseMoved(*view(), 40.f, 100.f);
    input.mouseUp(*view(), 60.f, 300.f);
    input.mouseUp(*view(), 60.f, 300.f);
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 10,100", "moved 0 20,100", "ended 0 30,0"}));
}

TEST_F(InputTranslatorTest, ScreenFingersGetSmallStableIdsAndFramePositions) {
    // Finger positions are fractions of the frame: (0.5, 0.5) is frame point (100, 150), hence
    // design (50, 75). The first device id doesn't fit in 32 bits, yet the touch is reported as 1.
    // Finger 999 never went down, so its move is dropped.
    const int64_t first = 0x7000000000001, second = 42;
    input.fingerDown(*view(), first, 0.5f, 0.5f);
    input.fingerDown(*view(), second, 0.f, 1.f);
    input.fingerMoved(*view(), first, 1.f, 0.f);
    input.fingerMoved(*view(), 999, 0.2f, 0.2f);
    input.fingerUp(*view(), first, 1.f, 0.f);
    input.fingerDown(*view(), 7, 0.5f, 0.5f); // takes the slot the first finger left
    EXPECT_EQ(log, (std::vector<std::string>{"began 1 50,75", "began 2 0,0", "moved 1 100,150", "ended 1 100,150",
                                             "began 1 50,75"}));
    input.cancelAll(*view());
    EXPECT_EQ(view()->getTouchCount(), 0u);
}

TEST_F(InputTranslatorTest, WheelScrollsAtThePointer) {
    Vec2 at;
    float scrolled = 0.f;
    bool ctrl = false;
    auto* listener = EventListenerMouse::create();
    listener->onMouseScroll = [&](EventMouse* event) {
        at = event->getLocation();
        scrolled = event->getScrollY();
        ctrl = event->isCtrlPressed();
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // The wheel call carries no position, so the last pointer position counts: (100, 200) gives
    // (100 / 2, (300 - 200) / 2) = (50, 50).
    input.mouseMoved(*view(), 100.f, 200.f);
    input.wheel(*view(), 0.f, -1.5f, true);
    EXPECT_EQ(at, Vec2(50.f, 50.f));
    EXPECT_EQ(scrolled, -1.5f);
    EXPECT_TRUE(ctrl);
}

namespace {

class LifecycleRecorder : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { steps.push_back("background"); }
    void applicationWillEnterForeground() override { steps.push_back("foreground"); }
    std::vector<std::string> steps;
};

} // namespace

TEST_F(InputTranslatorTest, MinimisingTheWindowIsTheBackgroundOnceUntilItIsRestored) {
    // The recorder isn't passed to the translator; creating it is enough for the engine to call
    // it.
    LifecycleRecorder app;
    input.windowMinimized(*view(), true);
    input.windowMinimized(*view(), true);
    input.windowMinimized(*view(), false);
    input.windowMinimized(*view(), false);
    input.windowMinimized(*view(), true);
    input.windowMinimized(*view(), false);
    EXPECT_EQ(app.steps, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
}
