/*
 * Turns a rectangle into four transformed corners and two triangles, and passes them to the
 * renderer in one call.
 */
#include "engine/backend/Quad.h"

#include "engine/backend/Renderer.h"

namespace engine {

void Quad::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& local, const Texture2D* texture,
                const Rect& uv, const Color4B& color) {
    static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
    float u0 = uv.getMinX(), u1 = uv.getMaxX(), vTop = uv.getMinY(), vBottom = uv.getMaxY();
    // Node space has y up but texture v runs down, so the corners at the lower y take vBottom;
    // otherwise pictures would appear upside down.
    Vertex2D vertices[4] = {
        {nodeToWorld.apply(Vec2(local.getMinX(), local.getMinY())), color, Vec2(u0, vBottom)},
        {nodeToWorld.apply(Vec2(local.getMaxX(), local.getMinY())), color, Vec2(u1, vBottom)},
        {nodeToWorld.apply(Vec2(local.getMinX(), local.getMaxY())), color, Vec2(u0, vTop)},
        {nodeToWorld.apply(Vec2(local.getMaxX(), local.getMaxY())), color, Vec2(u1, vTop)},
    };
    renderer.drawTriangles(texture, vertices, 4, kIndices, 6);
}

} // namespace engine
