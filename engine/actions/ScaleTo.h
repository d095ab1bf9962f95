#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target from its scale when the action starts to the given x and y scale, ending exactly on it.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ScaleTo(double duration, float scaleX, float scaleY) : ActionInterval(duration), _endX(scaleX), _endY(scaleY) {}

    float _startX = 1.f;
    float _startY = 1.f;
    float _endX;
    float _endY;
};

} // namespace engine
