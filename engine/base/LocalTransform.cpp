/*
 * Turns position, anchor, size, scale and rotation into a matrix to the parent and its inverse.
 * Each setter stores its value and marks both matrices stale; getFromParent obtains the forward
 * matrix through getToParent, so it never inverts a stale one. The const getters write the cached
 * matrices, so even concurrent reads need a lock outside.
 */
#include "engine/base/LocalTransform.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Exact for quarter turns, so a node turned by 90 or 180 degrees lands on whole coordinates.
void clockwiseSinCos(float degrees, float& sn, float& cs) {
    float turns = degrees / 90.f;
    // Infinity equals its own floor, so the finite test is what keeps it from the integer cast
    // below.
    if (turns == std::floor(turns) && std::isfinite(turns)) {
        static constexpr float kSin[] = {0.f, 1.f, 0.f, -1.f};
        static constexpr float kCos[] = {1.f, 0.f, -1.f, 0.f};
        // fmod keeps the sign: -90 degrees gives -1, moved to 3, so sine -1 and cosine 0. Reducing
        // before the cast keeps huge angles within int.
        int quarter = static_cast<int>(std::fmod(turns, 4.f));
        if (quarter < 0) quarter += 4;
        sn = kSin[quarter];
        cs = kCos[quarter];
        return;
    }
    float radians = degrees * std::numbers::pi_v<float> / 180.f;
    sn = std::sin(radians);
    cs = std::cos(radians);
}

} // namespace

void LocalTransform::setPosition(const Vec2& position) {
    _position = position;
    _changed();
}

void LocalTransform::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    _changed();
}

Vec2 LocalTransform::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void LocalTransform::setContentSize(const Size& size) {
    _contentSize = size;
    _changed();
}

void LocalTransform::setScaleX(float scaleX) {
    _scaleX = scaleX;
    _changed();
}

void LocalTransform::setScaleY(float scaleY) {
    _scaleY = scaleY;
    _changed();
}

void LocalTransform::setRotation(float degrees) {
    _rotation = degrees;
    _changed();
}

void LocalTransform::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    _changed();
}

const AffineTransform& LocalTransform::getToParent() const {
    if (!_toParentDirty) return _toParent;
    float sn, cs;
    clockwiseSinCos(_rotation, sn, cs);
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchor : _position;
    AffineTransform& t = _toParent;
    t.a = cs * _scaleX;
    t.b = -sn * _scaleX;
    t.c = sn * _scaleY;
    t.d = cs * _scaleY;
    // Chosen so that the anchor lands on origin. With a 10 x 10 size, anchor (0.5, 0.5), 90
    // degrees and position (100, 50), the translation is (95, 55), and the point (5, 5) maps to
    // (100, 50).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    _toParentDirty = false;
    return _toParent;
}

const AffineTransform& LocalTransform::getFromParent() const {
    if (!_fromParentDirty) return _fromParent;
    _fromParent = getToParent().inverse();
    _fromParentDirty = false;
    return _fromParent;
}

} // namespace engine
