/*
 * Stores an action's length through a comparison that NaN fails as well, so it becomes 0.
 */
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

FiniteTimeAction::FiniteTimeAction(double duration) : _duration(duration > 0.0 ? duration : 0.0) {}

} // namespace engine
