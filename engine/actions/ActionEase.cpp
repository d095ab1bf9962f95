/*
 * Drives an inner action through a curve by calling its update directly, so the inner action's own
 * elapsed time stays put.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), _inner(inner) {
    _inner->retain();
}

ActionEase::~ActionEase() {
    _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time) {
    // The curve is skipped at 1, so rounding cannot leave the end state slightly off.
    _inner->update(time == 1.f ? 1.f : ease(time));
}

} // namespace engine
