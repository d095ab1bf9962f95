#pragma once

class SelectRotationPopup;

// Hears the rotation picker's angle (degrees, signed) once, when it closes.
class SelectRotationPopupDelegate {
public:
    virtual ~SelectRotationPopupDelegate() = default;
    virtual void popupDidSelectRotation(SelectRotationPopup* popup, int value) = 0;
};
