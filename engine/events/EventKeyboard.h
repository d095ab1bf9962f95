#pragma once

#include "engine/events/Event.h"

namespace engine {

// The keys the app handles: the phone's back and menu keys (the desktop maps Escape and the Menu key onto them).
class EventKeyboard : public Event {
public:
    enum class KeyCode { KEY_NONE, KEY_BACK, KEY_MENU, KEY_ENTER, KEY_BACKSPACE };

    EventKeyboard(KeyCode keyCode, bool isPressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

} // namespace engine
