#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/events/EventListener.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Delivers events to listeners, synchronously. Listeners are asked in this order: fixed priority below 0 (lowest
// first), then scene-graph listeners front-most node first (the reverse of the draw order), then fixed priority 0
// and above (lowest first); ties go by registration. Each dispatch works on the listeners registered when it began:
// one added meanwhile is not asked, one removed meanwhile is skipped and freed once the dispatch is over. Scene-graph
// listeners are asked only while their node is in the running scene and not paused; visibility is the listener's own
// business.
class EventDispatcher : public Ref {
public:
    static EventDispatcher* create();
    ~EventDispatcher() override;

    // Both retain the listener until it is removed. A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // At fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& name, const std::function<void(EventCustom*)>& cb);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    // How many listeners are registered for the custom event now (what a leak check asks).
    std::size_t getCustomEventListenerCount(const std::string& name) const;
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Input only: while disabled, touch, key and mouse events are dropped. Custom events still go through, so robot
    // reports and chain ends are not lost during a scene transition.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    EventDispatcher() = default;

    using ListenerKey = std::string;
    static ListenerKey _keyFor(EventListener::Type type, const std::string& eventName);
    static ListenerKey _keyFor(const Event* event);
    void _addListener(EventListener* listener);
    // The registered listeners of the key in the order they are asked, each retained by the returned list.
    RefVector<EventListener*> _sortedListeners(const ListenerKey& key) const;
    bool _isAvailable(const EventListener* listener) const;
    void _dispatchTouchEvent(EventTouch* event);
    void _releaseLiftedTouches(EventTouch* event);
    bool _dispatchTouch(EventTouch* event, Touch* touch, const RefVector<EventListener*>& listeners);
    void _forEachListenerOf(Node* target, bool recursive, const std::function<void(EventListener*)>& fn);

    std::map<ListenerKey, RefVector<EventListener*>> _listeners;
    // The scene-graph listeners of each node (not owned here: _listeners holds them), so that removing or pausing
    // a node's listeners does not scan every list.
    std::unordered_map<const Node*, std::vector<EventListener*>> _nodeListeners;
    uint64_t _nextRegistrationOrder = 1;
    bool _enabled = true;
};

} // namespace engine
