/*
 * Carries no data of its own: the event type is the whole message.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// The robot was shaken.
class ToboRobotReceiveShakeEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveShakeEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveShake) {}
};
