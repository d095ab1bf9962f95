#pragma once

#include <string>

namespace engine {

class TextInputReceiver;

// The keyboard: at most one receiver holds it at a time. Attaching starts the platform's text input (where there is
// a window) and detaching stops it. The window's input translator types through these calls as headless runs and
// tests do.
class TextInput {
public:
    enum class Key { BACKSPACE, RETURN, ESCAPE };

    static TextInput* getInstance();

    // A receiver that holds the keyboard already is told to let go first. Not owned: a receiver detaches before it
    // dies.
    void attach(TextInputReceiver* receiver);
    // Only the receiver holding the keyboard can detach it; nothing is told.
    void detach(TextInputReceiver* receiver);
    TextInputReceiver* getReceiver() const { return _receiver; }
    bool isActive() const { return _receiver != nullptr; }

    // Text up to a line break goes to the receiver; a line break closes the keyboard as Return does.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // Backspace deletes; Return and Escape close the keyboard. False when no receiver holds the keyboard.
    bool pressKey(Key key);
    // Tells the receiver the keyboard is gone.
    void closeKeyboard();

private:
    TextInput() = default;
    void _startPlatformInput();
    void _stopPlatformInput();

    TextInputReceiver* _receiver = nullptr; // not owned
    bool _platformInputOn = false;
};

} // namespace engine
