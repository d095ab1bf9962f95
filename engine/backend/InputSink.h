#pragma once

#include "engine/base/KeyCode.h"

#include <cstdint>

namespace engine {

// Where the platform's input goes: fingers in frame pixels with y down (each finger one id), the app's keys, the
// wheel, and the window's comings and goings. The app's view takes it; the backend knows nothing more of the app.
class InputSink {
public:
    virtual ~InputSink() = default;

    virtual void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) = 0;
    virtual void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) = 0;
    virtual void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) = 0;
    // Every finger still down is cancelled (focus lost).
    virtual void cancelAllTouches() = 0;
    virtual void handleKeyPressed(KeyCode key) = 0;
    virtual void handleKeyReleased(KeyCode key) = 0;
    // x, y in frame pixels.
    virtual void handleMouseScroll(float x, float y, float scrollX, float scrollY, bool ctrl) = 0;
    // The app left the screen (minimised) or came back.
    virtual void handleEnterBackground() = 0;
    virtual void handleEnterForeground() = 0;
    // What the window showed may be lost; the next frame must be drawn.
    virtual void handleWindowExposed() = 0;
};

} // namespace engine
