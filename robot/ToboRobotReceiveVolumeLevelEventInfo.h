/*
 * Carries one volume level as a plain integer under an event type fixed at construction; it reads
 * 0 until setLevel runs.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// The robot's speaker volume.
class ToboRobotReceiveVolumeLevelEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveVolumeLevelEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveVolumeLevel) {}

    virtual int32_t getLevel() const { return _level; }
    virtual void setLevel(int32_t value) { _level = value; }

private:
    int32_t _level = 0;
};
