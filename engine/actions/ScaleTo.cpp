/*
 * Scales x and y separately, each by mixing its start and end with the time share.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(double duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float time) {
    if (!_target) return;
    // The end is set directly at 1, because start plus difference can round to a slightly
    // different float.
    if (time == 1.f) {
        _target->setScale(_endX, _endY);
        return;
    }
    // From 1 to 3, time 0.25 gives 1.5.
    _target->setScale(_startX + (_endX - _startX) * time, _startY + (_endY - _startY) * time);
}

} // namespace engine
