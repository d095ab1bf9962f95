/*
 * Builds SDL events by hand and puts them on SDL's own queue, where InputTranslator::pump later
 * polls them like real input. Each function fills a zeroed event with the fields the translator
 * reads, then passes it to a shared helper that stamps the time and logs a failure.
 */
#include "engine/backend/DesktopEventQueue.h"

#include "engine/base/Log.h"

#include <SDL.h>

namespace engine {

namespace {

void push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    // SDL returns 0 when an event filter drops the event; that passes quietly, and only a negative
    // result is logged.
    if (SDL_PushEvent(&event) < 0) Log::printf(LogPriority::Warn, "Input", "event not queued: %s", SDL_GetError());
}

} // namespace

void DesktopEventQueue::postMouse(Phase phase, float x, float y) {
    // Zeroing leaves `which` at 0, not SDL_TOUCH_MOUSEID, so the translator does not discard the
    // event as an echo of a finger.
    SDL_Event event{};
    if (phase == Phase::MOVE) {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<int>(x);
        event.motion.y = static_cast<int>(y);
    } else {
        event.type = phase == Phase::DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = phase == Phase::DOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<int>(x);
        event.button.y = static_cast<int>(y);
    }
    push(event);
}

void DesktopEventQueue::postFinger(Phase phase, int64_t fingerId, float fractionX, float fractionY) {
    SDL_Event event{};
    event.type = phase == Phase::DOWN ? SDL_FINGERDOWN : phase == Phase::MOVE ? SDL_FINGERMOTION : SDL_FINGERUP;
    event.tfinger.fingerId = fingerId;
    event.tfinger.x = fractionX;
    event.tfinger.y = fractionY;
    push(event);
}

void DesktopEventQueue::postWheel(float scrollX, float scrollY, bool ctrl) {
    // Wheel events carry no modifiers; the translator asks SDL_GetModState while handling them.
    // Two wheels posted before one pump both see the later `ctrl`, so pump between them when they
    // differ.
    SDL_SetModState(ctrl ? KMOD_LCTRL : KMOD_NONE);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.preciseX = scrollX;
    event.wheel.preciseY = scrollY;
    push(event);
}

void DesktopEventQueue::postWindowChange(WindowChange change) {
    // In the order of WindowChange.
    constexpr SDL_WindowEventID kEvents[] = {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                                             SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_EXPOSED};
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(kEvents[static_cast<int>(change)]);
    push(event);
}

void DesktopEventQueue::postRenderReset(RenderReset reset) {
    SDL_Event event{};
    event.type = reset == RenderReset::DEVICE ? SDL_RENDER_DEVICE_RESET : SDL_RENDER_TARGETS_RESET;
    push(event);
}

} // namespace engine
