/*
 * Collects what pickers report to their delegate, sorted by kind of value into public vectors that
 * tests read directly. A report appends one entry, so a vector's size is the number of reports of
 * that kind and its last entry is the latest. The sending popup is ignored, and the order between
 * reports of different kinds is not kept. Nothing here empties the vectors, so a test that checks
 * a later step has to clear them or count on from the earlier entries.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "ui/DrawPathPopupDelegate.h"
#include "ui/GeneralSelectPopupDelegate.h"
#include "ui/NumPadPopupDelegate.h"
#include "ui/SelectDistancePopupDelegate.h"
#include "ui/SelectHeadLEDPopupDelegate.h"
#include "ui/SelectLEDColorPopupDelegate.h"
#include "ui/SelectRotationPopupDelegate.h"
#include "ui/SelectSoundPopupDelegate.h"
#include "ui/SelectSpeedPopupDelegate.h"

#include <utility>
#include <vector>

// Stands in for the blocks that open the pickers: it is every picker's delegate and keeps each report in order.
class PickerRecorder : public GeneralSelectPopupDelegate,
                       public SelectDistancePopupDelegate,
                       public SelectRotationPopupDelegate,
                       public SelectSpeedPopupDelegate,
                       public NumPadPopupDelegate,
                       public SelectLEDColorPopupDelegate,
                       public SelectHeadLEDPopupDelegate,
                       public DrawPathPopupDelegate,
                       public SelectSoundPopupDelegate {
public:
    void popupDidSelect(GeneralSelectPopup*, GeneralSelectableItem item) override { items.push_back(item); }
    // Distance, rotation, speed and number pad share one vector. A test that uses two of these
    // pickers can tell their reports apart only by their order.
    void popupDidSelectDistance(SelectDistancePopup*, int value) override { values.push_back(value); }
    void popupDidSelectRotation(SelectRotationPopup*, int value) override { values.push_back(value); }
    void popupDidSelectSpeed(SelectSpeedPopup*, int value) override { values.push_back(value); }
    void popupDidEnterNumber(NumPadPopup*, int value) override { values.push_back(value); }
    // The colour is copied, so the entry stays valid once the popup and its own colour are gone.
    void popupDidPickColor(SelectLEDColorPopup*, const engine::Color3B& color) override { colors.push_back(color); }
    void popupDidPickLightStatus(SelectHeadLEDPopup*, int left, int right) override {
        lightStates.emplace_back(left, right);
    }
    void popupDidFinishDrawPath(DrawPathPopup*, const std::vector<engine::Vec2>& points) override {
        // Copies the whole path as one entry; a drawing finished without points still counts, as
        // an empty path.
        paths.push_back(points);
    }
    void popupDidSelectFile(SelectSoundPopup*, int soundIndex) override { sounds.push_back(soundIndex); }

    std::vector<GeneralSelectableItem> items;
    // The numbers the number-valued pickers reported.
    std::vector<int> values;
    // Picking the same colour twice leaves two equal entries, as repeats are not merged.
    std::vector<engine::Color3B> colors;
    // Left, then right.
    std::vector<std::pair<int, int>> lightStates;
    std::vector<std::vector<engine::Vec2>> paths;
    // Indexes are kept as they arrive, without a range check.
    std::vector<int> sounds;
};
