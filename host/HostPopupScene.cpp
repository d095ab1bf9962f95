/*
 * Starts a scene under launch conditions and ties popup hosting and the back key to the scene's
 * time on stage: onEnter starts both, onExit stops both.
 */
#include "host/HostPopupScene.h"

#include "app/AppLifecycle.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/services/Director.h"
#include "engine/services/UserDefaults.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

using namespace engine;

void HostPopupScene::runLikeLaunch(const std::function<Scene*()>& create) {
    AppLifecycle::layOutView(Director::getInstance()->getOpenGLView());
    LocalizedString::loadLocalizedContent(
        UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey, kLanguageEnglish));
    Director::getInstance()->runWithScene(create());
}

HostPopupScene::~HostPopupScene() {
    _removeKeyListener();
}

void HostPopupScene::onEnter() {
    Scene::onEnter();
    _popups.start();
    // A listener left from an earlier entry is kept, so one release still balances one retain.
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
        if (key == EventKeyboard::KeyCode::KEY_BACK && !_popups.closeOpenPopup()) Director::getInstance()->end();
    };
    _keyListener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
}

void HostPopupScene::onExit() {
    _popups.stop();
    _removeKeyListener();
    Scene::onExit();
}

// Runs from both onExit and the destructor; clearing the pointer makes the second call do nothing,
// so the listener is released just once.
void HostPopupScene::_removeKeyListener() {
    if (!_keyListener) return;
    getEventDispatcher()->removeEventListener(_keyListener);
    _keyListener->release();
    _keyListener = nullptr;
}
