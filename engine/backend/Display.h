#pragma once

#include "engine/backend/Image.h"
#include "engine/base/Size.h"

#include <memory>
#include <string>

namespace engine {

class InputSink;
class Renderer;

// Where frames go: a window on the desktop or an offscreen surface. The frame size is the host's choice in pixels.
class Display {
public:
    // A desktop window showing the frame. Drawing stays in frame pixels; when the frame is larger than the screen
    // the window is shown smaller and both the picture and the pointer positions are scaled. Null (and logged) when
    // no window can be opened (no display, no video driver).
    static std::unique_ptr<Display> createWindow(const std::string& title, int width, int height);
    // Frames drawn by a software renderer into memory: no window, no GPU, identical pixels on every machine, and
    // any frame can be read back or saved. Only the desktop's event queue runs. Null (and logged) when the frame
    // cannot be made.
    static std::unique_ptr<Display> createHeadless(int width, int height);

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
