#pragma once

#include "engine/backend/Renderer.h"

// A renderer that draws nothing, for walks of the scene that only count or record; a fake that records one call
// overrides just that one.
class NullRenderer : public engine::Renderer {
public:
    void beginFrame(const engine::AffineTransform&, const engine::Color4B&) override {}
    void endFrame() override {}
    void drawTriangles(const engine::Texture2D*, const engine::Vertex2D*, int, const int*, int) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
};
