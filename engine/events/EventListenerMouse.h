/*
 * A listener for mouse scrolling, skipped by the dispatcher until its callback is set.
 */
#pragma once

#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

class EventMouse;

class EventListenerMouse : public EventListener {
public:
    using Callback = std::function<void(EventMouse*)>;

    static EventListenerMouse* create();

    // The dispatcher calls onMouseScroll without testing it, relying on this check.
    bool checkAvailable() const override { return static_cast<bool>(onMouseScroll); }

    Callback onMouseScroll;

private:
    EventListenerMouse() : EventListener(Type::MOUSE, std::string()) {}
};

} // namespace engine
