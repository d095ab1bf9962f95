#pragma once

#include "robot/ToboRobotEventInfo.h"

// The robot is connected and ready for commands.
class ToboRobotDeviceReadyEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotDeviceReadyEventInfo() : ToboRobotEventInfo(kToboEventTypeDeviceReady) {}
};
