#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action (retained) a number of times in a row; each run starts where the previous one ended, in the same
// advance.
class Repeat : public ActionInterval {
public:
    // Null when the action is null.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    double getTimeToNextEvent() const override;
    void update(float time) override;

private:
    Repeat(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* _inner;
    unsigned int _times;
    unsigned int _runsDone = 0;
};

} // namespace engine
