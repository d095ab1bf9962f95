#pragma once

#include "engine/base/RefVector.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <functional>

namespace engine {

class Event;

// Hears fingers one at a time. A finger is offered on began; only a listener that returned true (claimed it) hears
// its moves, end or cancel. A swallowing claimer keeps the finger from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    using TouchBeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    // The fingers this listener claimed and that are still down.
    const RefVector<Touch*>& getClaimedTouches() const { return _claimedTouches; }

    TouchBeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, std::string()) {}

    bool _swallowTouches = false;
    RefVector<Touch*> _claimedTouches;
};

} // namespace engine
