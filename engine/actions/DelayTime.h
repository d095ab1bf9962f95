#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; done on the first advance at which its time has passed.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);

private:
    explicit DelayTime(double duration) : ActionInterval(duration) {}
};

} // namespace engine
