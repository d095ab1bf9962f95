#pragma once

namespace engine {

class TextField;

// Hears a text field take and lose the keyboard, each time after the change.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual void textFieldDidAttachWithIME(TextField* sender) = 0;
    virtual void textFieldDidDetachWithIME(TextField* sender) = 0;
};

} // namespace engine
