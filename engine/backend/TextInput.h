#pragma once

#include <string>
#include <unordered_set>

union SDL_Event;

namespace engine {

class TextInputReceiver;

// The keyboard: at most one receiver holds it at a time. Attaching starts the platform's text input (where there is
// a window) and detaching stops it. The window's event loop hands every event to handleEvent first; headless runs
// and tests type through insertText, deleteBackward and pressKey.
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

    // True when the event was typing for the receiver and must go no further: text, the editing keys, and the
    // release of a key whose press closed the keyboard (so Escape does not also act as the back key).
    bool handleEvent(const SDL_Event& event);

private:
    TextInput() = default;
    void _startPlatformInput();
    void _stopPlatformInput();

    TextInputReceiver* _receiver = nullptr; // not owned
    bool _platformInputOn = false;
    std::unordered_set<int> _swallowedReleases;
};

} // namespace engine
