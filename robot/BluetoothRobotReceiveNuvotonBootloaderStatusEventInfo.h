/*
 * Carries a bootloader mode in the same type that ToboRobot::restartNuvotonChipToMode takes, so a
 * mode read from this event can be passed to that command unconverted.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// The firmware chip's bootloader mode.
class BluetoothRobotReceiveNuvotonBootloaderStatusEventInfo : public ToboRobotEventInfo {
public:
    BluetoothRobotReceiveNuvotonBootloaderStatusEventInfo()
        : ToboRobotEventInfo(kToboEventTypeReceiveNuvotonBootloaderStatus) {}

    virtual NuvotonBootloaderMode getNuvotonBootloaderMode() const { return _nuvotonBootloaderMode; }
    virtual void setNuvotonBootloaderMode(NuvotonBootloaderMode value) { _nuvotonBootloaderMode = value; }

private:
    NuvotonBootloaderMode _nuvotonBootloaderMode = 0;
};
