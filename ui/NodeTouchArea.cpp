/*
 * Multiplies the scales from a node up to its root and applies the product to its content size,
 * giving a rectangle in world space to test points against.
 */
#include "ui/NodeTouchArea.h"

#include "engine/scene/Node.h"

#include <cmath>

using namespace engine;

Rect NodeTouchArea::getTouchRect(const Node* node) {
    Vec2 origin = node->convertToWorldSpace(Vec2::ZERO);
    float scaleX = 1.f;
    float scaleY = 1.f;
    for (const Node* n = node; n; n = n->getParent()) {
        scaleX *= n->getScaleX();
        scaleY *= n->getScaleY();
    }
    const Size& size = node->getContentSize();
    // A mirrored node extends from its origin towards negative coordinates.
    if (scaleX < 0.f) origin.x += scaleX * size.width;
    // For scaleY -2 and height 50 the origin moves down by 100 and the rectangle is 100 high.
    if (scaleY < 0.f) origin.y += scaleY * size.height;
    return Rect(origin.x, origin.y, std::fabs(scaleX) * size.width, std::fabs(scaleY) * size.height);
}

bool NodeTouchArea::containsWorldPoint(const Node* node, const Vec2& worldPoint) {
    return getTouchRect(node).containsPoint(worldPoint);
}
