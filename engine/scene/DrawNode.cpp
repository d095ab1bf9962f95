/*
 * Turns each shape into triangles when it is added, appending vertices and indices in node space
 * that stay until clear. Circles, dots, rectangles and polygons each become one fan through
 * _addFan, while a line is a quad plus a fan at each end. Each frame, draw moves and tints the
 * vertices into a scratch array and passes it on with the same indices. getDrawnRect takes the
 * bounds from those kept vertices.
 */
#include "engine/scene/DrawNode.h"

#include "engine/base/InitOrDelete.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr unsigned int kCapSegments = 8;
constexpr unsigned int kDotSegments = 24;
// Bounds what one circle can append: 4096 segments make 4098 vertices and 12288 indices.
constexpr unsigned int kMaxCircleSegments = 4096;

} // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    return initOrDelete(new DrawNode(), [&](DrawNode* node) {
        if (!node->init()) return false;
        node->setLineWidth(defaultLineWidth);
        return true;
    });
}

bool DrawNode::init() {
    return Node::init();
}

void DrawNode::setLineWidth(float width) {
    // A NaN or infinite width becomes 0, and drawLine then adds nothing.
    _lineWidth = std::isfinite(width) ? std::max(0.f, width) : 0.f;
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, _lineWidth * 0.5f, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0.f)) return;
    Vec2 along = to - from;
    Vec2 direction = along.lengthSquared() > 0.f ? along.getNormalized() : Vec2(1.f, 0.f);
    Vec2 normal(-direction.y * radius, direction.x * radius);
    Color4B c(color);
    int base = static_cast<int>(_vertices.size());
    for (const Vec2& p : {from + normal, from - normal, to + normal, to - normal})
        _vertices.push_back({p, c, {}});
    // The corners come in the order from+normal, from-normal, to+normal, to-normal; the two
    // triangles share the edge between the second and third.
    for (int index : {0, 1, 2, 2, 1, 3})
        _indices.push_back(base + index);
    _extentChanged();
    // Half discs at both ends, facing away from the line.
    Vec2 rim[kCapSegments + 1];
    for (int end = 0; end < 2; ++end) {
        const Vec2& center = end == 0 ? to : from;
        // Each cap sweeps half a turn from this angle. For a line along +x the normal points at 90
        // degrees: the cap at `to` runs from -90 to 90, through the right, and the one at `from`
        // from 90 to 270, through the left.
        float start = std::atan2(normal.y, normal.x) + (end == 0 ? -std::numbers::pi_v<float> : 0.f);
        for (unsigned int i = 0; i <= kCapSegments; ++i) {
            float a = start + std::numbers::pi_v<float> * static_cast<float>(i) / kCapSegments;
            rim[i] = center + Vec2(std::cos(a), std::sin(a)) * radius;
        }
        _addFan(center, rim, kCapSegments + 1, c);
    }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, 0.f, kDotSegments, 1.f, 1.f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
    if (!(radius > 0.f) || segments < 3) return;
    segments = std::min(segments, kMaxCircleSegments);
    // One point more than the segments: the last repeats the first, a full turn later, and closes
    // the fan.
    std::vector<Vec2> rim(segments + 1);
    for (unsigned int i = 0; i <= segments; ++i) {
        float a = angle + 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        rim[i] = center + Vec2(std::cos(a) * radius * scaleX, std::sin(a) * radius * scaleY);
    }
    _addFan(center, rim.data(), segments + 1, Color4B(color));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1.f, 1.f, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
    if (!points || count < 3) return;
    // The first point serves as the fan's centre, so four corners give the triangles 0-1-2 and
    // 0-2-3. This fills the outline properly only when it is convex.
    _addFan(points[0], points + 1, count - 1, Color4B(color));
}

void DrawNode::clear() {
    _vertices.clear();
    _indices.clear();
    _extentChanged();
}

void DrawNode::_addFan(const Vec2& center, const Vec2* rim, unsigned int count, const Color4B& color) {
    if (count < 2) return;
    _extentChanged();
    int base = static_cast<int>(_vertices.size());
    _vertices.push_back({center, color, {}});
    for (unsigned int i = 0; i < count; ++i)
        _vertices.push_back({rim[i], color, {}});
    // Indices count from `base`, the centre's place in the shared array; `count` rim points give
    // count - 1 triangles.
    for (unsigned int i = 0; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + 1 + static_cast<int>(i));
        _indices.push_back(base + 2 + static_cast<int>(i));
    }
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_indices.empty() || _displayedOpacity == 0) return;
    _worldVertices.resize(_vertices.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        const Vertex2D& v = _vertices[i];
        // The kept colours stay untinted, so a later change of the node's colour needs no
        // redrawing. Division truncates: 200 * 128 / 255 gives 100.
        Color4B c(static_cast<uint8_t>(v.color.r * _displayedColor.r / 255),
                  static_cast<uint8_t>(v.color.g * _displayedColor.g / 255),
                  static_cast<uint8_t>(v.color.b * _displayedColor.b / 255),
                  static_cast<uint8_t>(v.color.a * _displayedOpacity / 255));
        _worldVertices[i] = {nodeToWorld.apply(v.position), c, v.texCoord};
    }
    renderer.drawTriangles(nullptr, _worldVertices.data(), static_cast<int>(_worldVertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
}

bool DrawNode::getDrawnRect(Rect& rect) const {
    // With no shapes, `rect` is left as the caller passed it.
    if (_vertices.empty()) return false;
    Vec2 low = _vertices.front().position, high = low;
    for (const Vertex2D& vertex : _vertices) {
        low = Vec2(std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y));
        high = Vec2(std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y));
    }
    rect = Rect(low, Size(high.x - low.x, high.y - low.y));
    return true;
}

} // namespace engine
