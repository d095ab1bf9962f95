/*
 * Creates autoreleased fades to full opacity; FadeTo does the fading.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(double duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

} // namespace engine
