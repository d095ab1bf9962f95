#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// Where a node sits in its parent's space: parent point = position + R * S * (p - anchor), with the anchor given as
// a share of the content size and R clockwise in degrees. A node that ignores its anchor for position keeps its
// lower-left corner at the position, and still turns and scales about the anchor. The two matrices are worked out
// on the first ask after a change and kept, so the walks that ask every frame (drawing, hit tests, conversions of
// every touch) pay for sines and cosines only when something moved.
class LocalTransform {
public:
    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    const Size& getContentSize() const { return _contentSize; }
    void setContentSize(const Size& size);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getRotation() const { return _rotation; }
    void setRotation(float degrees);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    // Maps the node's own space into its parent's.
    const AffineTransform& getToParent() const;
    const AffineTransform& getFromParent() const;

private:
    void _changed() {
        _toParentDirty = true;
        _fromParentDirty = true;
    }

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    bool _ignoreAnchorPointForPosition = false;

    mutable AffineTransform _toParent;
    mutable AffineTransform _fromParent;
    mutable bool _toParentDirty = false;
    mutable bool _fromParentDirty = false;
};

} // namespace engine
