#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>
#include <utility>
#include <vector>

// Infrared data the robot received; the length is the helper's, the bytes those that exist.
class ToboRobotReceiveIRCommandEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveIRCommandEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveIRCommand) {}

    virtual std::vector<uint8_t> getIrDataArray() const { return _irDataArray; }
    virtual void setIrDataArray(std::vector<uint8_t> value) { _irDataArray = std::move(value); }
    virtual int32_t getLength() const { return _length; }
    virtual void setLength(int32_t value) { _length = value; }

private:
    std::vector<uint8_t> _irDataArray;
    int32_t _length = 0;
};
