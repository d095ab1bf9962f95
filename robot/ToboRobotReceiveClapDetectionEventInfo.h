/*
 * Carries the clap-detection state under an event type fixed at construction; both numbers read 0
 * until their setters run.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// Whether clap detection is on (0 or 1), and its time in milliseconds.
class ToboRobotReceiveClapDetectionEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveClapDetectionEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveClapDetection) {}

    virtual int32_t getIsEnabled() const { return _isEnabled; }
    // Stores the integer unchecked, so a value other than 0 or 1 would come back as given.
    virtual void setIsEnabled(int32_t value) { _isEnabled = value; }
    virtual int64_t getMilliseconds() const { return _milliseconds; }
    virtual void setMilliseconds(int64_t value) { _milliseconds = value; }

private:
    int32_t _isEnabled = 0;
    int64_t _milliseconds = 0;
};
