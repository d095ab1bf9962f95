/*
 * Feeds DesktopEventQueue with mouse, finger, wheel, window and render-reset events through its
 * static post functions and checks what the engine makes of them. In the tests pump() has the
 * headless display hand the queued events to the view, and the expectations read the outcome
 * afterwards. Touches end up in the listener that SetUp installs, which adds one string per phase
 * to the log; comparing the whole list means a stray or repeated event fails a test as surely as a
 * missing one. The other tests watch a mouse listener, an application object or the director's
 * frames instead.
 */
#include "engine/backend/DesktopEventQueue.h"
#include "engine/backend/Display.h"
#include "engine/backend/Image.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/Texture2D.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Desktop input as the window system queues it, through a display to the view. Frame 200 x 300 over a design 100
// wide: design = frame pixels / 2, y flipped.
class InputTranslatorTest : public EngineHarness {
protected:
    Size getFramePreset() const override { return Size(200.f, 300.f); }
    float getDesignWidth() const override { return 100.f; }

    void SetUp() override {
        EngineHarness::SetUp();
        runScene();
        auto* listener = EventListenerTouchOneByOne::create();
        // The moved and ended entries the tests expect rest on this returning true for the touch.
        listener->onTouchBegan = [this](Touch* t, Event*) {
            record("began", t);
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        listener->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Writes the phase, the touch id and the position in design units. The casts drop any
    // fraction, so the tests choose positions that land on whole units.
    void record(const std::string& phase, const Touch* touch) {
        log.push_back(phase + " " + std::to_string(touch->getId()) + " " +
                      std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                      std::to_string(static_cast<int>(touch->getLocation().y)));
    }

    // Hands everything queued so far to the view.
    void pump() { ASSERT_TRUE(display->pumpEvents(*view())); }

    using Phase = DesktopEventQueue::Phase;
    using WindowChange = DesktopEventQueue::WindowChange;
    // The same size as getFramePreset(), so posted positions and captured pixels share one frame.
    std::unique_ptr<Display> display = Display::createHeadless(200, 300);
    std::vector<std::string> log;
};

} // namespace

// The MOVE before the press and the second DOWN and UP leave no entry. The finger has id 0. Frame
// point (20, 100) becomes (20 / 2, (300 - 100) / 2) = (10, 100), and (60, 300) on the bottom edge
// becomes (30, 0).
TEST_F(InputTranslatorTest, MouseIsOneFingerOnlyWhileTheButtonIsDown) {
    DesktopEventQueue::postMouse(Phase::MOVE, 10.f, 10.f);
    DesktopEventQueue::postMouse(Phase::DOWN, 20.f, 100.f);
    DesktopEventQueue::postMouse(Phase::DOWN, 20.f, 100.f);
    DesktopEventQueue::postMouse(Phase::MOVE, 40.f, 100.f);
    DesktopEventQueue::postMouse(Phase::UP, 60.f, 300.f);
    DesktopEventQueue::postMouse(Phase::UP, 60.f, 300.f);
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 10,100", "moved 0 20,100", "ended 0 30,0"}));
}

TEST_F(InputTranslatorTest, ScreenFingersGetSmallStableIdsAndFramePositions) {
    // The first id does not fit in 32 bits, so it could not serve as a small touch id by itself.
    // Finger positions are fractions of the frame: (0.5, 0.5) is pixel (100, 150), which is design
    // (50, 75).
    const int64_t first = 0x7000000000001, second = 42;
    DesktopEventQueue::postFinger(Phase::DOWN, first, 0.5f, 0.5f);
    DesktopEventQueue::postFinger(Phase::DOWN, second, 0.f, 1.f);
    DesktopEventQueue::postFinger(Phase::MOVE, first, 1.f, 0.f);
    // No DOWN was posted for this finger, so its move must leave no trace.
    DesktopEventQueue::postFinger(Phase::MOVE, 999, 0.2f, 0.2f);
    DesktopEventQueue::postFinger(Phase::UP, first, 1.f, 0.f);
    DesktopEventQueue::postFinger(Phase::DOWN, 7, 0.5f, 0.5f); // takes the slot the first finger left
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"began 1 50,75", "began 2 0,0", "moved 1 100,150", "ended 1 100,150",
                                             "began 1 50,75"}));
    // Fingers 42 and 7 are still down here, so there is something to cancel.
    DesktopEventQueue::postWindowChange(WindowChange::FOCUS_LOST);
    pump();
    EXPECT_EQ(view()->getTouchCount(), 0u) << "losing the focus cancels every finger";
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
    // A wheel event carries no position, so this move supplies it: (100 / 2, (300 - 200) / 2) =
    // (50, 50).
    DesktopEventQueue::postMouse(Phase::MOVE, 100.f, 200.f);
    DesktopEventQueue::postWheel(0.f, -1.5f, true);
    pump();
    DesktopEventQueue::postWheel(0.f, 0.f, false);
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
    LifecycleRecorder app;
    // Each state is posted twice at first: the repeat must not call the application again, while
    // the later minimise and restore count afresh.
    for (WindowChange change : {WindowChange::MINIMIZED, WindowChange::MINIMIZED, WindowChange::RESTORED,
                                WindowChange::RESTORED, WindowChange::MINIMIZED, WindowChange::RESTORED})
        DesktopEventQueue::postWindowChange(change);
    pump();
    EXPECT_EQ(app.steps, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
}

// A graphics driver that lost its textures (or what its targets held) says so: what was uploaded is let go and made
// again for a frame drawn at once, though nothing in the scene changed.
TEST_F(InputTranslatorTest, ARenderResetDropsTheUploadsAndRedraws) {
    const Color4B green(0, 200, 0, 255);
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(Image(8, 8, green)));
    sprite->setPosition(50.f, 75.f);
    director()->getRunningScene()->addChild(sprite);
    Renderer& renderer = display->getRenderer();
    director()->setRenderer(&renderer);
    step();
    ASSERT_EQ(renderer.getStats().uploadedTextures, 1);
    for (auto reset : {DesktopEventQueue::RenderReset::TARGETS, DesktopEventQueue::RenderReset::DEVICE}) {
        const char* what = reset == DesktopEventQueue::RenderReset::TARGETS ? "targets reset" : "device reset";
        // An unchanged scene is not drawn again. Checking that first shows that the draw after the
        // reset comes from the reset.
        step();
        ASSERT_FALSE(director()->didDrawLastFrame()) << what;
        DesktopEventQueue::postRenderReset(reset);
        pump();
        EXPECT_EQ(renderer.getStats().uploadedTextures, 0) << what;
        step();
        EXPECT_TRUE(director()->didDrawLastFrame()) << what;
        EXPECT_EQ(renderer.getStats().uploadedTextures, 1) << what;
        // Design (50, 75), where the sprite stands, is the middle of the 200 x 300 frame.
        EXPECT_EQ(display->captureFrame().getPixel(100, 150), green) << what;
    }
}
