#pragma once

#include "ui/GeneralSelectPopupDelegate.h"

#include <vector>

// Stands in for the blocks that open the pickers: it is every picker's delegate and keeps each report in order.
class PickerRecorder : public GeneralSelectPopupDelegate {
public:
    void popupDidSelect(GeneralSelectPopup*, GeneralSelectableItem item) override { items.push_back(item); }

    std::vector<GeneralSelectableItem> items;
};
