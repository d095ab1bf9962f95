#pragma once

class NoToboConnectedPopup;

// Told when the user asks the no-robot notice to connect a robot; the notice then closes itself.
class NoToboConnectedPopupDelegate {
public:
    virtual ~NoToboConnectedPopupDelegate() = default;
    virtual void popupDidPressConnect(NoToboConnectedPopup* popup) = 0;
};
