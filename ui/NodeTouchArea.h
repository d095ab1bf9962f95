#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// Where a widget of ours takes touches: the rectangle its content size covers on screen, from its world origin and
// scaled by its own and every ancestor's scale. Rotation is not followed; none of our touchable widgets turns.
class NodeTouchArea {
public:
    // In world space.
    static engine::Rect getTouchRect(const engine::Node* node);
    static bool containsWorldPoint(const engine::Node* node, const engine::Vec2& worldPoint);
};
