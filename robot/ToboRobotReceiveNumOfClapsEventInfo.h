#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// A number of claps heard with clap detection on.
class ToboRobotReceiveNumOfClapsEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveNumOfClapsEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveNumOfClaps) {}

    virtual int32_t getNumClaps() const { return _numClaps; }
    virtual void setNumClaps(int32_t value) { _numClaps = value; }

private:
    int32_t _numClaps = 0;
};
