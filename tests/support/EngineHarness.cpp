/*
 * Gives tests a director they can drive by hand, with a view of a chosen size and input made from
 * design points. SetUp resets the director before installing the view, and a test then runs a
 * scene, sends input and steps frames. Touch helpers all end in _send, which converts the points
 * to frame pixels and calls the view directly. Input and time are separate: no input helper steps
 * a frame.
 */
#include "tests/support/EngineHarness.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"

#include <cmath>

using namespace engine;

void EngineHarness::SetUp() {
    director()->reset();
    setFrameSize(getFramePreset());
}

void EngineHarness::TearDown() {
    director()->reset();
}

void EngineHarness::setFrameSize(const Size& framePixels) {
    GLView* glView = GLView::createWithFrameSize("plinkit-test", framePixels);
    // The design height follows the frame's shape so both axes scale alike. A 1080 x 1920 frame
    // with design width 768 gets 1920 * 768 / 1080, about 1365.3.
    glView->setDesignResolutionSize(getDesignWidth(), framePixels.height * getDesignWidth() / framePixels.width,
                                    GLView::ResolutionPolicy::FIXED_WIDTH);
    director()->setOpenGLView(glView);
}

Director* EngineHarness::director() const {
    return Director::getInstance();
}

GLView* EngineHarness::view() const {
    return Director::getInstance()->getOpenGLView();
}

Scene* EngineHarness::runScene(Scene* scene) {
    if (!scene) scene = Scene::create();
    director()->runWithScene(scene);
    return scene;
}

Scene* EngineHarness::runningScene() const {
    return director()->getRunningScene();
}

void EngineHarness::step(float dt) {
    // The hook must come first so that whatever it delivers is seen by this same frame.
    onFrameStart();
    director()->step(dt);
}

void EngineHarness::advance(float seconds, float fps) {
    float frame = 1.f / fps;
    // The small addition keeps a product that rounds to just under a whole number from losing a
    // frame. For 0.51 seconds at 60 fps, 30.6 gives 30 whole frames.
    auto frames = static_cast<long>(std::floor(seconds * fps + 1e-4f));
    for (long i = 0; i < frames; ++i)
        step(frame);
    // In that example 0.01 seconds remain and take one short step. Rounding can leave a tiny or
    // negative rest, which the threshold ignores.
    float rest = seconds - static_cast<float>(frames) * frame;
    if (rest > 1e-6f) step(rest);
}

void EngineHarness::_send(Phase phase, const std::vector<intptr_t>& ids, const std::vector<Vec2>& designPoints) {
    std::vector<float> xs, ys;
    for (const Vec2& p : designPoints) {
        Vec2 frame = view()->convertDesignPointToFrame(p);
        xs.push_back(frame.x);
        ys.push_back(frame.y);
    }
    // Taking the shorter length keeps the view from reading past the end of either list; unmatched
    // ids or points are dropped.
    int count = static_cast<int>(std::min(ids.size(), designPoints.size()));
    switch (phase) {
    case Phase::BEGIN:
        view()->handleTouchesBegin(count, ids.data(), xs.data(), ys.data());
        break;
    case Phase::MOVE:
        view()->handleTouchesMove(count, ids.data(), xs.data(), ys.data());
        break;
    case Phase::END:
        view()->handleTouchesEnd(count, ids.data(), xs.data(), ys.data());
        break;
    case Phase::CANCEL:
        view()->handleTouchesCancel(count, ids.data(), xs.data(), ys.data());
        break;
    }
}

void EngineHarness::touchDown(const Vec2& p, intptr_t id) {
    _send(Phase::BEGIN, {id}, {p});
}
void EngineHarness::touchMove(const Vec2& p, intptr_t id) {
    _send(Phase::MOVE, {id}, {p});
}
void EngineHarness::touchUp(const Vec2& p, intptr_t id) {
    _send(Phase::END, {id}, {p});
}
void EngineHarness::touchCancel(const Vec2& p, intptr_t id) {
    _send(Phase::CANCEL, {id}, {p});
}

void EngineHarness::tap(const Vec2& p, intptr_t id) {
    touchDown(p, id);
    touchUp(p, id);
}

void EngineHarness::drag(const Vec2& from, const Vec2& to, int moves, intptr_t id) {
    touchDown(from, id);
    // Counting from 1 skips the start, already sent as the down, and ends exactly on the target: 0
    // to 100 in 4 moves gives 25, 50, 75, 100. With 0 moves only the down and up are sent.
    for (int i = 1; i <= moves; ++i)
        touchMove(from + (to - from) * (static_cast<float>(i) / moves), id);
    touchUp(to, id);
}

void EngineHarness::touchesDown(const std::vector<intptr_t>& ids, const std::vector<Vec2>& points) {
    _send(Phase::BEGIN, ids, points);
}
void EngineHarness::touchesMove(const std::vector<intptr_t>& ids, const std::vector<Vec2>& points) {
    _send(Phase::MOVE, ids, points);
}
void EngineHarness::touchesUp(const std::vector<intptr_t>& ids, const std::vector<Vec2>& points) {
    _send(Phase::END, ids, points);
}

void EngineHarness::pressKey(EventKeyboard::KeyCode key) {
    view()->handleKeyPressed(key);
    view()->handleKeyReleased(key);
}

void EngineHarness::scrollWheel(const Vec2& p, float scrollX, float scrollY, bool ctrl) {
    Vec2 frame = view()->convertDesignPointToFrame(p);
    view()->handleMouseScroll(frame.x, frame.y, scrollX, scrollY, ctrl);
}
