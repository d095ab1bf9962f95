#pragma once

#include "engine/base/Color.h"
#include "engine/scene/MenuItem.h"

#include <string>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

// The wide caption buttons of the pickers: two copies of one picture, tinted for the normal and the selected state,
// with the caption centred on them. A picker shows its choice by leaving that button selected.
class PickerButton {
public:
    static constexpr int kCaptionTag = 100;
    static constexpr float kCaptionFontSizeSmall = 16.f;
    static constexpr float kCaptionFontSizeLarge = 20.f;
    // A caption may take this share of the button's width before it is shrunk.
    static constexpr float kCaptionWidthShare = 0.9f;

    // A new autoreleased button; its caption (tag kCaptionTag) is a child of the button, in the layout's caption
    // size, shrunk to fit the button.
    static engine::MenuItemSprite* create(const std::string& picture, const engine::Color3B& normalColor,
                                          const engine::Color3B& selectedColor, const std::string& caption,
                                          const engine::Color4B& captionColor,
                                          const engine::MenuItem::Callback& callback);
    static float getCaptionFontSize();
    // Scales the label down so it takes at most the share of the width; a label that fits keeps scale 1.
    static void fitToWidth(engine::Label* label, float width);
    // Shows the button at a scale while its caption keeps the caption size, shrunk only to fit the shown width.
    static void setScaleKeepingCaption(engine::MenuItemSprite* button, float scale);
};
