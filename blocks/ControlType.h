#pragma once

#include <cstdint>

// The kind of a block, as its chain object's "type". The thousands digit is the palette category.
enum ControlType : int32_t {
    kControlTypeEventStart = 0,
    kControlTypeEventPositionChange = 1,
    kControlTypeEventSwipe = 2,
    kControlTypeEventWeight = 3,
    kControlTypeEventClaps = 4,
    kControlTypeLogicWait = 1000,
    kControlTypeLogicRepeat = 1001,
    kControlTypeActionChestLED = 2000,
    kControlTypeActionChestFlash = 2001,
    kControlTypeActionPlaySound = 2002,
    kControlTypeActionHeadLight = 2003,
    kControlTypeActionFallOver = 2004,
    kControlTypeActionSetVolume = 2005,
    kControlTypeMotionForwardDistance = 3000,
    kControlTypeMotionForwardTime = 3001,
    kControlTypeMotionBackwardTime = 3002,
    kControlTypeMotionRotation = 3003,
    kControlTypeMotionPath = 3004,
};
