#pragma once

#include "engine/backend/Image.h"
#include "engine/base/Size.h"

namespace engine {

class InputSink;
class Renderer;

// Where frames go: a window on the desktop or an offscreen surface. The frame size is the host's choice in pixels.
class Display {
public:
    virtual ~Display() = default;

    virtual Renderer& getRenderer() = 0;
    virtual Size getFrameSize() const = 0;
    // Hands pending input to the view; false once the user has asked to quit.
    virtual bool pumpEvents(InputSink& view) = 0;
    // The frame drawn since the last present, read back (call it before present).
    virtual Image captureFrame() = 0;
    virtual void present() = 0;
};

} // namespace engine
