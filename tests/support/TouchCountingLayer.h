#pragma once

#include "engine/scene/LayerColor.h"

// A full-screen layer of one colour (clear by default) that claims every finger offered to it and counts them: put
// it under what a test touches to see which fingers pass through.
class TouchCountingLayer : public engine::LayerColor {
public:
    static TouchCountingLayer* create(const engine::Color4B& color = engine::Color4B(0, 0, 0, 0));

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    int touches = 0;

protected:
    TouchCountingLayer() = default;
};
