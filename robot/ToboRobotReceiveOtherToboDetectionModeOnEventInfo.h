/*
 * Carries one on/off flag under an event type fixed at construction; it reads as off until
 * setIsDetectionOn runs.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// Whether other-robot detection is on.
class ToboRobotReceiveOtherToboDetectionModeOnEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveOtherToboDetectionModeOnEventInfo()
        : ToboRobotEventInfo(kToboEventTypeReceiveOtherToboDetectionModeOn) {}

    virtual bool getIsDetectionOn() const { return _isDetectionOn; }
    virtual void setIsDetectionOn(bool value) { _isDetectionOn = value; }

private:
    bool _isDetectionOn = false;
};
