#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <array>
#include <cstdint>
#include <unordered_set>

union SDL_Event;

namespace engine {

class InputSink;
class SdlRenderer;

// Turns desktop input into the view's phone-like input, in frame pixels with y down: the left mouse button is one
// finger, each touch-screen finger its own finger (with small stable ids), Escape and the system back key are the
// back key, the Application and Menu keys the menu key, the wheel scrolls (ctrl + wheel zooms), and minimising the
// window sends the app to the background. A graphics driver's reset lets the renderer's uploads go and redraws.
class InputTranslator {
public:
    // The mouse's finger id; screen fingers count from 1.
    static constexpr intptr_t kMouseTouchId = 0;
    static constexpr int kMaxFingers = 10;

    // `renderer` draws the frames this input goes with; not owned.
    InputTranslator(const Size& framePixels, SdlRenderer& renderer) : _frameSize(framePixels), _renderer(renderer) {}

    // Drains SDL's event queue into the view; false when a quit was asked for.
    bool pump(InputSink& view);
    // One event (typing for an attached text field goes to the keyboard instead); false when it asks to quit.
    bool handleEvent(const SDL_Event& event, InputSink& view);

    void mouseDown(InputSink& view, float x, float y);
    void mouseMoved(InputSink& view, float x, float y);
    void mouseUp(InputSink& view, float x, float y);
    // Screen fingers arrive as fractions of the frame (0..1).
    void fingerDown(InputSink& view, int64_t fingerId, float fractionX, float fractionY);
    void fingerMoved(InputSink& view, int64_t fingerId, float fractionX, float fractionY);
    void fingerUp(InputSink& view, int64_t fingerId, float fractionX, float fractionY);
    void wheel(InputSink& view, float scrollX, float scrollY, bool ctrl);
    // Focus lost: every finger down is cancelled.
    void cancelAll(InputSink& view);
    // A desktop window's nearest thing to a phone app leaving the screen: minimised is the background, restored the
    // foreground. Each change reaches the application object once.
    void windowMinimized(InputSink& view, bool minimized);

private:
    // True when the event was typing for the text field holding the keyboard and must go no further: text, the
    // editing keys, and the release of a key whose press closed the keyboard (so Escape does not also act as the
    // back key).
    bool _handleTyping(const SDL_Event& event);
    // Slot of a finger that is down, or -1.
    int _slotOf(int64_t fingerId) const;

    Size _frameSize;
    SdlRenderer& _renderer;
    bool _mouseDown = false;
    Vec2 _mouse;
    std::array<int64_t, kMaxFingers> _fingerIds{};
    std::array<bool, kMaxFingers> _fingerDown{};
    bool _minimized = false;
    std::unordered_set<int> _swallowedReleases; // SDL key codes
};

} // namespace engine
