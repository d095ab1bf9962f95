/*
 * Reuses the scaling to a fixed end, setting that end from the scale found at each start.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(double duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Scale 2 with factor 1.5 ends at 3; started again from there, it ends at 4.5.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

} // namespace engine
