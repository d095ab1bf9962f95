#pragma once

#include "robot/ToboRobotEventInfo.h"

// The robot's link has gone.
class ToboRobotDeviceDisconnectedEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotDeviceDisconnectedEventInfo() : ToboRobotEventInfo(kToboEventTypeDeviceDisconnected) {}
};
