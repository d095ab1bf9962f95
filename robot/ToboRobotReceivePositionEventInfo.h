/*
 * Carries one position value under an event type fixed at construction.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// The robot's position changed (fallen, upright, picked up).
class ToboRobotReceivePositionEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceivePositionEventInfo() : ToboRobotEventInfo(kToboEventTypeReceivePosition) {}

    virtual kToboPositionValue getPosition() const { return _position; }
    virtual void setPosition(kToboPositionValue value) { _position = value; }

private:
    // Starts as upright (2) rather than the enum's 0, which would read as fallen back.
    kToboPositionValue _position = kToboPositionUpright;
};
