/*
 * Pairs a firmware completion status with the event type given at construction; the status and the
 * base class's robot are set separately, so both must be filled in before listeners read the
 * record.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// Whether the firmware update completed.
class BluetoothRobotReceiveFirmwareCompleteStatusEventInfo : public ToboRobotEventInfo {
public:
    BluetoothRobotReceiveFirmwareCompleteStatusEventInfo()
        : ToboRobotEventInfo(kToboEventTypeReceiveFirmwareCompleteStatus) {}

    virtual NuvotonFirmwareCompleteStatus getNuvotonFirmwareCompleteStatus() const {
        return _nuvotonFirmwareCompleteStatus;
    }
    virtual void setNuvotonFirmwareCompleteStatus(NuvotonFirmwareCompleteStatus value) {
        _nuvotonFirmwareCompleteStatus = value;
    }

private:
    NuvotonFirmwareCompleteStatus _nuvotonFirmwareCompleteStatus = 0;
};
