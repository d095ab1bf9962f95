/*
 * Binds one callback to one event name; the dispatcher files the listener by that name and calls
 * the private callback as a friend.
 */
#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);

    // Calling an empty std::function throws, so false here makes the dispatcher skip it.
    bool checkAvailable() const override { return static_cast<bool>(_callback); }

private:
    friend class EventDispatcher;
    EventListenerCustom(const std::string& eventName, const Callback& callback)
        : EventListener(Type::CUSTOM, eventName), _callback(callback) {}

    Callback _callback;
};

} // namespace engine
