/*
 * Carries one gesture value under an event type fixed at construction.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// A hand gesture seen in hand-gesture mode.
class ToboRobotReceiveGestureEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotReceiveGestureEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveGesture) {}

    virtual kToboGestureValue getGestureValue() const { return _gestureValue; }
    virtual void setGestureValue(kToboGestureValue value) { _gestureValue = value; }

private:
    // The enum has no value for "none", so an event whose setter never ran reads as a left
    // gesture.
    kToboGestureValue _gestureValue = kToboGestureLeft;
};
