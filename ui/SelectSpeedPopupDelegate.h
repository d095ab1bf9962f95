#pragma once

class SelectSpeedPopup;

// Hears the speed picker's value once, when it closes.
class SelectSpeedPopupDelegate {
public:
    virtual ~SelectSpeedPopupDelegate() = default;
    virtual void popupDidSelectSpeed(SelectSpeedPopup* popup, int value) = 0;
};
