#pragma once

#include "engine/base/Vec2.h"
#include "engine/events/Event.h"

namespace engine {

// A wheel turn over a point (design units, y up). Ctrl + wheel is the desktop's stand-in for a pinch.
class EventMouse : public Event {
public:
    enum class MouseEventType { SCROLL };

    EventMouse(const Vec2& location, float scrollX, float scrollY, bool ctrl)
        : Event(Type::MOUSE), _location(location), _scrollX(scrollX), _scrollY(scrollY), _ctrl(ctrl) {}

    MouseEventType getMouseEventType() const { return MouseEventType::SCROLL; }
    Vec2 getLocation() const { return _location; }
    float getScrollX() const { return _scrollX; }
    float getScrollY() const { return _scrollY; }
    bool isCtrlPressed() const { return _ctrl; }

private:
    Vec2 _location;
    float _scrollX;
    float _scrollY;
    bool _ctrl;
};

} // namespace engine
