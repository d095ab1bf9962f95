/*
 * Carries two independent integers, version and revision, under an event type fixed at
 * construction.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// The robot's hardware version and revision.
class ToboRobotReceiveHardwareVersionEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveHardwareVersionEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveHardwareVersion) {}

    virtual int32_t getHardwareVersion() const { return _hardwareVersion; }
    virtual void setHardwareVersion(int32_t value) { _hardwareVersion = value; }
    virtual int32_t getRevisionNumber() const { return _revisionNumber; }
    virtual void setRevisionNumber(int32_t value) { _revisionNumber = value; }

private:
    // Each number has its own setter, so filling in one leaves the other at 0, which looks the
    // same as a reported 0.
    int32_t _hardwareVersion = 0;
    int32_t _revisionNumber = 0;
};
