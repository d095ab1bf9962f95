#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly for a rate above 1 (fast for one below): time ^ rate.
class EaseIn : public ActionEase {
public:
    // Null when the inner action is null.
    static EaseIn* create(ActionInterval* inner, float rate);

    float ease(float time) const override;

private:
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), _rate(rate) {}

    float _rate;
};

} // namespace engine
