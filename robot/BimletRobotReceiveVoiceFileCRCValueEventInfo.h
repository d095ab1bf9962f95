/*
 * Adds one unsigned 16-bit number to a robot event, whose constructor passes the type that tells
 * listeners which record to cast to.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// The licensed edition's voice file version.
class BimletRobotReceiveVoiceFileCRCValueEventInfo : public ToboRobotEventInfo {
public:
    BimletRobotReceiveVoiceFileCRCValueEventInfo() : ToboRobotEventInfo(kToboEventTypeBimletReceiveVoiceFileCRCValue) {}

    virtual uint16_t getVersion() const { return _version; }
    virtual void setVersion(uint16_t value) { _version = value; }

private:
    uint16_t _version = 0;
};
