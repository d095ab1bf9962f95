#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

class Node;

// Base of every listener. The dispatcher retains a listener while it is registered; the node of a scene-graph
// listener is not owned (a node's destructor removes its listeners).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE, CUSTOM };

    Type getType() const { return _type; }
    // The custom event's name; empty for the other kinds.
    const std::string& getEventName() const { return _eventName; }
    // A disabled listener stays registered but hears nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    bool isPaused() const { return _paused; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    // True when the callbacks the kind needs are set.
    virtual bool checkAvailable() const = 0;

protected:
    EventListener(Type type, const std::string& eventName) : _type(type), _eventName(eventName) {}

private:
    friend class EventDispatcher;

    Type _type;
    std::string _eventName;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr; // not owned
    int _fixedPriority = 0;
    uint64_t _registrationOrder = 0;
};

} // namespace engine
