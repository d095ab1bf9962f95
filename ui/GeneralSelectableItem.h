#pragma once

#include "engine/base/Color.h"

#include <string>

// One choice of the list picker, passed and kept by value. The opener decides what the value means.
struct GeneralSelectableItem {
    int value = 0;
    // Shown as the preview while the choice is selected.
    std::string imageFile;
    // The button's caption, already localised.
    std::string title;
    engine::Color3B normalColour = engine::Color3B::BLACK;
    engine::Color3B selectedColour = engine::Color3B::BLACK;
    engine::Color4B normalTextColour = engine::Color4B(0, 0, 0, 255);
    engine::Color4B selectedTextColour = engine::Color4B(0, 0, 0, 255);
};
