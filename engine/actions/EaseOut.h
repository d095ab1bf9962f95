#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// The curve time ^ (1 / rate).
class EaseOut : public ActionEase {
public:
    // Null when the inner action is null.
    static EaseOut* create(ActionInterval* inner, float rate);

    float ease(float time) const override;

private:
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), _rate(rate) {}

    float _rate;
};

} // namespace engine
