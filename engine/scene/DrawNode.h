#pragma once

#include "engine/backend/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// Shapes drawn by code and kept until cleared, in the node's own space. Lines are quads of the current line width
// (design units) with round ends, so a path of short segments joins without gaps. Colours are multiplied by the
// node's displayed colour and opacity.
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 2.f);
    bool init() override;

    void setLineWidth(float width);
    float getLineWidth() const { return _lineWidth; }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line of width 2 * radius.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // `angle` in radians turns the first corner; the scales stretch the circle into an ellipse.
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A convex polygon, filled.
    void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
    void clear();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Shapes may lie anywhere in the node's space, whatever its content size.
    bool getDrawnRect(Rect& rect) const override;

protected:
    DrawNode() = default;

private:
    void _addFan(const Vec2& center, const Vec2* rim, unsigned int count, const Color4B& color);

    float _lineWidth = 2.f;
    std::vector<Vertex2D> _vertices; // node space
    std::vector<int> _indices;
    std::vector<Vertex2D> _worldVertices; // reused every frame
};

} // namespace engine
