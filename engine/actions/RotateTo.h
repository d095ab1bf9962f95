#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target from its rotation when the action starts to the given angle (degrees, clockwise positive). It
// turns through the plain difference, not the shorter way round, so getRotation() ends on the angle asked for.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateTo(double duration, float degrees) : ActionInterval(duration), _end(degrees) {}

    float _start = 0.f;
    float _end;
};

} // namespace engine
