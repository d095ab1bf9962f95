/*
 * Carries one radar answer under an event type fixed at construction.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// The robot's radar answer.
class ToboRobotReceiveRadarResponseEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveRadarResponseEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveRadarResponse) {}

    virtual kToboRadarResponseValue getRadarResponseValue() const { return _radarResponseValue; }
    virtual void setRadarResponseValue(kToboRadarResponseValue value) { _radarResponseValue = value; }

private:
    // The type is a plain uint8_t alias, so 0 to 255 all fit and none is checked.
    kToboRadarResponseValue _radarResponseValue = 0;
};
