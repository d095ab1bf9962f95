#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to opacity 0 from its opacity when the fade starts.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);

private:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

} // namespace engine
