/*
 * Creates an autoreleased layer that takes part in touch handling and counts the touches that
 * begin on it.
 */
#include "tests/support/TouchCountingLayer.h"

using namespace engine;

TouchCountingLayer* TouchCountingLayer::create(const Color4B& color) {
    auto* layer = new TouchCountingLayer();
    // Not yet autoreleased at this point, so a failed layer is deleted directly.
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->setTouchEnabled(true);
    layer->autorelease();
    return layer;
}

bool TouchCountingLayer::onTouchBegan(Touch*, Event*) {
    ++touches;
    return true;
}
