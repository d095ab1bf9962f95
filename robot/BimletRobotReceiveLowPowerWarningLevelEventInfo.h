/*
 * Tags a robot event with its own type at construction and carries one warning level, so a
 * listener can match the type, cast to this class and read the level.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// The licensed edition's low-battery warning level.
class BimletRobotReceiveLowPowerWarningLevelEventInfo : public ToboRobotEventInfo {
public:
    BimletRobotReceiveLowPowerWarningLevelEventInfo()
        : ToboRobotEventInfo(kToboEventTypeBimletReceiveLowPowerWarningLevel) {}

    virtual kBimletLowPowerWarningLevelValue getLowPowerWarningLevel() const { return _lowPowerWarningLevel; }
    virtual void setLowPowerWarningLevel(kBimletLowPowerWarningLevelValue value) { _lowPowerWarningLevel = value; }

private:
    // Reads 0 until a level is set.
    kBimletLowPowerWarningLevelValue _lowPowerWarningLevel = 0;
};
