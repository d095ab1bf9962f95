/*
 * Carries a single value under an event type fixed at construction; it is stored unchecked and
 * reads 0 until the setter is called.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// The licensed edition's motion sensor kind.
class BimletRobotReceiveIMUDeviceEventInfo : public ToboRobotEventInfo {
public:
    BimletRobotReceiveIMUDeviceEventInfo() : ToboRobotEventInfo(kToboEventTypeBimletReceiveIMUDevice) {}

    virtual kBimletIMUDeviceValue getIMUDeviceValue() const { return _imuDeviceValue; }
    virtual void setIMUDeviceValue(kBimletIMUDeviceValue value) { _imuDeviceValue = value; }

private:
    kBimletIMUDeviceValue _imuDeviceValue = 0;
};
