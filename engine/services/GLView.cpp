/*
 * Maps a frame in pixels to the design resolution laid over it, and turns backend input into
 * events for the director's dispatcher. A finger is held in _touches from its begin to its end or
 * cancel, and its events carry the same Touch object throughout. Frame and design changes both go
 * through _updateDesignSize, whose scale the point conversions then use. Events are built on the
 * stack and dispatched before the handler returns, so a listener must not keep a pointer to one.
 */
#include "engine/services/GLView.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
GLContextAttrs& contextAttrs() {
    // Made on first use and shared by the process, so the attributes can be set before a view
    // exists.
    static GLContextAttrs attrs;
    return attrs;
}

// Turns away NaN and infinities; zero and negative numbers pass, so callers that need a positive
// size check for that themselves.
bool isUsable(float v) {
    return std::isfinite(v);
}

// Input is among what may change the screen: the frame after it is drawn.
void dispatch(Event& event) {
    Director* director = Director::getInstance();
    director->setNeedsRedraw();
    director->getEventDispatcher()->dispatchEvent(&event);
}
} // namespace

GLView* GLView::createWithFrameSize(const std::string& name, const Size& framePixels) {
    auto* view = new GLView(name, framePixels);
    view->autorelease();
    return view;
}

GLView* GLView::create(const std::string& name) {
    return createWithFrameSize(name, Size(768.f, 1024.f));
}

GLView::GLView(const std::string& name, const Size& framePixels) : _viewName(name) {
    setFrameSize(framePixels);
}

// Fingers still down are released without an ended or cancelled event.
GLView::~GLView() {
    for (auto& [id, touch] : _touches)
        touch->release();
}

void GLView::setFrameSize(const Size& pixels) {
    // A degenerate frame would make the scale zero or infinite; keep one pixel at least.
    _frameSize = Size(std::max(1.f, isUsable(pixels.width) ? pixels.width : 1.f),
                      std::max(1.f, isUsable(pixels.height) ? pixels.height : 1.f));
    _updateDesignSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (!isUsable(width) || !isUsable(height) || width <= 0.f || height <= 0.f) return;
    _requestedDesignSize = Size(width, height);
    _updateDesignSize();
}

void GLView::_updateDesignSize() {
    Director::getInstance()->setNeedsRedraw();
    // setDesignResolutionSize refuses such widths, so this is a view with no design size asked for
    // yet: one design unit is one pixel.
    if (_requestedDesignSize.width <= 0.f) {
        _scale = 1.f;
        _designSize = _frameSize;
        return;
    }
    // A 1080 x 1920 frame with a requested size of 540 x 1000 gives scale 2 and a design size of
    // 540 x 960; the requested height has no effect.
    _scale = _frameSize.width / _requestedDesignSize.width;
    _designSize = Size(_requestedDesignSize.width, _frameSize.height / _scale);
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

Vec2 GLView::convertFramePointToDesign(float x, float y) const {
    // Flips y as well as scaling: with a frame height of 1920 and scale 2, frame point (200, 320)
    // becomes (100, 800).
    return Vec2(x / _scale, (_frameSize.height - y) / _scale);
}

Vec2 GLView::convertDesignPointToFrame(const Vec2& designPoint) const {
    return Vec2(designPoint.x * _scale, _frameSize.height - designPoint.y * _scale);
}

void GLView::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> began;
    for (int i = 0; i < count; ++i) {
        if (!isUsable(xs[i]) || !isUsable(ys[i])) continue;
        // The map grows inside this loop, so a repeated id or an eleventh finger is ignored within
        // one batch too.
        if (_touches.count(ids[i]) || static_cast<int>(_touches.size()) >= kMaxTouches) continue;
        Touch* touch = Touch::create(ids[i], convertFramePointToDesign(xs[i], ys[i]));
        // This reference belongs to _touches; _handleTouchesEnd or the destructor gives it back.
        touch->retain();
        _touches[ids[i]] = touch;
        began.push_back(touch);
    }
    if (began.empty()) return;
    EventTouch event(EventTouch::EventCode::BEGAN, began);
    dispatch(event);
}

void GLView::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> moved;
    for (int i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        if (it == _touches.end() || !isUsable(xs[i]) || !isUsable(ys[i])) continue;
        it->second->setLocation(convertFramePointToDesign(xs[i], ys[i]));
        moved.push_back(it->second);
    }
    if (moved.empty()) return;
    EventTouch event(EventTouch::EventCode::MOVED, moved);
    dispatch(event);
}

void GLView::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    _handleTouchesEnd(false, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    _handleTouchesEnd(true, count, ids, xs, ys);
}

void GLView::_handleTouchesEnd(bool cancelled, int count, const intptr_t ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> ended;
    for (int i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        if (it == _touches.end()) continue;
        // A finger with unusable coordinates still ends, at its last known place; skipping it
        // would leave it down and holding one of the kMaxTouches places.
        if (isUsable(xs[i]) && isUsable(ys[i])) it->second->setLocation(convertFramePointToDesign(xs[i], ys[i]));
        ended.push_back(it->second);
        // Erased before the dispatch, so listeners see the finger as gone and its id can begin
        // anew. The map's reference passes to the ended list, which keeps the touch alive until
        // the release after the dispatch.
        _touches.erase(it);
    }
    if (ended.empty()) return;
    EventTouch event(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED, ended);
    dispatch(event);
    for (Touch* touch : ended)
        touch->release();
}

void GLView::cancelAllTouches() {
    // The ids are copied out first because the cancel path erases from _touches, which would break
    // a loop over it. Locations go back to frame pixels because that path converts them to design
    // units again.
    std::vector<intptr_t> ids;
    std::vector<float> xs, ys;
    for (auto& [id, touch] : _touches) {
        Vec2 frame = convertDesignPointToFrame(touch->getLocation());
        ids.push_back(id);
        xs.push_back(frame.x);
        ys.push_back(frame.y);
    }
    if (!ids.empty()) handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

void GLView::handleKeyPressed(KeyCode key) {
    EventKeyboard event(key, true);
    dispatch(event);
}

void GLView::handleKeyReleased(KeyCode key) {
    EventKeyboard event(key, false);
    dispatch(event);
}

void GLView::handleMouseScroll(float x, float y, float scrollX, float scrollY, bool ctrl) {
    if (!isUsable(x) || !isUsable(y) || !isUsable(scrollX) || !isUsable(scrollY)) return;
    // The position is converted to design units, while the scroll amounts are passed on as they
    // came.
    EventMouse event(convertFramePointToDesign(x, y), scrollX, scrollY, ctrl);
    dispatch(event);
}

void GLView::handleEnterBackground() {
    // Without an application object the notice is dropped.
    if (Application* application = Application::getInstance()) application->applicationDidEnterBackground();
}

void GLView::handleEnterForeground() {
    if (Application* application = Application::getInstance()) application->applicationWillEnterForeground();
}

void GLView::handleWindowExposed() {
    Director::getInstance()->setNeedsRedraw();
}

} // namespace engine
