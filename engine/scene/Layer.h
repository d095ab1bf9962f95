#pragma once

#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;

// A full-screen node placed by its lower-left corner, which can take touches one by one and the back and menu keys
// through its virtual handlers. Its listeners have scene-graph priority; they are registered while the layer is in
// the running scene (on enter, or when enabled there) and removed on exit, so a listener made while a finger is down
// does not hear that finger.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Claims the touch when true. The default claims nothing.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode key, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode key, Event* event);

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchMode(Touch::DispatchMode mode) { _touchMode = mode; }
    Touch::DispatchMode getTouchMode() const { return _touchMode; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return _keyboardEnabled; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // A layer only holds its children, however large it is.
    bool getDrawnRect(Rect& rect) const override;

protected:
    Layer() = default;

private:
    void _registerListeners();
    void _removeTouchListener();
    void _removeKeyboardListener();

    bool _touchEnabled = false;
    Touch::DispatchMode _touchMode = Touch::DispatchMode::ONE_BY_ONE;
    bool _swallowsTouches = true;
    bool _keyboardEnabled = false;
    EventListenerTouchOneByOne* _touchListener = nullptr; // retained while registered
    EventListenerKeyboard* _keyboardListener = nullptr;   // retained while registered
};

} // namespace engine
