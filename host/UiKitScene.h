#pragma once

#include "host/HostPopupScene.h"
#include "ui/NoToboConnectedPopupDelegate.h"
#include "ui/SelectRobotPopupDelegate.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class ToboRobot;

// A desktop scene for trying the robot road by hand: open the robot picker of either edition against the simulated
// robots, scan, connect one and see it chosen; open the no-robot notice, whose connect button opens the picker; open
// the permission prompts and take the search permission away. It hosts popups as the app's scenes do.
class UiKitScene : public HostPopupScene, public SelectRobotPopupDelegate, public NoToboConnectedPopupDelegate {
public:
    // Lays the view out as the app's launch would (design size, picture folder, content scale by the frame's
    // shape), loads the stored language's texts and runs the named scene. False for a name it does not know.
    static bool runNamed(const std::string& name);

    static UiKitScene* create();
    bool init() override;
    ~UiKitScene() override;

    void popupDidSelectRobot(SelectRobotPopup* popup, ToboRobot* robot) override;
    void popupDidPressConnect(NoToboConnectedPopup* popup) override;

private:
    UiKitScene() = default;
    void _openRobotPicker(int projectType);
    void _showChosenRobot();

    ToboRobot* _chosenRobot = nullptr; // retained
    int _chosenEdition = 0;
    engine::Label* _statusLabel = nullptr; // a child
    engine::Sprite* _robotMark = nullptr;  // a child
};
