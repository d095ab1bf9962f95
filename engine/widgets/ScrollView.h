#pragma once

#include "engine/base/Rect.h"
#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <cstddef>

namespace engine {

class Event;
class EventListenerMouse;
class EventMouse;
class ScrollViewDelegate;
class Touch;

// A window of a given view size onto a container that may be larger and zoomed. The content offset is the
// container's position in the view: (0, 0) puts the container's lower-left corner on the view's lower-left corner,
// and offsets run from minContainerOffset() (view size - content size x zoom, per axis) up to (0, 0). The view is
// placed by its lower-left corner and clips what it draws, and the touches its children take, to its rectangle on
// screen. It claims and swallows touches that go down inside that rectangle, while it and its ancestors are visible.
//
// The container is a child of the view and dies with it. The delegate is not owned.
class ScrollView : public Layer {
public:
    enum class Direction { HORIZONTAL, VERTICAL, BOTH };

    // Without a container the view makes an empty one.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    ~ScrollView() override;

    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    const Size& getViewSize() const { return _viewSize; }
    virtual void setViewSize(const Size& size) {
        _viewSize = size;
        _shownChanged();
    }
    Node* getContainer() const { return _container; }
    // Replaces the container (the old one is removed with cleanup); the offset goes back to (0, 0).
    void setContainer(Node* container);
    // The content is the container's unscaled size; getContentSize() reads the same value back. Neither size
    // change moves the content: the offset is clamped again the next time it is set.
    void setContentSize(const Size& size) override;

    Direction getDirection() const { return _direction; }
    void setDirection(Direction direction) { _direction = direction; }
    // Offsets set by code, animations, zooms and the wheel are always clamped to the range. With bounce on, a finger
    // may pull the content past its edges, and it springs back when the last finger lifts.
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }

    Vec2 getContentOffset() const;
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Slides from where the content is now to the (clamped) offset in `seconds`, telling the delegate on every
    // frame. A later animated offset replaces this one; an offset set at once or a finger going down stops it.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    bool isAnimatingOffset() const { return _animating; }
    // Ends a running deceleration or animated offset where the content is now.
    void stopScrolling();
    Vec2 minContainerOffset() const;

    float getZoomScale() const;
    // Clamped to [min scale, max scale]; the content under the view's centre stays where it is.
    void setZoomScale(float scale);
    // The same, keeping the content under `viewPoint` (in the view's own space) in place.
    void setZoomScale(float scale, const Vec2& viewPoint);
    float getMinScale() const { return _minScale; }
    void setMinScale(float scale);
    float getMaxScale() const { return _maxScale; }
    void setMaxScale(float scale);

    // Switching off removes the touch listener, forgets the tracked fingers and ends any scrolling. Switching on
    // registers a new listener, which only hears fingers that go down after it.
    void setTouchEnabled(bool enabled) override;
    // The fingers this view is following now (at most two).
    std::size_t getTrackedTouchCount() const { return _touches.size(); }
    bool isTracking(const Touch* touch) const;
    // Set once a tracked finger has gone further than kTouchMovedThreshold from where it went down; cleared when
    // the next first finger goes down.
    bool isTouchMoved() const { return _touchMoved; }
    // A single finger is dragging the content.
    bool isDragging() const { return _dragging; }

    bool isClippingToBounds() const { return _clippingToBounds; }
    void setClippingToBounds(bool clipping) {
        _clippingToBounds = clipping;
        _shownChanged();
    }
    // The view's rectangle on screen (world design units).
    Rect getViewRectInWorld() const;
    // Whether the view and every ancestor are visible.
    bool isVisibleInTree() const;

    // The listener calls these; subclasses extend them and code may call them (a cancel from code makes the view
    // let go of that finger). The event may be null.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // A wheel turn over the view is the view's (it stops there); see _turnWheel.
    void onMouseScroll(EventMouse* event);

    bool isPointInsideClip(const Vec2& worldPoint) const override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // The view's rectangle, while the view clips to it.
    bool getClipRect(Rect& rect) const override;

    // Distance in design units a finger must travel before it counts as moved (about 7/160 inch on a phone).
    static constexpr float kTouchMovedThreshold = 7.f;
    // Design units per wheel notch.
    static constexpr float kWheelStep = 40.f;
    // Zoom factor per wheel notch with ctrl held.
    static constexpr float kWheelZoomFactor = 1.1f;
    // A finger that rested this long before lifting does not fling the content.
    static constexpr double kFlingIdleSeconds = 0.1;

protected:
    ScrollView() = default;

    // After every offset change: keeps subclasses' contents current, then tells the delegate.
    virtual void _didScroll();
    virtual void _didZoom();
    // The last finger left; it may fling when it was dragging and lifted (not cancelled). By default the content
    // decelerates, or springs back into range.
    virtual void _didReleaseAllTouches(bool mayFling);
    // A wheel turn over the view: scroll, or zoom with ctrl.
    virtual void _turnWheel(EventMouse* event);
    // Movement of the last drag step in the view's space, per 1/60 s, for flings; zero when the finger rested.
    Vec2 _getReleaseVelocity() const;
    Vec2 _clampOffset(const Vec2& offset) const;
    Vec2 _restrictToDirection(const Vec2& delta) const;

private:
    void _setOffset(const Vec2& offset);
    Vec2 _resistOvershoot(const Vec2& path) const;
    void _releaseTouch(Touch* touch, bool mayFling);
    void _removeMouseListener();
    void _forgetTouches();
    void _beginPinch();
    void _pinch();
    void _tickAnimation(float dt);
    void _tickDeceleration(float dt);
    void _startDeceleration(const Vec2& velocity);
    void _relocate();
    Vec2 _touchInView(const Touch* touch) const;

    Size _viewSize;
    Node* _container = nullptr; // a child
    ScrollViewDelegate* _delegate = nullptr;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    float _minScale = 1.f;
    float _maxScale = 1.f;

    EventListenerMouse* _mouseListener = nullptr; // retained while registered
    RefVector<Touch*> _touches;
    bool _touchMoved = false;
    bool _dragging = false;
    Vec2 _dragPath;
    Vec2 _lastDragDelta;
    double _lastDragTime = 0.0;

    float _pinchStartScale = 1.f;
    float _pinchStartDistance = 0.f;
    Vec2 _pinchContentPoint;

    bool _animating = false;
    Vec2 _animationFrom;
    Vec2 _animationTo;
    float _animationSeconds = 0.f;
    float _animationElapsed = 0.f;

    bool _decelerating = false;
    Vec2 _velocity;
};

} // namespace engine
