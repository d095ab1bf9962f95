#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

#include <vector>

namespace engine {

// Runs its actions together (it retains them); done when the longest is. The actions move in step from one discrete
// moment to the next, so their instants fire in time order.
class Spawn : public ActionInterval {
public:
    template <class... Rest> static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return createWithVector({first, rest...});
    }
    // Null when an action is null.
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    double getTimeToNextEvent() const override;
    // Driven by an ease: moves forward to the given share of the whole.
    void update(float time) override;

private:
    explicit Spawn(double duration) : ActionInterval(duration) {}

    RefVector<FiniteTimeAction*> _actions;
};

} // namespace engine
