#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

#include <vector>

namespace engine {

// Runs its steps one after the other (it retains them). A step that ends inside an advance hands the rest of that
// time to the next step at once, so instants after a delay fire in the same frame as the delay ends, at the instant
// it ends. A step starts (and reads its target's state) when its turn comes.
class Sequence : public ActionInterval {
public:
    template <class... Rest> static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return createWithVector({first, rest...});
    }
    // Null when a step is null.
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& steps);

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    double getTimeToNextEvent() const override;
    // Driven by an ease: moves forward to the given share of the whole.
    void update(float time) override;

private:
    explicit Sequence(double duration) : ActionInterval(duration) {}

    RefVector<FiniteTimeAction*> _steps;
    std::size_t _current = 0;
};

} // namespace engine
