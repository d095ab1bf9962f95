#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots the end by about a tenth and settles back on it (the back curve with overshoot 1.70158).
class EaseBackOut : public ActionEase {
public:
    static constexpr float kOvershoot = 1.70158f;

    // Null when the inner action is null.
    static EaseBackOut* create(ActionInterval* inner);

    float ease(float time) const override;

private:
    explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner) {}
};

} // namespace engine
