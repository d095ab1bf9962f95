#pragma once

#include <string>

namespace engine {

// Whoever holds the keyboard: gets what is typed and hears when the keyboard is taken away.
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;

    // Typed text, UTF-8, without line breaks.
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The platform closed the keyboard (Return, Escape) or another receiver took it; the receiver should let go
    // through TextInput::detach.
    virtual void keyboardWasClosed() = 0;
};

} // namespace engine
