#pragma once

class SelectHeadLEDPopup;

// Hears the two head light states once, when the head light picker closes.
class SelectHeadLEDPopupDelegate {
public:
    virtual ~SelectHeadLEDPopupDelegate() = default;
    virtual void popupDidPickLightStatus(SelectHeadLEDPopup* popup, int leftStatus, int rightStatus) = 0;
};
