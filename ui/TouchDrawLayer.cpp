/*
 * Turns one finger's touches into a stroke, drawn on a child draw node and recorded as points. The
 * tracked touch gates every handler: a begin sets it, while leaving the layer, lifting or
 * cancelling clears it, and later events of that touch are then ignored. Live strokes and loaded
 * paths share the same reset and end dot, so either one replaces what was there.
 */
#include "ui/TouchDrawLayer.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/Touch.h"
#include "engine/scene/DrawNode.h"
#include "ui/TouchDrawLayerDelegate.h"

using namespace engine;

namespace {
constexpr float kDefaultLineWidth = 2.f;
}

TouchDrawLayer* TouchDrawLayer::create(const Color4F& lineColor, const Size& size, unsigned int) {
    return initOrDelete(new TouchDrawLayer(), [&](TouchDrawLayer* layer) { return layer->init(lineColor, size); });
}

bool TouchDrawLayer::init(const Color4F& lineColor, const Size& size) {
    if (!Layer::init()) return false;
    _lineColor = lineColor;
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    setContentSize(size);
    _drawNode = DrawNode::create(kDefaultLineWidth);
    // Puts the draw node's origin at the layer's centre: in a 400 by 300 layer, a touch at (250,
    // 150) is stored as (50, 0).
    _drawNode->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    addChild(_drawNode);
    return true;
}

void TouchDrawLayer::loadDrawPath(const std::vector<Vec2>& points) {
    if (points.size() < 2) return;
    _startPath(points.front());
    // Three points give two segments; the first point was already stored by _startPath.
    for (std::size_t i = 1; i < points.size(); ++i) {
        _drawNode->drawLine(points[i - 1], points[i], _lineColor);
        _drawPoints.push_back(points[i]);
    }
    _drawEndDot(points.back());
}

bool TouchDrawLayer::getClipRect(Rect& rect) const {
    rect = Rect(Vec2::ZERO, getContentSize());
    return true;
}

bool TouchDrawLayer::_isInside(const Touch* touch) const {
    Vec2 point = convertTouchToNodeSpace(touch);
    const Size& size = getContentSize();
    // The edges count as inside.
    return point.x >= 0.f && point.y >= 0.f && point.x <= size.width && point.y <= size.height;
}

Vec2 TouchDrawLayer::_inDrawSpace(const Vec2& worldPoint) const {
    return _drawNode->convertToNodeSpace(worldPoint);
}

void TouchDrawLayer::_startPath(const Vec2& first) {
    _drawNode->clear();
    _drawPoints.clear();
    _drawNode->setLineWidth(kLineWidth);
    _drawPoints.push_back(first);
}

void TouchDrawLayer::_drawEndDot(const Vec2& at) {
    _drawNode->drawSolidCircle(at, kDotRadius, 0.f, kDotSegments, _lineColor);
}

bool TouchDrawLayer::onTouchBegan(Touch* touch, Event*) {
    // While one finger is tracked, a second is refused, so two strokes never mix in one list.
    if (!isVisible() || _trackedTouch || !_isInside(touch)) return false;
    _trackedTouch = touch;
    _startPath(_inDrawSpace(touch->getLocation()));
    if (_delegate) _delegate->drawLayerStartDrawing(this);
    return true;
}

void TouchDrawLayer::onTouchMoved(Touch* touch, Event*) {
    if (touch != _trackedTouch) return;
    // A finger that leaves the surface ends its stroke there, as drawn, without an end dot.
    if (!_isInside(touch)) {
        _trackedTouch = nullptr;
        return;
    }
    Vec2 point = _inDrawSpace(touch->getLocation());
    _drawNode->drawLine(_inDrawSpace(touch->getPreviousLocation()), point, _lineColor);
    _drawPoints.push_back(point);
}

void TouchDrawLayer::onTouchEnded(Touch* touch, Event*) {
    if (touch != _trackedTouch) return;
    // Cleared before the delegate is called, so isTracking() is already false inside the callback.
    _trackedTouch = nullptr;
    if (!_isInside(touch)) return;
    // A tap without a move holds one point and gets no dot, yet the delegate still hears the
    // finish.
    if (_drawPoints.size() >= 2) _drawEndDot(_inDrawSpace(touch->getLocation()));
    if (_delegate) _delegate->drawLayerDidFinishDrawing(this);
}

void TouchDrawLayer::onTouchCancelled(Touch* touch, Event*) {
    if (touch != _trackedTouch) return;
    _trackedTouch = nullptr;
    // The points recorded so far are kept, and no end dot is drawn.
    if (_delegate) _delegate->drawLayerDidFinishDrawing(this);
}
