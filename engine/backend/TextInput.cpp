/*
 * Routes typed text and keys to the one receiver that holds the keyboard, and switches SDL's text
 * input on and off as receivers attach and detach. A line break, Return and Escape all end in
 * closeKeyboard, which notifies the receiver first and then detaches it.
 */
#include "engine/backend/TextInput.h"

#include "engine/backend/TextInputReceiver.h"

#include <SDL.h>

namespace engine {

TextInput* TextInput::getInstance() {
    static TextInput instance;
    return &instance;
}

void TextInput::attach(TextInputReceiver* receiver) {
    if (!receiver || receiver == _receiver) return;
    // The previous holder lets go (and may stop the platform input) before the new one takes over.
    if (_receiver) _receiver->keyboardWasClosed();
    _receiver = receiver;
    _startPlatformInput();
}

void TextInput::detach(TextInputReceiver* receiver) {
    if (!receiver || receiver != _receiver) return;
    _receiver = nullptr;
    _stopPlatformInput();
}

void TextInput::insertText(const std::string& utf8) {
    if (!_receiver) return;
    // Whatever follows the first break is dropped: "ab\ncd" inserts "ab" and closes the keyboard.
    std::size_t lineBreak = utf8.find_first_of("\r\n");
    std::string line = utf8.substr(0, lineBreak);
    if (!line.empty()) _receiver->insertText(line);
    if (lineBreak != std::string::npos) closeKeyboard();
}

void TextInput::deleteBackward() {
    if (_receiver) _receiver->deleteBackward();
}

bool TextInput::pressKey(Key key) {
    if (!_receiver) return false;
    switch (key) {
    case Key::BACKSPACE:
        deleteBackward();
        break;
    case Key::RETURN:
    case Key::ESCAPE:
        closeKeyboard();
        break;
    }
    return true;
}

void TextInput::closeKeyboard() {
    // The copy is needed because the callback may detach the receiver or attach another one. The
    // detach below then finds a different holder and leaves it alone.
    TextInputReceiver* receiver = _receiver;
    if (!receiver) return;
    receiver->keyboardWasClosed();
    // A receiver that did not let go loses the keyboard all the same.
    detach(receiver);
}

void TextInput::_startPlatformInput() {
    // The flag keeps SDL's start and stop calls paired.
    if (_platformInputOn || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_StartTextInput();
    _platformInputOn = true;
}

void TextInput::_stopPlatformInput() {
    if (!_platformInputOn) return;
    SDL_StopTextInput();
    _platformInputOn = false;
}

} // namespace engine
