/*
 * Carries a weight and a direction flag under an event type fixed at construction; each is set
 * separately.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

#include <cstdint>

// A weight reading, a signed 8-bit value widened.
class ToboRobotReceiveWeightReadingEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveWeightReadingEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveWeightReading) {}

    virtual int32_t getWeight() const { return _weight; }
    virtual void setWeight(int32_t value) { _weight = value; }
    virtual bool getLearningForward() const { return _learningForward; }
    virtual void setLearningForward(bool value) { _learningForward = value; }

private:
    // Negative readings keep their sign here; setWeight does not clamp to the 8-bit range.
    int32_t _weight = 0;
    bool _learningForward = false;
};
