/*
 * Draws a sprite's picture clipped to a pie slice, as a fan of triangles rebuilt on each draw. The
 * timer holds the sprite as a child marked to be drawn by its parent, and draw reads the sprite's
 * texture, size, tint and transform afresh. The setters store values already forced into range, so
 * draw needs no checks on them. draw walks the box's edge from 12 o'clock to the sweep's end, with
 * exitPoint giving both ends, and fans from the midpoint.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/backend/Renderer.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Where a ray from `origin` inside the box (0, 0, size) leaves it. The point is kept on the box: a rounding error
// past its edge would ask for texture coordinates outside the picture, and the renderer drops such a batch whole,
// with every other picture of the same texture in it.
Vec2 exitPoint(const Vec2& origin, const Vec2& direction, const Size& size) {
    constexpr float kFar = std::numeric_limits<float>::max();
    // A ray parallel to an axis never meets that axis's sides: kFar avoids dividing by zero and
    // leaves the choice to the other axis.
    float tx = direction.x > 0.f   ? (size.width - origin.x) / direction.x
               : direction.x < 0.f ? -origin.x / direction.x
                                   : kFar;
    float ty = direction.y > 0.f   ? (size.height - origin.y) / direction.y
               : direction.y < 0.f ? -origin.y / direction.y
                                   : kFar;
    // The nearer side is the one the ray leaves by. In a 100x50 box, from (50, 25) along (1, 0),
    // tx is 50 and ty is kFar, giving (100, 25).
    float t = std::min(tx, ty);
    if (t == kFar) return origin;
    const Vec2 exit = origin + direction * std::max(0.f, t);
    return Vec2(std::clamp(exit.x, 0.f, size.width), std::clamp(exit.y, 0.f, size.height));
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return initOrDelete(new ProgressTimer(), [&](ProgressTimer* timer) { return timer->initWithSprite(sprite); });
}

ProgressTimer::ProgressTimer() {
    Node::setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    // Refusing before retain leaves _sprite null, so the destructor has nothing to release.
    if (!sprite || sprite->getParent() || !Node::init()) return false;
    sprite->retain();
    _sprite = sprite;
    const Size& size = sprite->getContentSize();
    setContentSize(size);
    _setDrawnByParent(sprite);
    // Puts the sprite's lower-left corner on the timer's origin whatever its anchor: a 100x50
    // sprite anchored at (0.5, 0.5) goes to (50, 25).
    sprite->setPosition(size.width * sprite->getAnchorPoint().x, size.height * sprite->getAnchorPoint().y);
    addChild(sprite);
    return true;
}

bool ProgressTimer::getDrawnRect(Rect& rect) const {
    rect = _sprite ? _sprite->getBoundingBox().normalized() : Rect::ZERO;
    return _sprite != nullptr;
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN is tested first because clamp would pass it through.
    _percentage = std::isnan(percentage) ? 0.f : std::clamp(percentage, 0.f, 100.f);
    _shownChanged();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    // Infinities go to the middle too, not to an edge.
    auto unit = [](float f) { return std::isfinite(f) ? std::clamp(f, 0.f, 1.f) : 0.5f; };
    _midpoint = Vec2(unit(midpoint.x), unit(midpoint.y));
    _shownChanged();
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& timerToWorld) {
    if (!_sprite || !_sprite->isVisible() || !_sprite->getTexture() || _percentage <= 0.f) return;
    const uint8_t opacity = static_cast<uint8_t>(_displayedOpacity * _sprite->getOpacity() / 255);
    if (opacity == 0) return;
    // The sweep is laid over the sprite where it lies, at its own size.
    const AffineTransform nodeToWorld = timerToWorld.concat(_sprite->getNodeToParentTransform());
    const Size size = _sprite->getContentSize();
    // vertexAt divides by both sides.
    if (size.width <= 0.f || size.height <= 0.f) return;
    float side = _reverseDirection ? -1.f : 1.f;
    float sweep = _percentage / 100.f * kTwoPi;
    Vec2 center(_midpoint.x * size.width, _midpoint.y * size.height);
    // Sine for x and cosine for y make angle 0 point up and grow clockwise; side mirrors x for the
    // reverse sweep.
    auto directionAt = [&](float angle) { return Vec2(side * std::sin(angle), std::cos(angle)); };

    // The outline, in sweep order: where 12 o'clock leaves the box, the corners passed, where the sweep ends.
    Vec2 outline[6];
    int count = 0;
    outline[count++] = exitPoint(center, directionAt(0.f), size);
    struct Corner {
        Vec2 point;
        float angle;
    } corners[4];
    Vec2 cornerPoints[4] = {Vec2(0.f, 0.f), Vec2(size.width, 0.f), Vec2(0.f, size.height),
                            Vec2(size.width, size.height)};
    for (int i = 0; i < 4; ++i) {
        Vec2 v = cornerPoints[i] - center;
        // Swapped arguments match directionAt. Around the middle of a square, the top right corner
        // gets pi/4 and the top left -pi/4, moved to 7pi/4 so that sorting follows the sweep.
        float angle = std::atan2(side * v.x, v.y);
        corners[i] = {cornerPoints[i], angle < 0.f ? angle + kTwoPi : angle};
    }
    std::sort(corners, corners + 4, [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (const Corner& corner : corners) {
        // Corners exactly on the first or last ray are left out, since exitPoint yields them
        // already. At 25 percent of a centred square only the top right corner passes, so three
        // points make two triangles.
        if (corner.angle > 0.f && corner.angle < sweep) outline[count++] = corner.point;
    }
    outline[count++] = exitPoint(center, directionAt(sweep), size);

    Rect uv = _sprite->getTextureCoordinates();
    Color3B tint = _sprite->getColor();
    Color4B color(static_cast<uint8_t>(_displayedColor.r * tint.r / 255),
                  static_cast<uint8_t>(_displayedColor.g * tint.g / 255),
                  static_cast<uint8_t>(_displayedColor.b * tint.b / 255), opacity);
    auto vertexAt = [&](const Vec2& p) {
        // Texture y runs down while node y runs up, so the box's top edge takes the smallest v.
        Vec2 texCoord(uv.getMinX() + p.x / size.width * uv.size.width,
                      uv.getMinY() + (1.f - p.y / size.height) * uv.size.height);
        return Vertex2D{nodeToWorld.apply(p), color, texCoord};
    };
    // Room for the centre, two ray ends and four corners; six outline points make five triangles,
    // hence 15 indices.
    Vertex2D vertices[7];
    int indices[15];
    vertices[0] = vertexAt(center);
    for (int i = 0; i < count; ++i)
        vertices[i + 1] = vertexAt(outline[i]);
    int indexCount = 0;
    for (int i = 0; i + 1 < count; ++i) {
        indices[indexCount++] = 0;
        indices[indexCount++] = i + 1;
        indices[indexCount++] = i + 2;
    }
    renderer.drawTriangles(_sprite->getTexture(), vertices, count + 1, indices, indexCount);
}

} // namespace engine
