/*
 * Carries one battery reading as a plain integer under an event type fixed at construction; it
 * reads 0 until setValue runs.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// The robot's battery reading.
class ToboRobotReceiveBatteryLevelEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveBatteryLevelEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveBatteryLevel) {}

    virtual int32_t getValue() const { return _value; }
    virtual void setValue(int32_t value) { _value = value; }

private:
    int32_t _value = 0;
};
