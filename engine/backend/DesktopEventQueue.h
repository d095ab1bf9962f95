#pragma once

#include <cstdint>

namespace engine {

// Puts events on the desktop's event queue as the window system and the graphics driver deliver them, so tests can
// follow input the whole way from the platform through a display's pumpEvents to the view. A display must exist
// (it starts the queue); the next pumpEvents of any display hands the events over. Positions are frame pixels with
// y down; screen fingers are fractions of the frame.
class DesktopEventQueue {
public:
    enum class Phase { DOWN, MOVE, UP };
    enum class WindowChange { MINIMIZED, RESTORED, FOCUS_LOST, EXPOSED };
    enum class RenderReset { TARGETS, DEVICE };

    // The left button for DOWN and UP.
    static void postMouse(Phase phase, float x, float y);
    static void postFinger(Phase phase, int64_t fingerId, float fractionX, float fractionY);
    // With `ctrl`, the control key is held from now until a wheel without it.
    static void postWheel(float scrollX, float scrollY, bool ctrl);
    static void postWindowChange(WindowChange change);
    // The driver lost the render targets' contents, or the whole device and every texture on it.
    static void postRenderReset(RenderReset reset);
};

} // namespace engine
