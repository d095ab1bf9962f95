#pragma once

class NumPadPopup;

// Hears the number pad's number once, when it closes.
class NumPadPopupDelegate {
public:
    virtual ~NumPadPopupDelegate() = default;
    virtual void popupDidEnterNumber(NumPadPopup* popup, int value) = 0;
};
