#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that runs for its duration and sets its state through update(elapsed / duration). It is done on the
// first advance at which the elapsed time reaches the duration; a zero duration takes effect at its first advance.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    double advance(double dt) override;
    double getTimeToNextEvent() const override;

    double getElapsed() const { return _elapsed; }

protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}
    // For composites driven by an ease: advances forward to the given share of the whole (never back).
    void _advanceToShare(float time);

    double _elapsed = 0.0;
    bool _done = false;
};

} // namespace engine
