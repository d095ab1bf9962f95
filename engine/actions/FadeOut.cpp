/*
 * Creates the fade autoreleased; whoever keeps it must retain it.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(double duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

} // namespace engine
