/*
 * Turns SDL's events into calls on an InputSink. Each pump drains the queue; an event is first
 * offered to the active text field and, if not taken there, is sorted by type into touches, keys,
 * wheel or window changes. The mouse acts as one more finger, and real fingers are mapped to small
 * reusable slots. This state outlives a pump, so a press in one frame pairs with its release in a
 * later one.
 */
#include "engine/backend/InputTranslator.h"

#include "engine/backend/InputSink.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/TextInput.h"

#include <SDL.h>

namespace engine {

namespace {

// Several SDL keys share one app key, such as Escape and the Android back button; KEY_NONE marks
// keys that the view is not told about.
KeyCode keyCodeOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::KEY_BACK;
    case SDLK_APPLICATION:
    case SDLK_MENU:
        return KeyCode::KEY_MENU;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::KEY_ENTER;
    case SDLK_BACKSPACE:
        return KeyCode::KEY_BACKSPACE;
    default:
        return KeyCode::KEY_NONE;
    }
}

void sendTouch(void (InputSink::*handler)(int, const intptr_t[], const float[], const float[]), InputSink& view,
               intptr_t id, float x, float y) {
    (view.*handler)(1, &id, &x, &y);
}

} // namespace

bool InputTranslator::pump(InputSink& view) {
    SDL_Event event;
    bool keepRunning = true;
    // handleEvent stands before the && so that it runs for events queued behind a quit too; the
    // false result still sticks.
    while (SDL_PollEvent(&event))
        keepRunning = handleEvent(event, view) && keepRunning;
    return keepRunning;
}

bool InputTranslator::handleEvent(const SDL_Event& event, InputSink& view) {
    // Typing into a text field goes no further (its Escape must not also act as the back key).
    if (_handleTyping(event)) return true;
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        // SDL can synthesise mouse events from touches. Skipping them keeps one finger from
        // arriving both as a finger and as the mouse.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown(view, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            mouseMoved(view, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseUp(view, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its amounts with the opposite sign, so they are turned back: 2
        // becomes -2.
        float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        wheel(view, sign * event.wheel.preciseX, sign * event.wheel.preciseY, (SDL_GetModState() & KMOD_CTRL) != 0);
        break;
    }
    case SDL_FINGERDOWN:
        fingerDown(view, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_FINGERMOTION:
        fingerMoved(view, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_FINGERUP:
        fingerUp(view, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = keyCodeOf(event.key.keysym.sym);
        // Auto-repeat is dropped, so holding a key gives the view one press.
        if (key == KeyCode::KEY_NONE || event.key.repeat) break;
        if (event.type == SDL_KEYDOWN) {
            view.handleKeyPressed(key);
        } else {
            view.handleKeyReleased(key);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // A button or finger released while another window has the focus may never be reported
        // here, so all touches end now.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll(view);
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) windowMinimized(view, true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) windowMinimized(view, false);
        // The window system may have lost what the window showed.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            view.handleWindowExposed();
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The frame on screen and the textures behind it may be gone: both are made again.
        _renderer.dropUploads();
        view.handleWindowExposed();
        break;
    default:
        break;
    }
    return true;
}

// True means the event was consumed and must not reach the view. Without an active text field only
// a remembered key release is consumed.
bool InputTranslator::_handleTyping(const SDL_Event& event) {
    TextInput* keyboard = TextInput::getInstance();
    switch (event.type) {
    case SDL_TEXTINPUT:
        if (!keyboard->isActive()) return false;
        keyboard->insertText(event.text.text);
        return true;
    // Text still being composed is kept from the view but not inserted; the finished text arrives
    // as SDL_TEXTINPUT.
    case SDL_TEXTEDITING:
        return keyboard->isActive();
    case SDL_KEYDOWN: {
        if (!keyboard->isActive()) return false;
        SDL_Keycode code = event.key.keysym.sym;
        if (code == SDLK_BACKSPACE) return keyboard->pressKey(TextInput::Key::BACKSPACE);
        if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
            // Noted before pressKey, as the field may no longer be active when the key comes up.
            // The SDL_KEYUP case therefore checks this set and not isActive(), and the view gets
            // no release for a press it never saw.
            _swallowedReleases.insert(code);
            return keyboard->pressKey(code == SDLK_RETURN || code == SDLK_KP_ENTER ? TextInput::Key::RETURN
                                                                                   : TextInput::Key::ESCAPE);
        }
        return false;
    }
    case SDL_KEYUP:
        return _swallowedReleases.erase(event.key.keysym.sym) > 0;
    default:
        return false;
    }
}

void InputTranslator::windowMinimized(InputSink& view, bool minimized) {
    // SDL also sends RESTORED for a window that was maximised, not minimised; only a real change
    // reaches the view, so background and foreground calls alternate.
    if (minimized == _minimized) return;
    _minimized = minimized;
    if (minimized) {
        view.handleEnterBackground();
    } else {
        view.handleEnterForeground();
    }
}

void InputTranslator::mouseDown(InputSink& view, float x, float y) {
    // The position is recorded even when the press is ignored, because wheel() reports its scroll
    // there.
    _mouse = Vec2(x, y);
    if (_mouseDown) return;
    _mouseDown = true;
    sendTouch(&InputSink::handleTouchesBegin, view, kMouseTouchId, x, y);
}

void InputTranslator::mouseMoved(InputSink& view, float x, float y) {
    _mouse = Vec2(x, y);
    // Without the button held, a move only updates the position; the view sees no hovering.
    if (_mouseDown) sendTouch(&InputSink::handleTouchesMove, view, kMouseTouchId, x, y);
}

void InputTranslator::mouseUp(InputSink& view, float x, float y) {
    _mouse = Vec2(x, y);
    // A release with no press on record, for instance after cancelAll, is dropped.
    if (!_mouseDown) return;
    _mouseDown = false;
    sendTouch(&InputSink::handleTouchesEnd, view, kMouseTouchId, x, y);
}

void InputTranslator::fingerDown(InputSink& view, int64_t fingerId, float fractionX, float fractionY) {
    // A second down for a finger already tracked would otherwise occupy another slot.
    if (_slotOf(fingerId) >= 0) return;
    for (int slot = 0; slot < kMaxFingers; ++slot) {
        if (_fingerDown[slot]) continue;
        _fingerDown[slot] = true;
        _fingerIds[slot] = fingerId;
        // The view's id is the slot plus one, not SDL's id: two fingers get 1 and 2, and once the
        // first lifts, the next one down gets 1 again. Fractions become pixels here: 0.5 on a
        // frame 800 wide is 400. When all slots are taken the finger is ignored, and its later
        // moves and release find no slot.
        sendTouch(&InputSink::handleTouchesBegin, view, slot + 1, fractionX * _frameSize.width,
                  fractionY * _frameSize.height);
        return;
    }
}

void InputTranslator::fingerMoved(InputSink& view, int64_t fingerId, float fractionX, float fractionY) {
    int slot = _slotOf(fingerId);
    if (slot < 0) return;
    sendTouch(&InputSink::handleTouchesMove, view, slot + 1, fractionX * _frameSize.width,
              fractionY * _frameSize.height);
}

void InputTranslator::fingerUp(InputSink& view, int64_t fingerId, float fractionX, float fractionY) {
    int slot = _slotOf(fingerId);
    if (slot < 0) return;
    // Freed before the view is told; `slot` still holds the number needed for the id.
    _fingerDown[slot] = false;
    sendTouch(&InputSink::handleTouchesEnd, view, slot + 1, fractionX * _frameSize.width,
              fractionY * _frameSize.height);
}

void InputTranslator::wheel(InputSink& view, float scrollX, float scrollY, bool ctrl) {
    view.handleMouseScroll(_mouse.x, _mouse.y, scrollX, scrollY, ctrl);
}

void InputTranslator::cancelAll(InputSink& view) {
    // Cleared before the call, so later moves and releases of these touches are ignored until a
    // new press.
    _mouseDown = false;
    _fingerDown.fill(false);
    view.cancelAllTouches();
}

int InputTranslator::_slotOf(int64_t fingerId) const {
    for (int slot = 0; slot < kMaxFingers; ++slot) {
        // A free slot keeps its old id, so the down flag must be checked as well.
        if (_fingerDown[slot] && _fingerIds[slot] == fingerId) return slot;
    }
    return -1;
}

} // namespace engine
