#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that takes no time: it does its one effect (in update) at its first advance, which the manager makes at
// the instant it is due.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _fired; }
    double advance(double dt) override;
    double getTimeToNextEvent() const override;

protected:
    ActionInstant() : FiniteTimeAction(0.0) {}

    bool _fired = false;
};

} // namespace engine
