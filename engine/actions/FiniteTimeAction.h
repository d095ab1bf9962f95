#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds (0 for instants). Lengths are kept in double so that sums of many steps
// stay exact.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return _duration; }

protected:
    // A negative or NaN length counts as 0; an infinite one never ends.
    explicit FiniteTimeAction(double duration);

    double _duration = 0.0;
};

} // namespace engine
