/*
 * Carries one yes-or-no answer under its own event type; it reads false until set, so an unfilled
 * record says the bootloader is not running.
 */
#pragma once

#include "robot/ToboRobotEventInfo.h"

// Whether the robot runs its bootloader.
class ToboRobotIsCurrentlyInBootloaderEventInfo : public ToboRobotEventInfo {
public:
    ToboRobotIsCurrentlyInBootloaderEventInfo() : ToboRobotEventInfo(kToboEventTypeIsCurrentlyInBootloader) {}

    virtual bool getInBootloader() const { return _inBootloader; }
    virtual void setInBootloader(bool value) { _inBootloader = value; }

private:
    bool _inBootloader = false;
};
