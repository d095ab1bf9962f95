/*
 * Runs the director frame by frame and checks what one frame does: when a requested scene takes
 * over, when scheduled work, queued functions and actions run, and whether the frame is drawn at
 * all. A test puts a scene on stage with runScene(), changes something, then lets step() or
 * advance() run the frames; checks placed before the step see the state the frame has not acted on
 * yet. Two helpers make the results visible: a scene that writes its life into a log it only
 * borrows, and a renderer that counts the frames begun on it. Many expectations rest on order
 * inside the frame, above all that callbacks run before a scene swap and that autoreleased objects
 * die at its end.
 */
#include "engine/services/Director.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/backend/Display.h"
#include "engine/backend/Image.h"
#include "engine/backend/Renderer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/services/Scheduler.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/NullRenderer.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class DirectorTest : public EngineHarness {
protected:
    // Outlives the scenes, which log until the harness's reset destroys them.
    std::vector<std::string> log;
};

// A scene that logs its life so tests can see when it entered, left and died.
class LoggedScene : public Scene {
public:
    // The log and the name are set before init() so that every hook finds them in place. The scene
    // comes back autoreleased: the caller owns no reference, and the scene dies with the next
    // drain of the pool unless the director or a transition has taken it by then.
    static LoggedScene* create(std::vector<std::string>* log, const std::string& name) {
        auto* scene = new LoggedScene();
        scene->_log = log;
        scene->_name = name;
        scene->init();
        scene->autorelease();
        return scene;
    }
    // Runs when the last reference goes, so the position of this entry in the log tells in which
    // step, and before or after which other event, the scene was let go.
    ~LoggedScene() override { _log->push_back(_name + ":destroyed"); }
    // Entering is logged after the base class has done its part, leaving and cleanup before it.
    // The entries therefore enclose the time in which the scene is fully on stage.
    void onEnter() override {
        Scene::onEnter();
        _log->push_back(_name + ":enter");
    }
    void onExit() override {
        _log->push_back(_name + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        _log->push_back(_name + ":cleanup");
        Scene::cleanup();
    }

private:
    // Borrowed, and written through even by the destructor, so the vector must live longer than
    // the scene.
    std::vector<std::string>* _log = nullptr;
    std::string _name;
};

// Takes a call of beginFrame() as the sign that a frame is drawn. A frame the director skips
// leaves the count as it was, which is how the tests tell ticking from drawing.
class CountingRenderer : public NullRenderer {
public:
    // The base version is not called and the clear colour is ignored; only the count and the
    // transform matter here.
    void beginFrame(const AffineTransform& designToPixels, const Color4B&) override {
        ++frames;
        lastTransform = designToPixels;
    }
    int frames = 0;
    // Holds nothing of use until the first frame has begun.
    AffineTransform lastTransform;
};

} // namespace

// The swap is requested from a callback that belongs to the scene being replaced. Were the swap
// done at once, that scene could die while its own callback is still running; the log shows
// "callback returns" ahead of "first:exit".
TEST_F(DirectorTest, ReplacementWaitsForTheNextFrameAndTheOldSceneLivesUntilTheCallbacksReturn) {
    LoggedScene* first = LoggedScene::create(&log, "first");
    runScene(first);
    EXPECT_EQ(director()->getRunningScene(), first);
    // Held only by the autorelease pool until the callback passes it to replaceScene(), which
    // happens within the very next step.
    LoggedScene* second = LoggedScene::create(&log, "second");
    // With a delay of 0 the callback is due in the next step, so a single step() covers both the
    // request and the swap.
    first->scheduleOnce(
        [&](float) {
            director()->replaceScene(second);
            log.push_back("callback returns");
            EXPECT_EQ(director()->getRunningScene(), first);
        },
        0.f, "swap");
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
    // The old scene's last reference was the pool's, which drains at the end of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first:enter", "callback returns", "first:exit", "first:cleanup",
                                             "second:enter", "first:destroyed"}));
}

// Shows that leaving the stage is what ends a scene's scheduled work, not the destruction of the
// scene.
TEST_F(DirectorTest, ReplacedSceneStopsItsScheduledWork) {
    Scene* first = runScene();
    int ticks = 0;
    first->schedule([&](float) { ++ticks; }, 0.f, "tick");
    // Keeps the old scene alive beyond its replacement. Without this reference it would be
    // destroyed, and the count would stay at 1 even if its schedule were never stopped.
    first->retain();
    director()->replaceScene(Scene::create());
    step();
    step();
    // The first step ticks and then swaps; the second finds the new scene running and the old
    // schedule silent, so two steps give one tick.
    EXPECT_EQ(ticks, 1) << "ran in the frame that replaced it, never after";
    // Balances the retain() above, which lets the old scene go.
    first->release();
}

// Four steps are asked for and three happen: 0.5 ticks as given, the 0.5 while stopped is lost,
// the 3.0 right after the start counts as 0, and 0.25 ticks as given. Total time is then 0.5 + 0 +
// 0.25 = 0.75.
TEST_F(DirectorTest, StoppedLoopTicksAndDrawsNothingAndTheFirstStepAfterAStartIsZero) {
    Scene* scene = runScene();
    CountingRenderer renderer;
    director()->setRenderer(&renderer);
    std::vector<float> dts;
    Node* mover = Node::create();
    scene->addChild(mover);
    scene->schedule(
        [&](float dt) {
            dts.push_back(dt);
            mover->setPositionX(mover->getPositionX() + 1.f); // every frame that ticks has something to draw
        },
        0.f, "tick");
    step(0.5f);
    director()->stopAnimation();
    step(0.5f);
    director()->startAnimation();
    // Starting a loop that already runs must change nothing: there is still one zero step and one
    // tick per frame.
    director()->startAnimation();
    step(3.f);
    step(0.25f);
    EXPECT_EQ(dts, (std::vector<float>{0.5f, 0.f, 0.25f}));
    // The step of zero length is drawn too, because its tick moves the node; only the stopped step
    // adds no frame.
    EXPECT_EQ(renderer.frames, 3);
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), 0.75);
}

// Fixes the order inside a frame: queued functions first, in the order they were queued, then the
// scheduled ticks.
TEST_F(DirectorTest, QueuedFunctionsRunFirstInOrderAndOnesQueuedMeanwhileWaitAFrame) {
    Scene* scene = runScene();
    // Hides the fixture's log; no LoggedScene takes part here, so the two cannot get mixed.
    std::vector<std::string> log;
    Scheduler* scheduler = director()->getScheduler();
    scene->schedule([&](float) { log.push_back("tick"); }, 0.f, "tick");
    scheduler->performFunctionInMainThread([&] {
        log.push_back("a");
        // Queued while the queue is being worked off. If it ran in the same frame, a function that
        // queues itself again would keep that frame from ever ending.
        scheduler->performFunctionInMainThread([&] { log.push_back("queued by a"); });
    });
    scheduler->performFunctionInMainThread([&] { log.push_back("b"); });
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "tick"}));
    step();
    // The first step filled places 0 to 2. The second adds "queued by a" at place 3 and the tick
    // after it, so the queue comes before the ticks in this frame as well.
    EXPECT_EQ(log.back(), "tick");
    EXPECT_EQ(log[3], "queued by a");
}

TEST_F(DirectorTest, FunctionsQueuedFromOtherThreadsAllRunOnTheMainThread) {
    runScene();
    // 4 threads with 250 functions each make 1000 entries.
    constexpr int kThreads = 4, kEach = 250;
    // Has no lock of its own. That holds only because the functions run one after another on the
    // thread that calls step(); the counter below is atomic because it would be raised from
    // elsewhere if that rule broke.
    std::vector<int> seen;
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // The numbers t and i are captured by value, since both loop variables are gone by
                // the time the function runs.
                director()->getScheduler()->performFunctionInMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    // Packs thread and position into one number: thread 2 at position 7 gives 2 *
                    // 250 + 7 = 507, and 507 / 250 = 2 and 507 % 250 = 7 give them back.
                    seen.push_back(t * kEach + i);
                });
            }
        });
    }
    // Joining first means that all 1000 functions are queued before the one step that has to run
    // them.
    for (std::thread& thread : threads)
        thread.join();
    step();
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_EQ(offMain.load(), 0);
    // Each thread's functions keep their own order.
    std::vector<int> last(kThreads, -1);
    // How the threads interleave is left open. Within one thread the positions must rise, starting
    // from -1 so that position 0 passes.
    for (int v : seen) {
        EXPECT_GT(v % kEach, last[v / kEach]);
        last[v / kEach] = v % kEach;
    }
}

// The frame of 1536 by 2732 pixels shows 768 by 1366 design units, a scale of 2. Design y grows
// upwards and pixel y downwards, so the top right corner (768, 1366) lands on pixel (1536, 0).
TEST_F(DirectorTest, DesignToPixelsScalesAndFlipsY) {
    setFrameSize(Size(1536.f, 2732.f));
    runScene();
    CountingRenderer renderer;
    director()->setRenderer(&renderer);
    step();
    Vec2 topRight = renderer.lastTransform.apply(Vec2(768.f, 2732.f / 2.f));
    EXPECT_NEAR(topRight.x, 1536.f, 1e-3f);
    EXPECT_NEAR(topRight.y, 0.f, 1e-3f);
    // Asks the director directly instead of the renderer. The design origin is the bottom left
    // corner, hence the full pixel height of 2732.
    Vec2 origin = director()->getDesignToPixelTransform().apply(Vec2::ZERO);
    EXPECT_NEAR(origin.y, 2732.f, 1e-3f);
}

// Like a scene swap, end() is only a request: the scene is still running right after the call, and
// the next step carries the request out.
TEST_F(DirectorTest, EndReleasesTheSceneAtTheEndOfTheFrameAndAsksTheViewToClose) {
    runScene(LoggedScene::create(&log, "only"));
    director()->end();
    EXPECT_EQ(director()->getRunningScene() != nullptr, true);
    step();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(view()->isEnded());
    EXPECT_EQ(log.back(), "only:destroyed");
}

// Both scenes are on stage during the transition. The outgoing one is taken down only at the end,
// and the incoming one enters once, at the start, and not again at the handover.
TEST_F(DirectorTest, TransitionBlocksInputThenHandsOverToTheInScene) {
    LoggedScene* out = LoggedScene::create(&log, "out");
    runScene(out);
    int touches = 0, keys = 0;
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return false;
    };
    // Both listeners are registered by priority and not through a node of either scene, so their
    // silence during the transition comes from blocked input and not from a scene that left.
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++keys; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 1);

    LoggedScene* in = LoggedScene::create(&log, "in");
    TransitionScene* transition = TransitionScene::create(0.3f, in);
    ASSERT_NE(transition, nullptr);
    // No outgoing scene is passed to create(); the transition takes the one running at that
    // moment, so it has to be created while that scene is still on stage.
    EXPECT_EQ(transition->getOutScene(), out);
    director()->replaceScene(transition);
    step();
    EXPECT_EQ(director()->getRunningScene(), transition);
    EXPECT_EQ(log, (std::vector<std::string>{"out:enter", "in:enter"}));
    tap(Vec2(1.f, 1.f));
    pressBack();
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);

    // Lets the full 0.3 s pass; the step after it gives the handover a frame to take effect in.
    advance(0.3f);
    step();
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_EQ(log, (std::vector<std::string>{"out:enter", "in:enter", "out:exit", "out:cleanup", "out:destroyed"}));
    tap(Vec2(1.f, 1.f));
    pressBack();
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

// The first function runs in the one-second step and makes the count 1. The second is still
// waiting when reset() is called and must be dropped with the queue, so the step at the end leaves
// the count at 1.
TEST_F(DirectorTest, ResetDropsEverythingAndStartsTimeAgain) {
    runScene(LoggedScene::create(&log, "s"));
    int queued = 0;
    director()->getScheduler()->performFunctionInMainThread([&] { ++queued; });
    step(1.f);
    director()->getScheduler()->performFunctionInMainThread([&] { ++queued; });
    director()->setContentScaleFactor(4.8f);
    director()->reset();
    EXPECT_EQ(director()->getContentScaleFactor(), 1.f) << "the next test starts from the default";
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalTime(), 0.0);
    EXPECT_EQ(log.back(), "s:destroyed");
    // Also shows that a step works with no scene running.
    step();
    EXPECT_EQ(queued, 1);
}

// Here both old scenes are gone before "other" enters, because the step in between has already
// drained the pool's references to them.
TEST_F(DirectorTest, TransitionReplacedBeforeItFinishesTakesBothItsScenesDown) {
    runScene(LoggedScene::create(&log, "out"));
    director()->replaceScene(TransitionScene::create(1.f, LoggedScene::create(&log, "in")));
    step();
    director()->replaceScene(LoggedScene::create(&log, "other"));
    step();
    // Cuts the log just before the new scene enters; whatever is in this part happened before the
    // new scene was on stage.
    std::vector<std::string> lifeBeforeOther(log.begin(), std::find(log.begin(), log.end(), "other:enter"));
    // The first two entries keep their order, which is fixed. The order in which the two scenes go
    // down is left open, so the rest is sorted and compared as a set.
    std::sort(lifeBeforeOther.begin() + 2, lifeBeforeOther.end());
    EXPECT_EQ(lifeBeforeOther, (std::vector<std::string>{"out:enter", "in:enter", "in:cleanup", "in:destroyed",
                                                         "in:exit", "out:cleanup", "out:destroyed", "out:exit"}));
    // Goes past the one second the transition would have lasted, so that anything left of it would
    // have shown. Input, blocked when the transition began, must be open again although it never
    // finished.
    advance(2.f);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, TotalTimeInsideATimedCallIsTheMomentItWasDue) {
    Scene* scene = runScene();
    // A value that time cannot take, so a call that never ran fails the check.
    double seen = -1.0;
    scene->runAction(
        Sequence::create(DelayTime::create(1.f), CallFunc::create([&] { seen = director()->getTotalTime(); })));
    // The call is due at 1.0 s while the clock goes on to 1.1 s. Inside the call the time must
    // read as the due moment, whatever the length of the frame it falls in.
    advance(1.1f);
    EXPECT_NEAR(seen, 1.0, 1e-6);
    EXPECT_NEAR(director()->getTotalTime(), 1.1, 1e-4);
}

// The action runs on the child and removes the parent, so the call takes away the node, the
// sequence and the function that is just running. They have to last until the step is through with
// them.
TEST_F(DirectorTest, NodeRemovedFromInsideItsOwnCallFuncDiesSafelyAfterTheStep) {
    Scene* scene = runScene();
    Node* popup = Node::create();
    Node* content = Node::create();
    popup->addChild(content);
    scene->addChild(popup);
    // The second call takes no time, so it would follow the first in the same frame if the removal
    // did not stop the sequence.
    bool later = false;
    content->runAction(Sequence::create(DelayTime::create(0.1f),
                                        CallFunc::create([popup] { popup->removeFromParent(); }),
                                        CallFunc::create([&] { later = true; })));
    advance(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(later) << "removal with cleanup stopped the rest of the sequence";
}

// A still screen: the first frame is drawn, later ones only tick.
TEST_F(DirectorTest, StillFramesTickWithoutDrawing) {
    Scene* scene = runScene();
    scene->addChild(Label::createWithSystemFont("Still", "Helvetica", 20.f));
    CountingRenderer renderer;
    director()->setRenderer(&renderer);
    int ticks = 0;
    // Keeps the scheduler busy in each of the ten frames, to show that a tick alone is no reason
    // to draw.
    scene->schedule([&](float) { ++ticks; }, 0.f, "tick");
    for (int i = 0; i < 10; ++i)
        step(0.1f);
    EXPECT_EQ(renderer.frames, 1);
    EXPECT_FALSE(director()->didDrawLastFrame());
    EXPECT_EQ(director()->getDrawnFrames(), 1u);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(director()->getTotalTime(), 1.0, 1e-6);
}

// Each change is drawn in the frame after it, once; a change to nothing on screen is not drawn.
TEST_F(DirectorTest, AChangeOnScreenIsDrawnOnce) {
    Scene* scene = runScene();
    CountingRenderer renderer;
    director()->setRenderer(&renderer);
    Node* group = Node::create();
    // Without cascading, a new opacity on the group would not reach the children that have
    // something to show.
    group->setCascadeOpacityEnabled(true);
    scene->addChild(group);
    Sprite* sprite = Sprite::create();
    group->addChild(sprite);
    Label* label = Label::createWithSystemFont("Wait", "Helvetica", 20.f, Size(100.f, 40.f));
    group->addChild(label);
    DrawNode* drawing = DrawNode::create();
    group->addChild(drawing, 1);
    LayerColor* layer = LayerColor::create(Color4B::WHITE, 10.f, 10.f);
    scene->addChild(layer);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create());
    scene->addChild(timer);
    const std::string boxPicture = FileUtils::getInstance()->getWritablePath() + "box.png";
    ASSERT_TRUE(Image(12, 12, Color4B::WHITE).savePng(boxPicture));
    // The middle part of 2 by 2 leaves borders of 5 on every side of the 12 by 12 picture. The
    // later case moves these borders while the size stays 40 by 40, so the change cannot be
    // noticed by size.
    NineSliceSprite* box = NineSliceSprite::create(boxPicture, Rect(5.f, 5.f, 2.f, 2.f));
    box->setPreferredSize(Size(40.f, 40.f));
    scene->addChild(box);
    Node* offScreen = Node::create();
    // It has no parent, so this reference is what keeps it alive through the steps before its case
    // comes up.
    offScreen->retain();

    struct Case {
        const char* what;
        std::function<void()> change;
        int drawn;
    };
    // The cases build on each other and their order counts. The second move is idle only because
    // the first went to the same place, the layer is tinted before it is removed, and the new
    // scene comes last because it takes the other nodes off the stage.
    const Case cases[] = {
        {"a move", [&] { group->setPosition(10.f, 0.f); }, 1},
        {"a move to where it is", [&] { group->setPosition(10.f, 0.f); }, 0},
        {"a scale", [&] { sprite->setScale(2.f); }, 1},
        {"a turn", [&] { label->setRotation(90.f); }, 1},
        {"hiding", [&] { drawing->setVisible(false); }, 1},
        {"the parent's opacity", [&] { group->setOpacity(128); }, 1},
        {"a tint", [&] { layer->setColor(Color3B(255, 0, 0)); }, 1},
        {"the tint of a timer's picture", [&] { timer->getSprite()->setColor(Color3B(0, 255, 0)); }, 1},
        {"a new picture for a timer", [&] { timer->getSprite()->setTexture(boxPicture); }, 1},
        {"a timer's picture hidden", [&] { timer->getSprite()->setVisible(false); }, 1},
        {"a z-order", [&] { drawing->setLocalZOrder(-1); }, 1},
        {"new cap insets at the same size", [&] { box->setCapInsets(Rect(4.f, 4.f, 4.f, 4.f)); }, 1},
        {"a new text in the same box", [&] { label->setString("Stop"); }, 1},
        {"a text colour", [&] { label->setTextColor(Color4B(0, 0, 255, 255)); }, 1},
        {"a drawing", [&] { drawing->drawDot(Vec2(5.f, 5.f), 3.f, Color4F(1.f, 1.f, 1.f, 1.f)); }, 1},
        {"a child added", [&] { group->addChild(Node::create()); }, 1},
        {"a child removed", [&] { layer->removeFromParent(); }, 1},
        {"a touch", [&] { tap(Vec2(5.f, 5.f)); }, 1},
        {"a key", [&] { pressBack(); }, 1},
        {"a node off the running scene", [&] { offScreen->setPosition(40.f, 40.f); }, 0},
        {"a new scene", [&] { director()->replaceScene(Scene::create()); }, 1},
    };
    // Draws the freshly built scene once, so that the first case counts only its own change.
    step();
    for (const Case& c : cases) {
        const int before = renderer.frames;
        c.change();
        step();
        EXPECT_EQ(renderer.frames - before, c.drawn) << c.what;
        // A second step with no change must draw nothing more, which shows that the need to draw
        // was cleared by the first.
        step();
        EXPECT_EQ(renderer.frames - before, c.drawn) << c.what << ": drawn once";
    }
    offScreen->release();
}

// A running action draws only the frames in which it changed something, each through the setter it calls; a wait,
// alone or repeated, draws none.
TEST_F(DirectorTest, AnActionDrawsOnlyTheFramesInWhichItChangedSomething) {
    Scene* scene = runScene();
    CountingRenderer renderer;
    director()->setRenderer(&renderer);
    auto move = [](double seconds) { return MoveBy::create(seconds, Vec2(100.f, 0.f)); };
    struct Case {
        const char* kind;
        std::function<Action*(Node*)> make;
        int drawn; // of 8 frames of 1/8 s; every action but the repeating ones lasts 0.5 s or nothing
        // Gives the node a state the action can change. A fade in from full opacity or showing a
        // visible node would alter nothing and so draw nothing.
        std::function<void(Node*)> prepare = nullptr;
    };
    // One frame lasts 0.125 s, so 0.5 s of change is 4 frames. A wait of 0.25 s before a move of
    // 0.25 s leaves 2; the spawn draws 4 because its move outlasts the shorter fade; the endless
    // move draws all 8.
    const Case cases[] = {
        {"MoveTo", [](Node*) { return MoveTo::create(0.5, Vec2(100.f, 0.f)); }, 4},
        {"MoveBy", [&](Node*) { return move(0.5); }, 4},
        {"ScaleTo", [](Node*) { return ScaleTo::create(0.5, 2.f); }, 4},
        {"ScaleBy", [](Node*) { return ScaleBy::create(0.5, 2.f); }, 4},
        {"RotateTo", [](Node*) { return RotateTo::create(0.5, 90.f); }, 4},
        {"RotateBy", [](Node*) { return RotateBy::create(0.5, 90.f); }, 4},
        {"FadeTo", [](Node*) { return FadeTo::create(0.5, 0); }, 4},
        {"FadeOut", [](Node*) { return FadeOut::create(0.5); }, 4},
        {"FadeIn", [](Node*) { return FadeIn::create(0.5); }, 4, [](Node* node) { node->setOpacity(0); }},
        {"TintTo", [](Node*) { return TintTo::create(0.5, Color3B(255, 0, 0)); }, 4},
        {"Hide", [](Node*) { return Hide::create(); }, 1},
        {"Show", [](Node*) { return Show::create(); }, 1, [](Node* node) { node->setVisible(false); }},
        {"Place", [](Node*) { return Place::create(Vec2(5.f, 5.f)); }, 1},
        {"RemoveSelf", [](Node*) { return RemoveSelf::create(); }, 1},
        {"CallFunc that moves", [](Node* node) { return CallFunc::create([node] { node->setPositionX(1.f); }); }, 1},
        {"CallFunc that changes nothing", [](Node*) { return CallFunc::create([] {}); }, 0},
        {"DelayTime", [](Node*) { return DelayTime::create(0.5); }, 0},
        {"Sequence of a wait and a move", [&](Node*) { return Sequence::create(DelayTime::create(0.25), move(0.25)); },
         2},
        {"Spawn", [&](Node*) { return Spawn::create(move(0.5), FadeOut::create(0.25)); }, 4},
        {"Repeat", [&](Node*) { return Repeat::create(move(0.25), 2); }, 4},
        {"RepeatForever of a move", [&](Node*) { return RepeatForever::create(move(0.25)); }, 8},
        {"RepeatForever of a wait and a call",
         [](Node*) { return RepeatForever::create(Sequence::create(DelayTime::create(0.2), CallFunc::create([] {}))); },
         0},
        {"EaseIn", [&](Node*) { return EaseIn::create(move(0.5), 2.f); }, 4},
        {"EaseOut", [&](Node*) { return EaseOut::create(move(0.5), 2.f); }, 4},
        {"EaseBackOut", [&](Node*) { return EaseBackOut::create(move(0.5)); }, 4},
    };
    for (const Case& c : cases) {
        Sprite* node = Sprite::create();
        // RemoveSelf takes the node out of the scene in the middle of its case, and the lines
        // after the run still use it.
        node->retain();
        if (c.prepare) c.prepare(node);
        scene->addChild(node);
        // Takes up the drawing caused by adding this node and by removing the previous one, so
        // neither is counted for the action.
        step();
        const int before = renderer.frames;
        node->runAction(c.make(node));
        advance(1.f, 8.f);
        EXPECT_EQ(renderer.frames - before, c.drawn) << c.kind;
        // Ends the repeating actions, which would otherwise still be running.
        node->stopAllActions();
        node->removeFromParent();
        node->release();
    }
    // An action on a node off the running scene is paused and moves nothing on screen.
    Node* waiting = Node::create();
    waiting->retain();
    // Draws away the removal of the last case's node before the count is taken.
    step();
    const int before = renderer.frames;
    waiting->runAction(move(0.5));
    advance(1.f, 8.f);
    EXPECT_EQ(renderer.frames - before, 0) << "off the scene";
    waiting->release();
}

// What stays on the target from the last drawn frame is the frame a draw would give.
TEST_F(DirectorTest, ASkippedFrameLeavesTheDrawnOneInPlace) {
    Scene* scene = runScene();
    std::unique_ptr<Display> display = Display::createHeadless(768, 1024);
    ASSERT_TRUE(display);
    director()->setRenderer(&display->getRenderer());
    LayerColor* square = LayerColor::create(Color4B(0, 200, 0, 255), 100.f, 100.f);
    scene->addChild(square);
    step();
    // Moving the square gives two different drawn frames. If the skipped frame brought back an
    // older picture, the square would be in its first place and the comparison below would fail.
    square->setPosition(300.f, 300.f);
    step();
    const Image drawn = display->captureFrame();
    step();
    EXPECT_FALSE(director()->didDrawLastFrame());
    const Image kept = display->captureFrame();
    // Draws although nothing has changed, to get the picture that the skipped step would have
    // made.
    director()->drawScene();
    const Image redrawn = display->captureFrame();
    // Has to hold before the bytes are compared, since the length of the comparison is taken from
    // one picture only.
    ASSERT_EQ(kept.getWidth(), redrawn.getWidth());
    EXPECT_TRUE(std::equal(kept.getData(), kept.getData() + kept.getPitch() * kept.getHeight(), redrawn.getData()));
    EXPECT_TRUE(std::equal(kept.getData(), kept.getData() + kept.getPitch() * kept.getHeight(), drawn.getData()));
    // The square covers 300 to 400 in both directions, so (350, 350) is its middle. Picture rows
    // count from the top, which turns design y 350 into row 1024 - 350 = 674.
    EXPECT_EQ(kept.getPixel(350, 1024 - 350), Color4B(0, 200, 0, 255));
    // The renderer belongs to the local display, which is destroyed when this test returns, so the
    // director must let go of it first.
    director()->setRenderer(nullptr);
}
