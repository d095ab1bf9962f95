/*
 * Starts a finger with its three locations equal, so its delta stays zero until setLocation first
 * moves the current location into the previous one.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(intptr_t id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

Touch::Touch(intptr_t id, const Vec2& location)
    : _id(id), _location(location), _previousLocation(location), _startLocation(location) {}

void Touch::setLocation(const Vec2& location) {
    _previousLocation = _location;
    _location = location;
}

} // namespace engine
