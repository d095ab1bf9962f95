#pragma once

#include "ui/GeneralSelectableItem.h"

class GeneralSelectPopup;

// Hears the list picker's choice once, when it closes.
class GeneralSelectPopupDelegate {
public:
    virtual ~GeneralSelectPopupDelegate() = default;
    virtual void popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) = 0;
};
