#pragma once

#include <string>

class InputTextPopup;

// Hears the text entry popup close with the text as it was last edited.
class InputTextPopupDelegate {
public:
    virtual ~InputTextPopupDelegate() = default;

    virtual void popupDidInputText(InputTextPopup* popup, const std::string& text) = 0;
};
