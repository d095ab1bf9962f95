/*
 * Carries the detected robot's number as a signed 32-bit value, 0 until set; the base class's
 * robot is the one the report is about.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// Another robot was detected.
class ToboRobotDetectOtherToboEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotDetectOtherToboEventInfo() : ToboRobotEventInfo(kToboEventTypeDetectOtherTobo) {}

    virtual int32_t getDetectedToboId() const { return _detectedToboId; }
    virtual void setDetectedToboId(int32_t value) { _detectedToboId = value; }

private:
    int32_t _detectedToboId = 0;
};
