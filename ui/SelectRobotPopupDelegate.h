#pragma once

class SelectRobotPopup;
class ToboRobot;

// Told which robot the user chose: one that became ready, or null for no robot (the disconnect button). The robot
// may die right after the call, so a delegate that keeps it retains it, and compares robots by identifier.
class SelectRobotPopupDelegate {
public:
    virtual ~SelectRobotPopupDelegate() = default;
    virtual void popupDidSelectRobot(SelectRobotPopup* popup, ToboRobot* robot) = 0;
};
