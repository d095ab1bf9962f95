#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

#include <cstdint>

namespace engine {

// One finger, from down to up: the same object for its whole life, so listeners may compare pointers. Locations are
// in design units, y up.
class Touch : public Ref {
public:
    enum class DispatchMode { ONE_BY_ONE };

    static Touch* create(intptr_t id, const Vec2& location);

    intptr_t getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previousLocation; }
    Vec2 getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }
    // Moves the finger: the current location becomes the previous one.
    void setLocation(const Vec2& location);

private:
    Touch(intptr_t id, const Vec2& location);

    intptr_t _id;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
