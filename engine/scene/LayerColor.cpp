/*
 * Fills the node's rectangle with one colour. Every create and init path ends in the
 * three-argument initWithColor, which stores the colour and its alpha separately; draw joins them
 * again from the displayed values.
 */
#include "engine/scene/LayerColor.h"

#include "engine/backend/Quad.h"
#include "engine/base/InitOrDelete.h"
#include "engine/services/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    return initOrDelete(new LayerColor(), [](LayerColor* layer) { return layer->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return initOrDelete(new LayerColor(), [&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return initOrDelete(new LayerColor(),
                        [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

// Layer::init sets the window size, so the requested size must come after it. A colour of (255, 0,
// 0, 128) is kept as colour (255, 0, 0) and opacity 128.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A fully transparent layer, such as one from the plain create(), submits no quad.
    if (_displayedOpacity == 0) return;
    Quad::draw(renderer, nodeToWorld, Rect(Vec2::ZERO, getContentSize()), nullptr, Rect::ZERO,
               Color4B(_displayedColor, _displayedOpacity));
}

} // namespace engine
