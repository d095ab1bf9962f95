/*
 * Creates the wait autoreleased, so a caller keeping it must retain it.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(double duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

} // namespace engine
