/*
 * Moves and zooms a container node inside a fixed window in answer to fingers, the wheel and code.
 * Touch handlers track up to two fingers: one drags, two pinch, and the last to lift starts a
 * fling or a spring back. Slides and flings are scheduled callbacks, each with a flag that must
 * match its schedule, and starting a slide ends a fling. Drags, pinches, zooms, slides and flings
 * all end in _setOffset, which places the container and reports through _didScroll.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/backend/Renderer.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/events/Touch.h"
#include "engine/services/Director.h"
#include "engine/widgets/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Two keys on the same target, so a slide and a fling can be scheduled and cancelled separately.
constexpr const char* kAnimationKey = "ScrollView.animation";
constexpr const char* kDecelerationKey = "ScrollView.deceleration";
// Per 1/60 s, the speed a fling keeps.
constexpr float kDecelerationRate = 0.95f;
// Below this speed (design units per 1/60 s) a fling stops.
constexpr float kMinFlingSpeed = 0.5f;
constexpr float kTimeSlackSeconds = 1e-4f;
constexpr float kSpringBackSeconds = 0.2f;
constexpr float kAnimatedOffsetSeconds = 0.15f;
// Past an edge a bounceable drag moves the content by this share of the finger's movement.
constexpr float kOvershootResistance = 0.5f;

double _now() {
    return Director::getInstance()->getTotalTime();
}

// Content smaller than the view has a positive minimum, which wins: with view 100 and content 60
// the minimum is 40, and any value gives 40. std::clamp would not do, as it needs its bounds in
// order.
float _clampAxis(float value, float minimum) {
    return std::max(minimum, std::min(0.f, value));
}

} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return initOrDelete(new ScrollView(),
                        [&](ScrollView* view) { return view->initWithViewSize(viewSize, container); });
}

bool ScrollView::init() {
    return initWithViewSize(Size::ZERO, nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _viewSize = viewSize;
    // The container must exist before setContentSize, which passes the size on to it. A container
    // handed in is therefore resized to the view; callers set the real content size afterwards.
    setContainer(container ? container : Node::create());
    setContentSize(viewSize);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

ScrollView::~ScrollView() {
    _removeMouseListener();
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == _container) return;
    if (_container) removeChild(_container, true);
    _container = container;
    // With the anchor at the lower-left corner, the position is that corner and scaling keeps it
    // fixed. The offset and zoom arithmetic relies on both.
    _container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _container->setIgnoreAnchorPointForPosition(true);
    _container->setPosition(Vec2::ZERO);
    addChild(_container);
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!_container) return;
    // The offset is left alone: owners that resize often move the offset themselves right after (to keep what is
    // on screen in place), and a clamp in between would spoil their arithmetic.
    _container->setContentSize(size);
}

Vec2 ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Vec2::ZERO;
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
        return;
    }
    // A slide or fling left running would overwrite the new offset on its next tick.
    stopScrolling();
    _setOffset(_clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    // _tickAnimation divides by the duration, so zero or less is applied at once instead.
    if (seconds <= 0.f) {
        setContentOffset(offset, false);
        return;
    }
    _decelerating = false;
    unschedule(kDecelerationKey);
    _animationFrom = getContentOffset();
    _animationTo = _clampOffset(offset);
    _animationSeconds = seconds;
    _animationElapsed = 0.f;
    // A slide already running keeps its callback; the new start, end and elapsed time set above
    // are enough to redirect it.
    if (!_animating) {
        _animating = true;
        schedule([this](float dt) { _tickAnimation(dt); }, 0.f, kAnimationKey);
    }
}

void ScrollView::stopScrolling() {
    if (_animating) {
        _animating = false;
        unschedule(kAnimationKey);
    }
    if (_decelerating) {
        _decelerating = false;
        unschedule(kDecelerationKey);
    }
}

// For a view 320 wide and content 960 wide this gives -640 at zoom 1 and -1600 at zoom 2. It is
// positive on an axis where the content is smaller than the view.
Vec2 ScrollView::minContainerOffset() const {
    Size content = _container ? _container->getContentSize() : Size::ZERO;
    float zoom = getZoomScale();
    return Vec2(_viewSize.width - content.width * zoom, _viewSize.height - content.height * zoom);
}

float ScrollView::getZoomScale() const {
    return _container ? _container->getScaleX() : 1.f;
}

void ScrollView::setZoomScale(float scale) {
    setZoomScale(scale, Vec2(_viewSize.width * 0.5f, _viewSize.height * 0.5f));
}

void ScrollView::setZoomScale(float scale, const Vec2& viewPoint) {
    if (!_container) return;
    float oldScale = getZoomScale();
    // The upper bound is raised to the minimum when the limits are crossed, which can happen while
    // they are being set one after the other, because std::clamp needs ordered bounds.
    float newScale = std::clamp(scale, _minScale, std::max(_minScale, _maxScale));
    if (newScale == oldScale) return;
    // The content point under viewPoint is found at the old scale and put back at the new one.
    // With viewPoint 160 and offset -100, going from scale 1 to 2, the point is 260 and the new
    // offset 160 - 520 = -360, before clamping.
    Vec2 contentPoint = (viewPoint - getContentOffset()) / oldScale;
    _container->setScale(newScale);
    _didZoom();
    _setOffset(_clampOffset(viewPoint - contentPoint * newScale));
}

void ScrollView::setMinScale(float scale) {
    // The limit is stored first because setZoomScale clamps against it.
    _minScale = scale;
    if (getZoomScale() < scale) setZoomScale(scale);
}

void ScrollView::setMaxScale(float scale) {
    _maxScale = scale;
    if (getZoomScale() > scale) setZoomScale(scale);
}

void ScrollView::setTouchEnabled(bool enabled) {
    _forgetTouches();
    if (_decelerating) {
        _decelerating = false;
        unschedule(kDecelerationKey);
    }
    // Off and on again, so a finger already down is not heard by the new listener.
    Layer::setTouchEnabled(false);
    if (enabled) Layer::setTouchEnabled(true);
}

bool ScrollView::isTracking(const Touch* touch) const {
    return std::find(_touches.begin(), _touches.end(), touch) != _touches.end();
}

Rect ScrollView::getViewRectInWorld() const {
    return getNodeToWorldTransform().apply(Rect(0.f, 0.f, _viewSize.width, _viewSize.height));
}

bool ScrollView::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    // A third finger is refused, so _beginPinch and _pinch can rely on exactly two entries in
    // _touches.
    if (!touch || !isTouchEnabled() || _touches.size() >= 2 || isTracking(touch) || !isVisibleInTree()) return false;
    if (!getViewRectInWorld().containsPoint(touch->getLocation())) return false;
    _touches.pushBack(touch);
    if (_touches.size() == 1) {
        // The first finger catches content that is still moving, and the drag path starts from
        // where it was caught. _touchMoved is cleared only here, so a second finger does not undo
        // it.
        stopScrolling();
        _touchMoved = false;
        _dragging = true;
        _lastDragDelta = Vec2::ZERO;
        _dragPath = getContentOffset();
    } else {
        _dragging = false;
        _beginPinch();
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (!isTracking(touch)) return;
    if (!_touchMoved && touch->getLocation().distance(touch->getStartLocation()) > kTouchMovedThreshold)
        _touchMoved = true;
    if (_touches.size() == 2) {
        _pinch();
        return;
    }
    // Movement up to the threshold is dropped, not made up later: with steps of 3 units the first
    // two (3, 6) do nothing, and the third (9, past 7) moves the content by 3.
    if (!_dragging || !_touchMoved) return;
    // Both positions are converted to the view's space, so the content keeps up with the finger
    // when the view itself is scaled or rotated.
    Vec2 delta = _restrictToDirection(_touchInView(touch) - convertToNodeSpace(touch->getPreviousLocation()));
    Vec2 offset;
    if (_bounceable) {
        // The finger's own path is kept apart from what is shown, so pulling past an edge and back lands where
        // it started. Code that moved the content meanwhile restarts the path there.
        if (_resistOvershoot(_dragPath) != getContentOffset()) _dragPath = getContentOffset();
        _dragPath += delta;
        offset = _resistOvershoot(_dragPath);
    } else {
        offset = _clampOffset(getContentOffset() + delta);
    }
    // Kept for _getReleaseVelocity: the last step is the fling's speed, and its time tells whether
    // the finger rested before lifting.
    _lastDragDelta = delta;
    _lastDragTime = _now();
    _setOffset(offset);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    if (!isTracking(touch)) return;
    _releaseTouch(touch, true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    if (!isTracking(touch)) return;
    _releaseTouch(touch, false);
}

void ScrollView::onMouseScroll(EventMouse* event) {
    if (!isTouchEnabled() || !isVisibleInTree() || !getViewRectInWorld().containsPoint(event->getLocation())) return;
    // The event is stopped even when the content is already at its edge, so a scroll view behind
    // this one does not start moving.
    event->stopPropagation();
    _turnWheel(event);
}

void ScrollView::_turnWheel(EventMouse* event) {
    if (event->isCtrlPressed()) {
        if (event->getScrollY() == 0.f) return;
        // The factor is raised to the number of notches, so two notches give 1.21 and turning back
        // by two restores the scale, limits aside.
        setZoomScale(getZoomScale() * std::pow(kWheelZoomFactor, event->getScrollY()),
                     convertToNodeSpace(event->getLocation()));
        return;
    }
    // Turning the wheel away from the user shows what lies above (or, on a horizontal view, to the left).
    Vec2 delta(-event->getScrollX() * kWheelStep, -event->getScrollY() * kWheelStep);
    // A plain wheel also drives a horizontal view: a vertical scroll of 1 gives delta.y = -40,
    // which becomes 40 along x. A real horizontal scroll takes precedence.
    if (_direction == Direction::HORIZONTAL && delta.x == 0.f) delta.x = -delta.y;
    delta = _restrictToDirection(delta);
    if (delta == Vec2::ZERO) return;
    setContentOffset(getContentOffset() + delta);
}

bool ScrollView::isPointInsideClip(const Vec2& worldPoint) const {
    return !_clippingToBounds || getViewRectInWorld().containsPoint(worldPoint);
}

void ScrollView::onEnter() {
    Layer::onEnter();
    // One listener at a time. The reference taken here is given back by _removeMouseListener,
    // which must run before the view dies because the callback captures this.
    if (_mouseListener) return;
    _mouseListener = EventListenerMouse::create();
    _mouseListener->retain();
    _mouseListener->onMouseScroll = [this](EventMouse* e) { onMouseScroll(e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_mouseListener, this);
}

void ScrollView::onExit() {
    _removeMouseListener();
    // Fingers are not heard off the scene: let go of them.
    _forgetTouches();
    Layer::onExit();
}

void ScrollView::cleanup() {
    _removeMouseListener();
    // Clears the running flags along with their callbacks. A flag left set without its callback
    // would keep a later slide or fling from being scheduled.
    stopScrolling();
    Layer::cleanup();
}

bool ScrollView::getClipRect(Rect& rect) const {
    if (!_clippingToBounds) return false;
    rect = Rect(0.f, 0.f, _viewSize.width, _viewSize.height);
    return true;
}

void ScrollView::_didScroll() {
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::_didZoom() {
    if (_delegate) _delegate->scrollViewDidZoom(this);
}

void ScrollView::_didReleaseAllTouches(bool mayFling) {
    Vec2 velocity = mayFling ? _getReleaseVelocity() : Vec2::ZERO;
    // A fling starts only from inside the range; content pulled past an edge springs back, however
    // fast the release.
    if (velocity.length() >= kMinFlingSpeed && _clampOffset(getContentOffset()) == getContentOffset())
        _startDeceleration(velocity);
    else
        _relocate();
}

Vec2 ScrollView::_getReleaseVelocity() const {
    if (_now() - _lastDragTime > kFlingIdleSeconds) return Vec2::ZERO;
    return _lastDragDelta;
}

Vec2 ScrollView::_clampOffset(const Vec2& offset) const {
    Vec2 minimum = minContainerOffset();
    return Vec2(_clampAxis(offset.x, minimum.x), _clampAxis(offset.y, minimum.y));
}

Vec2 ScrollView::_restrictToDirection(const Vec2& delta) const {
    switch (_direction) {
    case Direction::HORIZONTAL:
        return Vec2(delta.x, 0.f);
    case Direction::VERTICAL:
        return Vec2(0.f, delta.y);
    case Direction::BOTH:
        break;
    }
    return delta;
}

// Halves only the part beyond the range: where the upper limit is 0, a path at 40 shows the
// content at 20, and a path back at 0 shows it at 0.
Vec2 ScrollView::_resistOvershoot(const Vec2& path) const {
    Vec2 clamped = _clampOffset(path);
    return clamped + (path - clamped) * kOvershootResistance;
}

void ScrollView::_releaseTouch(Touch* touch, bool mayFling) {
    _touches.eraseObject(touch);
    if (_touches.size() == 1) {
        // The finger left of a pinch drags on from where it is.
        _dragging = true;
        // Without this, the last step from before the pinch could count as a fling. _dragPath
        // needs no reset, since onTouchMoved restarts it when the content has moved.
        _lastDragDelta = Vec2::ZERO;
        return;
    }
    _dragging = false;
    // The gesture as a whole must have passed the movement threshold to fling; a cancelled touch
    // never does.
    _didReleaseAllTouches(mayFling && _touchMoved);
}

// Applies the offset as given. Callers clamp it first, or overshoot on purpose while a finger
// drags.
void ScrollView::_setOffset(const Vec2& offset) {
    if (!_container) return;
    _container->setPosition(offset);
    _didScroll();
}

// Called from onExit, cleanup and the destructor; the null pointer turns repeated calls into
// no-ops, so the reference is released once.
void ScrollView::_removeMouseListener() {
    if (!_mouseListener) return;
    getEventDispatcher()->removeEventListener(_mouseListener);
    _mouseListener->release();
    _mouseListener = nullptr;
}

void ScrollView::_forgetTouches() {
    // Later events for these fingers fail the isTracking test and are ignored.
    _touches.clear();
    _dragging = false;
    _touchMoved = false;
}

void ScrollView::_beginPinch() {
    Vec2 a = _touchInView(_touches[0]);
    Vec2 b = _touchInView(_touches[1]);
    _pinchStartScale = getZoomScale();
    _pinchStartDistance = a.distance(b);
    // The content point between the fingers, in unscaled units: fingers at x 100 and 200 with
    // offset -50 and scale 1 give 150 + 50 = 200.
    _pinchContentPoint = ((a + b) * 0.5f - getContentOffset()) / _pinchStartScale;
}

void ScrollView::_pinch() {
    Vec2 a = _touchInView(_touches[0]);
    Vec2 b = _touchInView(_touches[1]);
    Vec2 centre = (a + b) * 0.5f;
    float scale = _pinchStartScale;
    // Everything is measured from the pinch's start, so rounding does not build up over moves.
    // Fingers that began on one spot would divide by zero, and equal limits leave no zoom to do.
    // If the distance doubles from scale 1, the limits allow 2 and the centre stays at 150,
    // content point 200 gives offset 150 - 400 = -250.
    if (_pinchStartDistance > 0.f && _minScale < _maxScale)
        scale = std::clamp(_pinchStartScale * a.distance(b) / _pinchStartDistance, _minScale, _maxScale);
    // The content that was under the fingers' centre when the pinch began follows that centre. Without a zoom
    // that is a two-finger drag, which keeps to the view's direction.
    Vec2 offset = centre - _pinchContentPoint * scale;
    if (scale == _pinchStartScale) offset = getContentOffset() + _restrictToDirection(offset - getContentOffset());
    if (scale != getZoomScale()) {
        // The scale is set directly, as setZoomScale would work out and report an offset of its
        // own.
        _container->setScale(scale);
        _didZoom();
    }
    _setOffset(_clampOffset(offset));
}

void ScrollView::_tickAnimation(float dt) {
    _animationElapsed += dt;
    float t = std::min(1.f, _animationElapsed / _animationSeconds);
    Vec2 offset = _animationFrom + (_animationTo - _animationFrom) * t;
    // Frame times summed in floats fall a hair short of the duration.
    if (_animationElapsed + kTimeSlackSeconds >= _animationSeconds) {
        // The flag is cleared before _setOffset reports the last step, so a delegate may start
        // another slide from that call.
        _animating = false;
        unschedule(kAnimationKey);
        offset = _animationTo;
    }
    _setOffset(offset);
}

void ScrollView::_startDeceleration(const Vec2& velocity) {
    // The velocity is replaced even during a running fling, whose callback then carries on with
    // the new one.
    _velocity = velocity;
    if (!_decelerating) {
        _decelerating = true;
        schedule([this](float dt) { _tickDeceleration(dt); }, 0.f, kDecelerationKey);
    }
}

void ScrollView::_tickDeceleration(float dt) {
    // Speeds are per 1/60 s, so a longer frame counts as several: at dt = 1/30 a velocity of 10
    // moves the content 20 and drops to 10 x 0.95 x 0.95 = 9.025. At 60 frames per second that
    // fling ends after 59 frames.
    float frames = dt * 60.f;
    Vec2 wanted = getContentOffset() + _velocity * frames;
    Vec2 offset = _clampOffset(wanted);
    // An edge stops the fling along its axis.
    if (offset.x != wanted.x) _velocity.x = 0.f;
    if (offset.y != wanted.y) _velocity.y = 0.f;
    _velocity *= std::pow(kDecelerationRate, frames);
    if (_velocity.length() < kMinFlingSpeed) {
        _decelerating = false;
        unschedule(kDecelerationKey);
    }
    _setOffset(offset);
}

void ScrollView::_relocate() {
    Vec2 clamped = _clampOffset(getContentOffset());
    // Content already in range is left alone, so the delegate hears of no needless slide.
    if (clamped != getContentOffset()) setContentOffsetInDuration(clamped, kSpringBackSeconds);
}

Vec2 ScrollView::_touchInView(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

} // namespace engine
