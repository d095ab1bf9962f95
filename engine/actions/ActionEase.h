#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action (retained) over the same time, through a curve that maps the share of time passed to the
// share of the inner action shown.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    // The curve: 0 at 0 and 1 at 1; it may leave 0..1 in between.
    virtual float ease(float time) const = 0;

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    explicit ActionEase(ActionInterval* inner);

    ActionInterval* _inner;
};

} // namespace engine
