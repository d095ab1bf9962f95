#pragma once

class SelectDistancePopup;

// Hears the value of a distance or weight picker once, when it closes.
class SelectDistancePopupDelegate {
public:
    virtual ~SelectDistancePopupDelegate() = default;
    virtual void popupDidSelectDistance(SelectDistancePopup* popup, int value) = 0;
};
