#pragma once

#include "engine/base/Color.h"

#include <cstdint>

class BaseControlPopup;
class ControlBlockNode;
class SelectSpeedPopupDelegate;

// What the motion blocks share when they open their pickers and turn their values into step times.
class MotionPickers {
public:
    static constexpr engine::Color3B kSpeedSectorColour{215, 161, 39};
    static constexpr engine::Color3B kSpeedPointerColour{26, 188, 155};
    static constexpr int kMinimumSpeed = 1;

    struct Colours {
        engine::Color3B bar;
        engine::Color3B title;
        engine::Color4B valueText;
    };

    // The bar in the block's colour, the title and value text in the edition's colours.
    static Colours getColours(const ControlBlockNode& block);
    static const char* getDriveIcon(int projectType);
    // Hands the picker to the running scene, which adds and shows it.
    static void show(BaseControlPopup* picker);
    // The speed picker of a drive or turn, from speed 1 up to `maximum`, reporting to the block.
    static void showSpeedPicker(const ControlBlockNode& block, SelectSpeedPopupDelegate* delegate, int speed,
                                int maximum, const char* titleKey);

    // A step time that is not finite or is negative runs as none.
    static float toSafeStepSeconds(float seconds);
    // The size of a stored angle, taken in 64 bits so that the most negative int has one.
    static int64_t getMagnitude(int32_t value) { return value < 0 ? -static_cast<int64_t>(value) : value; }
    // Back to the int a robot command takes, saturated.
    static int32_t toCommandInt(int64_t value);
};
