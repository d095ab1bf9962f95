#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <cstdint>

namespace engine {

class Texture2D;

// One corner of a triangle: a world position in design units, a colour that multiplies the texture (premultiplied
// alpha is not used: colour.a is the corner's opacity), and texture coordinates in 0..1 (ignored without a texture).
struct Vertex2D {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// The seam between the scene graph and the backend. Nodes draw by handing triangles in world design units; the
// backend maps design units to pixels and owns everything SDL.
class Renderer {
public:
    Renderer();
    Renderer(const Renderer& other);
    // Keeps this renderer's own place in the list of live renderers.
    Renderer& operator=(const Renderer&) { return *this; }
    virtual ~Renderer();

    // Starts a frame: clears to `clear` and fixes the map from world design units to target pixels (y down).
    virtual void beginFrame(const AffineTransform& designToPixels, const Color4B& clear) = 0;
    virtual void endFrame() = 0;

    // `texture` may be null for plain coloured triangles.
    virtual void drawTriangles(const Texture2D* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    // Restricts drawing to a world rectangle (design units), intersected with the clip already in force.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;

    // What drawing has cost since the frame began, and what the renderer holds, for tests and benchmarks.
    struct Stats {
        int batches = 0; // draws handed to the platform
        int triangles = 0;
        int uploadedTextures = 0; // textures made from Texture2Ds and kept
    };
    virtual Stats getStats() const { return {}; }

    // A dying texture tells every live renderer, so each can let go of what it made from the texture (and draw what
    // it still holds of it first).
    static void releaseTexture(uint64_t textureId);

protected:
    virtual void onTextureReleased(uint64_t textureId) { (void)textureId; }

private:
    // The live renderers, linked through themselves: plain pointers need no destruction at exit, so a texture that
    // dies late in the process still finds a valid (possibly empty) list.
    Renderer* _previousLive = nullptr;
    Renderer* _nextLive = nullptr;
};

} // namespace engine
