#include "ui/TouchableLayerColor.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/Touch.h"

#include <cmath>

using namespace engine;

TouchableLayerColor::TouchableLayerColor() {
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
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
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    const Size& size = getContentSize();
    // A mirrored layer extends from its origin towards negative coordinates.
    if (scaleX < 0.f) origin.x += scaleX * size.width;
    if (scaleY < 0.f) origin.y += scaleY * size.height;
    return Rect(origin.x, origin.y, std::fabs(scaleX) * size.width, std::fabs(scaleY) * size.height);
}

bool TouchableLayerColor::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    if (!isVisible()) return false;
    return getTouchRect().containsPoint(touch->getLocation());
}
