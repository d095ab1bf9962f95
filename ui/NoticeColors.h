#pragma once

#include "engine/base/Color.h"
#include "ui/UiConstants.h"

// The colours of the notices (no robot, not saved) in each edition: a red bar with white text, or the licensed
// edition's yellow with black.
struct NoticeColors {
    engine::Color3B bar;
    engine::Color3B title;
    engine::Color4B text;

    static NoticeColors forEdition(int projectType) {
        if (projectType == kProjectTypeBimlet)
            return {engine::Color3B(255, 220, 0), engine::Color3B::BLACK, engine::Color4B(255, 220, 0, 255)};
        return {engine::Color3B(192, 57, 42), engine::Color3B::WHITE, engine::Color4B(100, 100, 100, 255)};
    }
};
