#pragma once

#include "engine/scene/LayerColor.h"

// A colour layer that claims and swallows every touch that begins on it while it is visible, so nothing under it
// (the popup's close item, the scene) sees the touch: the card of every popup. "On it" means inside its on-screen
// rectangle, its world origin and size scaled by its own and every ancestor's scale.
class TouchableLayerColor : public engine::LayerColor {
public:
    // Of the visible size: transparent black, or the colour.
    static TouchableLayerColor* create();
    static TouchableLayerColor* create(const engine::Color4B& color);
    static TouchableLayerColor* create(const engine::Color4B& color, float width, float height);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The rectangle in world space on which touches are claimed.
    engine::Rect getTouchRect() const;

protected:
    TouchableLayerColor();
};
