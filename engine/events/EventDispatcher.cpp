/*
 * Keeps listeners in lists keyed by event kind and name, and calls them synchronously when an
 * event arrives. A dispatch takes a sorted, retaining copy of the matching list and rechecks each
 * listener just before calling it, so callbacks may add, remove or pause listeners freely. Touches
 * take a separate path: a listener that accepts a finger's start claims that finger, and only
 * claimers hear of its later phases. A second index by node serves removal and pausing, and must
 * stay in step with the main lists.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"

#include <algorithm>

namespace engine {

namespace {

// Children of a clipping node (a scroll view's rows and their buttons) take no touch where the clip hides them.
bool _isInsideAncestorClips(const Node* node, const Vec2& worldPoint) {
    // The walk starts at the parent, so the node's own clip is not asked. A null node has no
    // ancestors and passes, which lets fixed-priority listeners take touches anywhere.
    for (const Node* ancestor = node ? node->getParent() : nullptr; ancestor; ancestor = ancestor->getParent())
        if (!ancestor->isPointInsideClip(worldPoint)) return false;
    return true;
}

} // namespace

EventDispatcher* EventDispatcher::create() {
    auto* dispatcher = new EventDispatcher();
    dispatcher->autorelease();
    return dispatcher;
}

EventDispatcher::~EventDispatcher() {
    // Listeners retained elsewhere outlive the dispatcher, so they are properly unregistered here
    // and lose their node pointer and claims.
    removeAllEventListeners();
}

// CUSTOM has the value 3, so a custom event named "pause" is filed under "dpause", while touches
// are filed under plain "a".
EventDispatcher::ListenerKey EventDispatcher::_keyFor(EventListener::Type type, const std::string& eventName) {
    // The kind leads the key, so a custom event cannot share a list with touches or keys whatever its name.
    return std::string(1, static_cast<char>('a' + static_cast<int>(type))) + eventName;
}

EventDispatcher::ListenerKey EventDispatcher::_keyFor(const Event* event) {
    switch (event->getType()) {
    case Event::Type::TOUCH:
        return _keyFor(EventListener::Type::TOUCH_ONE_BY_ONE, std::string());
    case Event::Type::KEYBOARD:
        return _keyFor(EventListener::Type::KEYBOARD, std::string());
    case Event::Type::MOUSE:
        return _keyFor(EventListener::Type::MOUSE, std::string());
    case Event::Type::CUSTOM:
        break;
    }
    // Only CUSTOM events get this far, which is what makes the cast valid.
    return _keyFor(EventListener::Type::CUSTOM, static_cast<const EventCustom*>(event)->getEventName());
}

// The last step of both registration paths. The caller must have set the node and priority
// already, because the node decides whether the listener also enters the node index.
void EventDispatcher::_addListener(EventListener* listener) {
    listener->_registered = true;
    listener->_registrationOrder = _nextRegistrationOrder++;
    _listeners[_keyFor(listener->getType(), listener->getEventName())].pushBack(listener);
    if (listener->_node) _nodeListeners[listener->_node].push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->_registered) {
        Log::write(LogPriority::Warn, "EventDispatcher", "listener registered twice; the second is ignored");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    // A node that is not running yet starts with its listeners paused; they stay silent until
    // resumeEventListenersForTarget clears the mark.
    listener->_paused = !node->isRunning();
    _addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (listener->_registered) {
        Log::write(LogPriority::Warn, "EventDispatcher", "listener registered twice; the second is ignored");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    // A listener that was removed earlier may still carry a paused mark from its former node, so
    // it is cleared here.
    listener->_paused = false;
    _addListener(listener);
}

// The returned pointer is the handle for a later removeEventListener. An empty cb is registered
// too, but its listener is never called.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             const std::function<void(EventCustom*)>& cb) {
    EventListenerCustom* listener = EventListenerCustom::create(name, cb);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Safe to repeat: a null or unregistered listener is ignored. The main list lets go last, because
// that release may destroy the listener and the earlier steps still use it.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    auto it = _listeners.find(_keyFor(listener->getType(), listener->getEventName()));
    if (it == _listeners.end()) return;
    // A dispatch under way still has this listener in its copied list; the cleared mark is what
    // makes _isAvailable skip it.
    listener->_registered = false;
    if (listener->_node) {
        auto owned = _nodeListeners.find(listener->_node);
        if (owned != _nodeListeners.end()) {
            std::erase(owned->second, listener);
            // The index is keyed by raw node pointer, so an emptied entry must not outlast the
            // node.
            if (owned->second.empty()) _nodeListeners.erase(owned);
        }
        listener->_node = nullptr;
    }
    // Without this, a listener registered again later could still hold claims on old fingers.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    // A dispatch under way holds its own reference, so the listener outlives it even when this was the last one.
    it->second.eraseObject(listener);
}

// Visits the target's own listeners first, then, if recursive, those of its descendants depth
// first.
void EventDispatcher::_forEachListenerOf(Node* target, bool recursive, const std::function<void(EventListener*)>& fn) {
    if (!target) return;
    auto owned = _nodeListeners.find(target);
    if (owned != _nodeListeners.end()) {
        // fn may remove listeners from the index, so it walks a copy.
        RefVector<EventListener*> listeners;
        for (EventListener* listener : owned->second)
            listeners.pushBack(listener);
        for (EventListener* listener : listeners)
            fn(listener);
    }
    if (recursive) {
        // The children are copied as well, so the walk stays valid if fn leads to a change in the
        // tree.
        RefVector<Node*> children = target->getChildren();
        for (Node* child : children)
            _forEachListenerOf(child, true, fn);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    _forEachListenerOf(target, recursive, [this](EventListener* listener) { removeEventListener(listener); });
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    auto it = _listeners.find(_keyFor(EventListener::Type::CUSTOM, name));
    if (it == _listeners.end()) return;
    // removeEventListener erases from the very list being walked, so the loop runs over a copy.
    RefVector<EventListener*> list = it->second;
    for (EventListener* listener : list)
        removeEventListener(listener);
}

// Removal leaves an emptied list in the map, so zero can come from a missing key or from an empty
// list.
std::size_t EventDispatcher::getCustomEventListenerCount(const std::string& name) const {
    auto it = _listeners.find(_keyFor(EventListener::Type::CUSTOM, name));
    return it == _listeners.end() ? 0 : it->second.size();
}

void EventDispatcher::removeAllEventListeners() {
    // Gathered across all lists first, since each removal changes the containers this loop reads.
    RefVector<EventListener*> all;
    for (auto& [key, list] : _listeners)
        for (EventListener* listener : list)
            all.pushBack(listener);
    for (EventListener* listener : all)
        removeEventListener(listener);
    _listeners.clear();
    _nodeListeners.clear();
}

// Marks only the listeners registered now; one added to the node later takes its mark from whether
// the node is running.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    _forEachListenerOf(target, recursive, [](EventListener* listener) { listener->_paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    _forEachListenerOf(target, recursive, [](EventListener* listener) { listener->_paused = false; });
}

// Builds a fresh order on each call, because draw order can change between events. Paused and
// disabled listeners are kept in, as _isAvailable judges them at call time.
RefVector<EventListener*> EventDispatcher::_sortedListeners(const ListenerKey& key) const {
    RefVector<EventListener*> sorted;
    auto it = _listeners.find(key);
    if (it == _listeners.end()) return sorted;

    struct Ranked {
        EventListener* listener;
        int band; // 0 fixed below zero, 1 scene graph, 2 fixed zero and above
        int rank;
    };
    std::vector<Ranked> ranked;
    Scene* running = Director::getInstance()->getRunningScene();
    for (EventListener* listener : it->second) {
        if (!listener->_node) {
            ranked.push_back({listener, listener->_fixedPriority < 0 ? 0 : 2, listener->_fixedPriority});
            continue;
        }
        // A node outside the running scene hears nothing, whatever its paused mark says.
        int drawOrder = running ? running->getDrawOrderOf(listener->_node) : -1;
        // A negative draw order means there is no running scene or the node is not in it.
        if (drawOrder < 0) continue;
        // Negated so that the node drawn last, which is in front, sorts first: draw orders 2 and 7
        // become ranks -2 and -7, and 7 is asked first.
        ranked.push_back({listener, 1, -drawOrder});
    }
    // With fixed priorities -5 and 1 and nodes drawn at 2 and 7, the order is fixed -5, node 7,
    // node 2, fixed 1.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& l, const Ranked& r) {
        if (l.band != r.band) return l.band < r.band;
        if (l.rank != r.rank) return l.rank < r.rank;
        return l.listener->_registrationOrder < r.listener->_registrationOrder;
    });
    sorted.reserve(ranked.size());
    for (const Ranked& r : ranked)
        sorted.pushBack(r.listener);
    return sorted;
}

// Asked right before each call and not once per dispatch, since an earlier callback may have
// changed any of these marks.
bool EventDispatcher::_isAvailable(const EventListener* listener) const {
    return listener->_registered && listener->_enabled && !listener->_paused && listener->checkAvailable();
}

// The event lives on this stack frame and every callback has returned by the end, so userData need
// only stay valid for the call.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    EventCustom event(name);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    if (event->getType() == Event::Type::TOUCH) {
        auto* touchEvent = static_cast<EventTouch*>(event);
        // With input off no touch callback runs, but claims on lifted fingers must still be
        // dropped.
        if (_enabled)
            _dispatchTouchEvent(touchEvent);
        else
            _releaseLiftedTouches(touchEvent);
        return;
    }
    if (!_enabled && event->getType() != Event::Type::CUSTOM) return;
    RefVector<EventListener*> listeners = _sortedListeners(_keyFor(event));
    for (EventListener* listener : listeners) {
        // Checked before each listener, so an event already stopped on arrival reaches nobody.
        if (event->isStopped()) break;
        if (!_isAvailable(listener)) continue;
        Node* node = listener->_node;
        // The node may remove itself from inside its own handler; it lives until the handler returns.
        if (node) node->retain();
        event->setCurrentTarget(node);
        switch (event->getType()) {
        case Event::Type::CUSTOM:
            static_cast<EventListenerCustom*>(listener)->_callback(static_cast<EventCustom*>(event));
            break;
        case Event::Type::KEYBOARD: {
            auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            // checkAvailable is satisfied by either callback, so the one needed here may be empty
            // and is tested before the call.
            auto& callback = keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
            if (callback) callback(keyEvent->getKeyCode(), event);
            break;
        }
        case Event::Type::MOUSE:
            static_cast<EventListenerMouse*>(listener)->onMouseScroll(static_cast<EventMouse*>(event));
            break;
        // Touch events returned above; the case only completes the switch.
        case Event::Type::TOUCH:
            break;
        }
        event->setCurrentTarget(nullptr);
        if (node) node->release();
    }
}

// All fingers share one sorted list. A listener removed while handling the first finger is still
// in it, and _isAvailable skips it for the next.
void EventDispatcher::_dispatchTouchEvent(EventTouch* event) {
    RefVector<EventListener*> listeners = _sortedListeners(_keyFor(event));
    // Fingers are offered one at a time; the event object is shared, so a stop ends the whole event.
    for (Touch* touch : event->getTouches()) {
        if (!_dispatchTouch(event, touch, listeners)) break;
    }
    // Runs after an early break too, so fingers that were never offered also lose their claims.
    _releaseLiftedTouches(event);
}

void EventDispatcher::_releaseLiftedTouches(EventTouch* event) {
    EventTouch::EventCode code = event->getEventCode();
    // BEGAN and MOVED keep their claims, since the finger is still down.
    if (code != EventTouch::EventCode::ENDED && code != EventTouch::EventCode::CANCELLED) return;
    // A lifted finger belongs to nobody any more, including claimers that were skipped (paused, swallowed, off the
    // scene, or input was off during a transition).
    auto registered = _listeners.find(_keyFor(event));
    if (registered == _listeners.end()) return;
    for (EventListener* listener : registered->second) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        for (Touch* touch : event->getTouches())
            touchListener->_claimedTouches.eraseObject(touch);
    }
}

// Offers one finger to the listeners in order. False means the event was stopped and no further
// finger may be offered; a swallowed finger still returns true.
bool EventDispatcher::_dispatchTouch(EventTouch* event, Touch* touch, const RefVector<EventListener*>& listeners) {
    EventTouch::EventCode code = event->getEventCode();
    for (EventListener* base : listeners) {
        if (event->isStopped()) return false;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!_isAvailable(listener)) continue;
        bool claimed = listener->_claimedTouches.contains(touch);
        // Later phases go only to listeners that accepted this finger's start.
        if (code != EventTouch::EventCode::BEGAN && !claimed) continue;

        Node* node = listener->_node;
        if (node) node->retain();
        event->setCurrentTarget(node);
        bool swallow = false;
        switch (code) {
        case EventTouch::EventCode::BEGAN:
            // The clip test comes before the callback, so a hidden listener never learns of the
            // touch. One already holding the finger is not asked again.
            if (!claimed && _isInsideAncestorClips(node, touch->getLocation()) &&
                listener->onTouchBegan(touch, event)) {
                // The callback may have removed its own listener, whose claims are then already
                // cleared; adding one now would leave it stale.
                if (listener->_registered) listener->_claimedTouches.pushBack(touch);
                swallow = listener->_swallowTouches;
            }
            break;
        case EventTouch::EventCode::MOVED:
            if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
            swallow = listener->_swallowTouches;
            break;
        case EventTouch::EventCode::ENDED:
            // The claim goes before the callback runs, so the callback already sees the finger as
            // released.
            listener->_claimedTouches.eraseObject(touch);
            if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
            swallow = listener->_swallowTouches;
            break;
        case EventTouch::EventCode::CANCELLED:
            listener->_claimedTouches.eraseObject(touch);
            if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
            swallow = listener->_swallowTouches;
            break;
        }
        event->setCurrentTarget(nullptr);
        if (node) node->release();
        // If a front listener swallows finger A, those behind it are not asked about A, yet finger
        // B is still offered to all.
        if (swallow) return !event->isStopped();
    }
    return !event->isStopped();
}

} // namespace engine
