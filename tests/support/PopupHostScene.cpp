/*
 * Connects a PopupHost and a back-key listener to the scene's time on stage: both start in onEnter
 * and stop in onExit. The back key goes to the open popup first and counts as the scene's own
 * action only when there was none to close.
 */
#include "tests/support/PopupHostScene.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"

using namespace engine;

PopupHostScene* PopupHostScene::create() {
    return initOrDelete(new PopupHostScene(), [](PopupHostScene* scene) { return scene->init(); });
}

PopupHostScene::~PopupHostScene() {
    _removeKeyListener();
}

void PopupHostScene::onEnter() {
    Scene::onEnter();
    _popups.start();
    // Entering again with a listener still registered must not add a second one, or one key press
    // would count twice.
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
        if (key == EventKeyboard::KeyCode::KEY_BACK && !_popups.closeOpenPopup()) ++_backActions;
    };
    // This reference keeps the pointer valid until _removeKeyListener releases it.
    _keyListener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
}

void PopupHostScene::onExit() {
    _popups.stop();
    _removeKeyListener();
    Scene::onExit();
}

void PopupHostScene::_removeKeyListener() {
    // Makes a second call harmless: the destructor calls this again after onExit has already
    // cleared the pointer.
    if (!_keyListener) return;
    getEventDispatcher()->removeEventListener(_keyListener);
    _keyListener->release();
    _keyListener = nullptr;
}
