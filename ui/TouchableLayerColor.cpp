/*
 * Sets up touch handling in the constructor, so the three create functions differ only in the init
 * they run. For each new touch, onTouchBegan then checks visibility and the rectangle from
 * getTouchRect, and its result decides whether the layer claims the touch.
 */
#include "ui/TouchableLayerColor.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/Touch.h"
#include "ui/NodeTouchArea.h"

using namespace engine;

TouchableLayerColor::TouchableLayerColor() {
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    // Named with its class because a virtual call in a constructor cannot reach a subclass's
    // override.
    Layer::setTouchEnabled(true);
}

TouchableLayerColor* TouchableLayerColor::create() {
    return initOrDelete(new TouchableLayerColor(), [](TouchableLayerColor* layer) { return layer->init(); });
}

TouchableLayerColor* TouchableLayerColor::create(const Color4B& color) {
    return initOrDelete(new TouchableLayerColor(),
                        [&color](TouchableLayerColor* layer) { return layer->initWithColor(color); });
}

TouchableLayerColor* TouchableLayerColor::create(const Color4B& color, float width, float height) {
    return initOrDelete(new TouchableLayerColor(),
                        [&](TouchableLayerColor* layer) { return layer->initWithColor(color, width, height); });
}

Rect TouchableLayerColor::getTouchRect() const {
    return NodeTouchArea::getTouchRect(this);
}

bool TouchableLayerColor::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    if (!isVisible()) return false;
    // Both sides are in world space, so the touch needs no conversion.
    return getTouchRect().containsPoint(touch->getLocation());
}
