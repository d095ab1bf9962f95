#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scale (as it is when the action starts) by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

private:
    ScaleBy(double duration, float factorX, float factorY)
        : ScaleTo(duration, 1.f, 1.f), _factorX(factorX), _factorY(factorY) {}

    float _factorX;
    float _factorY;
};

} // namespace engine
