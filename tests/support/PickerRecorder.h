#pragma once

#include "ui/GeneralSelectPopupDelegate.h"
#include "ui/NumPadPopupDelegate.h"
#include "ui/SelectDistancePopupDelegate.h"
#include "ui/SelectRotationPopupDelegate.h"
#include "ui/SelectSpeedPopupDelegate.h"

#include <vector>

// Stands in for the blocks that open the pickers: it is every picker's delegate and keeps each report in order.
class PickerRecorder : public GeneralSelectPopupDelegate,
                       public SelectDistancePopupDelegate,
                       public SelectRotationPopupDelegate,
                       public SelectSpeedPopupDelegate,
                       public NumPadPopupDelegate {
public:
    void popupDidSelect(GeneralSelectPopup*, GeneralSelectableItem item) override { items.push_back(item); }
    void popupDidSelectDistance(SelectDistancePopup*, int value) override { values.push_back(value); }
    void popupDidSelectRotation(SelectRotationPopup*, int value) override { values.push_back(value); }
    void popupDidSelectSpeed(SelectSpeedPopup*, int value) override { values.push_back(value); }
    void popupDidEnterNumber(NumPadPopup*, int value) override { values.push_back(value); }

    std::vector<GeneralSelectableItem> items;
    // The numbers the number-valued pickers reported.
    std::vector<int> values;
};
