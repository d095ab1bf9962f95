#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

// Puts the target at a position in its parent's space.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    void update(float time) override;

private:
    explicit Place(const Vec2& position) : _position(position) {}

    Vec2 _position;
};

} // namespace engine
