#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A plain coloured rectangle, placed by its lower-left corner. The colour's alpha becomes the layer's opacity.
// Unlike a bare layer it is meant to be seen, not touched: it claims no touches.
class LayerColor : public Layer {
public:
    // Transparent black at the visible size.
    static LayerColor* create();
    // At the visible size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    bool getDrawnRect(Rect& rect) const override { return Node::getDrawnRect(rect); }

protected:
    LayerColor() = default;
};

} // namespace engine
