#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace engine {

class Renderer;
class Texture2D;

// The rectangle every sprite, label and colour layer draws.
class Quad {
public:
    // Draws `local` (node space, y up) mapped by `nodeToWorld`. `uv` is the texture region in 0..1 with its origin
    // at the top-left of the picture; a negative width or height mirrors it. `texture` may be null.
    static void draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& local,
                     const Texture2D* texture, const Rect& uv, const Color4B& color);
};

} // namespace engine
