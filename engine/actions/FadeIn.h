#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to opacity 255 from its opacity when the fade starts.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);

private:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

} // namespace engine
