#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target in a straight line from where it is when the move starts to a position in its parent's space,
// and ends exactly on it.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    MoveTo(double duration, const Vec2& position) : ActionInterval(duration), _end(position) {}

    Vec2 _start;
    Vec2 _end;
};

} // namespace engine
