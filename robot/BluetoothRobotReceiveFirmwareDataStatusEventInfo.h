/*
 * Carries a firmware data status under its own event type; until the setter runs the status reads
 * 0, which a listener cannot tell from a reported 0.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// The firmware data's status.
class BluetoothRobotReceiveFirmwareDataStatusEventInfo : public ToboRobotEventInfo {
public:
    BluetoothRobotReceiveFirmwareDataStatusEventInfo() : ToboRobotEventInfo(kToboEventTypeReceiveFirmwareDataStatus) {}

    virtual NuvotonFirmwareStatus getNuvotonFirmwareStatus() const { return _nuvotonFirmwareStatus; }
    virtual void setNuvotonFirmwareStatus(NuvotonFirmwareStatus value) { _nuvotonFirmwareStatus = value; }

private:
    NuvotonFirmwareStatus _nuvotonFirmwareStatus = 0;
};
