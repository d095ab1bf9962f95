#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace engine {
class DrawNode;
}

class TouchDrawLayerDelegate;

// A drawing surface for one finger: the stroke is kept as a list of points and drawn as a thick line with a dot
// where the finger lifts. Points are in the space of the draw node, whose origin is the centre of the layer. Each
// stroke starts a new path; a finger that leaves the layer ends the stroke where it left. Nothing of a path is drawn
// outside the layer, however far off it a stored path lies.
class TouchDrawLayer : public engine::Layer {
public:
    static constexpr float kLineWidth = 18.f;
    static constexpr float kDotRadius = 10.f;
    static constexpr unsigned int kDotSegments = 20;

    // The last argument is accepted for the callers' sake and not used.
    static TouchDrawLayer* create(const engine::Color4F& lineColor, const engine::Size& size, unsigned int unused);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // The layer's own rectangle: a stored path far outside it is drawn only where it crosses the layer.
    bool getClipRect(engine::Rect& rect) const override;

    virtual bool init(const engine::Color4F& lineColor, const engine::Size& size);
    virtual std::vector<engine::Vec2> getDrawPoints() const { return _drawPoints; }
    // Replaces the points without drawing them.
    virtual void setDrawPoints(const std::vector<engine::Vec2>& points) { _drawPoints = points; }
    virtual TouchDrawLayerDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(TouchDrawLayerDelegate* delegate) { _delegate = delegate; }
    virtual const engine::Color4F& getLineColor() const { return _lineColor; }
    virtual void setLineColor(const engine::Color4F& color) { _lineColor = color; }

    // Draws a stored path as the current one; a path of fewer than two points changes nothing.
    void loadDrawPath(const std::vector<engine::Vec2>& points);
    engine::DrawNode* getDrawNode() const { return _drawNode; }
    bool isTracking() const { return _trackedTouch != nullptr; }

protected:
    TouchDrawLayer() = default;
    using engine::Layer::init;

private:
    bool _isInside(const engine::Touch* touch) const;
    engine::Vec2 _inDrawSpace(const engine::Vec2& worldPoint) const;
    void _startPath(const engine::Vec2& first);
    void _drawEndDot(const engine::Vec2& at);

    std::vector<engine::Vec2> _drawPoints;
    engine::Color4F _lineColor;
    engine::DrawNode* _drawNode = nullptr;        // a child
    const engine::Touch* _trackedTouch = nullptr; // not owned; only compared
    TouchDrawLayerDelegate* _delegate = nullptr;  // not owned
};
