#pragma once

#include "engine/backend/Image.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

#include <memory>
#include <string>

namespace engine {
class Display;
class Renderer;
} // namespace engine

// An offscreen frame for tests. Each render makes it the director's renderer, draws the running scene into it and
// reads the pixels back; it stops being the renderer when it dies. Unless given a size, it takes the frame size of
// the director's view at the first render (so it can be a fixture member made before the view).
class HeadlessRenderer {
public:
    HeadlessRenderer();
    explicit HeadlessRenderer(const engine::Size& framePixels);
    ~HeadlessRenderer();

    // Draws the running scene (without ticking anything) and returns the frame.
    engine::Image render();
    // The renderer of the last render (or of the first, if none has happened yet).
    engine::Renderer& getRenderer();

    // The frame pixel under a design point (y up), read from `frame`.
    static engine::Color4B pixelAt(const engine::Image& frame, const engine::Vec2& designPoint);
    // Pixels whose alpha or colour differs from `background` inside / outside a design rectangle.
    static int countInk(const engine::Image& frame, const engine::Rect& designRect, const engine::Color4B& background);
    static int countInkOutside(const engine::Image& frame, const engine::Rect& designRect,
                               const engine::Color4B& background);
    // Keeps a frame for a person to look at: <build>/test-frames/<name>.png.
    static void keep(const engine::Image& frame, const std::string& name);

private:
    void _open(const engine::Size& framePixels);

    std::unique_ptr<engine::Display> _display;
};
