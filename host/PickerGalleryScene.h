#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "host/HostPopupScene.h"
#include "ui/DrawPathPopupDelegate.h"
#include "ui/GeneralSelectPopupDelegate.h"
#include "ui/NumPadPopupDelegate.h"
#include "ui/SelectDistancePopupDelegate.h"
#include "ui/SelectHeadLEDPopupDelegate.h"
#include "ui/SelectLEDColorPopupDelegate.h"
#include "ui/SelectRotationPopupDelegate.h"
#include "ui/SelectSoundPopupDelegate.h"
#include "ui/SelectSpeedPopupDelegate.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class MenuItemLabel;
} // namespace engine

// A desktop scene for trying every block-parameter picker by hand, in either edition: each entry opens one picker
// with the value it last reported, as a block would, and the scene shows what came back.
class PickerGalleryScene : public HostPopupScene,
                           public GeneralSelectPopupDelegate,
                           public SelectDistancePopupDelegate,
                           public SelectRotationPopupDelegate,
                           public SelectSpeedPopupDelegate,
                           public NumPadPopupDelegate,
                           public SelectLEDColorPopupDelegate,
                           public SelectHeadLEDPopupDelegate,
                           public DrawPathPopupDelegate,
                           public SelectSoundPopupDelegate {
public:
    // Runs the scene for the name "pickers"; false for any other name.
    static bool runNamed(const std::string& name);

    static PickerGalleryScene* create();
    bool init() override;

    void popupDidSelect(GeneralSelectPopup* popup, GeneralSelectableItem item) override;
    void popupDidSelectDistance(SelectDistancePopup* popup, int value) override;
    void popupDidSelectRotation(SelectRotationPopup* popup, int value) override;
    void popupDidSelectSpeed(SelectSpeedPopup* popup, int value) override;
    void popupDidEnterNumber(NumPadPopup* popup, int value) override;
    void popupDidPickColor(SelectLEDColorPopup* popup, const engine::Color3B& color) override;
    void popupDidPickLightStatus(SelectHeadLEDPopup* popup, int leftStatus, int rightStatus) override;
    void popupDidFinishDrawPath(DrawPathPopup* popup, const std::vector<engine::Vec2>& points) override;
    void popupDidSelectFile(SelectSoundPopup* popup, int soundIndex) override;

private:
    PickerGalleryScene() = default;
    void _open(int entry);
    void _toggleEdition();
    void _report(const std::string& text);
    engine::Color3B _barColor() const;
    engine::Color3B _titleColor() const;
    bool _isBimlet() const;

    int _projectType = 0;
    int _openEntry = -1;
    engine::Label* _statusLabel = nullptr;         // a child
    engine::MenuItemLabel* _editionItem = nullptr; // in the menu, a child
    int _fallStyle = 0;
    int _flashSpeed = 1;
    int _distance = 20;
    int _weight = 100;
    int _claps = 2;
    int _angle = 90;
    int _speed = 12;
    int _repeats = 3;
    engine::Color3B _chestColor{0, 255, 0};
    int _leftLight = 1;
    int _rightLight = 2;
    std::vector<engine::Vec2> _path;
    int _sound = 11;
};
