#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to opacity 255 from its opacity when the fade starts.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace engine
