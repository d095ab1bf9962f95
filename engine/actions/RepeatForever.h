#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action (retained) again and again until stopped; each run starts where the previous one ended. An action
// that takes no time runs once per frame.
class RepeatForever : public ActionInterval {
public:
    // Null when the action is null.
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double advance(double dt) override;
    double getTimeToNextEvent() const override;

private:
    explicit RepeatForever(FiniteTimeAction* action);

    FiniteTimeAction* _inner;
};

} // namespace engine
