#pragma once

#include "engine/actions/MoveTo.h"

namespace engine {

// Moves the target by an offset from where it is when the move starts.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(double duration, const Vec2& offset);

    void startWithTarget(Node* target) override;

private:
    MoveBy(double duration, const Vec2& offset) : MoveTo(duration, Vec2()), _offset(offset) {}

    Vec2 _offset;
};

} // namespace engine
