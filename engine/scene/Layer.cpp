/*
 * Ties a node's touch and keyboard handlers to the event dispatcher. The enable setters store a
 * flag, and listeners are made from those flags either at once, when the layer is running, or
 * later in onEnter. Each listener forwards to the virtual handlers, so subclasses override those
 * and leave registration alone. Exit, cleanup and destruction all take the listeners out again,
 * while the flags stay set for the next onEnter.
 */
#include "engine/scene/Layer.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/services/Director.h"

namespace engine {

Layer* Layer::create() {
    return initOrDelete(new Layer(), [](Layer* layer) { return layer->init(); });
}

// The size is read from the director once, here; nothing in this class follows a later change of
// the window size.
bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// The listeners' lambdas hold a bare this, so none may stay registered once the layer is gone. The
// removers do nothing when exit or cleanup has already run.
Layer::~Layer() {
    _removeTouchListener();
    _removeKeyboardListener();
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

// Off screen only the flag changes, and onEnter acts on it later. An unchanged value returns
// early, leaving a live listener in place.
void Layer::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (!enabled)
        _removeTouchListener();
    else if (isRunning())
        _registerListeners();
}

void Layer::setSwallowsTouches(bool swallows) {
    _swallowsTouches = swallows;
    // A live listener takes the new value now; otherwise _registerListeners hands it over when it
    // makes one.
    if (_touchListener) _touchListener->setSwallowTouches(swallows);
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == _keyboardEnabled) return;
    _keyboardEnabled = enabled;
    if (!enabled)
        _removeKeyboardListener();
    else if (isRunning())
        _registerListeners();
}

void Layer::onEnter() {
    Node::onEnter();
    _registerListeners();
}

void Layer::onExit() {
    _removeTouchListener();
    _removeKeyboardListener();
    Node::onExit();
}

void Layer::cleanup() {
    _removeTouchListener();
    _removeKeyboardListener();
    Node::cleanup();
}

// Safe to call repeatedly: a listener is made only if its flag is set and its pointer is null.
// Enabling the keyboard on a running layer that already takes touches therefore adds just the
// keyboard listener.
void Layer::_registerListeners() {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (_touchEnabled && !_touchListener) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->retain();
        _touchListener->setSwallowTouches(_swallowsTouches);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    }
    if (_keyboardEnabled && !_keyboardListener) {
        _keyboardListener = EventListenerKeyboard::create();
        _keyboardListener->retain();
        _keyboardListener->onKeyPressed = [this](EventKeyboard::KeyCode k, Event* e) { onKeyPressed(k, e); };
        _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode k, Event* e) { onKeyReleased(k, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
    }
}

void Layer::_removeTouchListener() {
    if (!_touchListener) return;
    // The dispatcher lets go first, while the layer's own reference still keeps the listener
    // valid; the null pointer then allows _registerListeners to make a new one.
    getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener->release();
    _touchListener = nullptr;
}

void Layer::_removeKeyboardListener() {
    if (!_keyboardListener) return;
    getEventDispatcher()->removeEventListener(_keyboardListener);
    _keyboardListener->release();
    _keyboardListener = nullptr;
}

bool Layer::getDrawnRect(Rect&) const {
    return false;
}

} // namespace engine
