#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

// The parts the dial pickers share on their card: the grey dial background, the dial's own pictures tinted in the
// bar colour, the value text in the middle and an icon above it. Each adds a new child to the card.
class DialPickerFace {
public:
    static constexpr const char* kTrackPicture = "res/SliderWhiteCircularBar.png";
    static constexpr const char* kHandlePicture = "res/SliderThumb.png";
    static constexpr float kRadiusFactor = 0.95f;
    static constexpr float kValueFontSizeSmall = 16.f;
    static constexpr float kValueFontSizeLarge = 20.f;

    static engine::Sprite* createTinted(const std::string& file, const engine::Color3B& color);
    // Centred in the area below the title bar.
    static engine::Sprite* addBackground(engine::Node* card, int barHeight);
    // Puts a round dial on the background, concentric with it.
    static void placeOnBackground(engine::Node* dial, engine::Node* card, const engine::Sprite* background);
    // The value text, one blank until the picker fills it.
    static engine::Label* addValueLabel(engine::Node* card, const engine::Vec2& position, const engine::Color4B& color);
    // Just above the value text, as the text stands now; none for an empty file name.
    static engine::Sprite* addIconAbove(engine::Node* card, const std::string& file, const engine::Label* label);
};
