#include "ui/NodeTouchArea.h"

#include "engine/scene/Node.h"

#include <cmath>

using namespace engine;

bool NodeTouchArea::containsWorldPoint(const Node* node, const Vec2& worldPoint) {
    Vec2 origin = node->convertToWorldSpace(Vec2::ZERO);
    float scaleX = 1.f;
    float scaleY = 1.f;
    for (const Node* n = node; n; n = n->getParent()) {
        scaleX *= n->getScaleX();
        scaleY *= n->getScaleY();
    }
    const Size& size = node->getContentSize();
    // A mirrored node's origin is its far corner on screen.
    if (scaleX < 0.f) {
        origin.x += scaleX * size.width;
        scaleX = std::fabs(scaleX);
    }
    if (scaleY < 0.f) {
        origin.y += scaleY * size.height;
        scaleY = std::fabs(scaleY);
    }
    return worldPoint.x >= origin.x && worldPoint.x <= origin.x + scaleX * size.width && worldPoint.y >= origin.y &&
           worldPoint.y <= origin.y + scaleY * size.height;
}
