#pragma once

#include "engine/actions/RotateTo.h"

namespace engine {

// Turns the target by an angle (degrees, clockwise positive) from its rotation when the action starts.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(double duration, float degrees);

    void startWithTarget(Node* target) override;

private:
    RotateBy(double duration, float degrees) : RotateTo(duration, 0.f), _delta(degrees) {}

    float _delta;
};

} // namespace engine
