#pragma once

#include "engine/events/Event.h"

#include <vector>

namespace engine {

class Touch;

// One phase of one or more fingers. The touches are not owned (the view keeps them for the life of each finger).
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _eventCode(code), _touches(std::move(touches)) {}

    EventCode getEventCode() const { return _eventCode; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _eventCode;
    std::vector<Touch*> _touches;
};

} // namespace engine
