#include "tests/support/PopupHostScene.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "ui/BaseControlPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

PopupHostScene* PopupHostScene::create() {
    return initOrDelete(new PopupHostScene(), [](PopupHostScene* scene) { return scene->init(); });
}

bool PopupHostScene::init() {
    return Scene::init();
}

PopupHostScene::~PopupHostScene() {
    _removeListeners();
}

void PopupHostScene::onEnter() {
    Scene::onEnter();
    if (_showListener) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    _showListener = dispatcher->addCustomEventListener(kShowPopupNotification, [this](EventCustom* event) {
        auto* popup = static_cast<BaseControlPopup*>(event->getUserData());
        if (!popup || popup->getParent()) return;
        popup->setTag(kPopupTag);
        addChild(popup, kPopupTag);
        popup->showPopup(true);
    });
    _showListener->retain();
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
        if (key != EventKeyboard::KeyCode::KEY_BACK) return;
        if (BaseControlPopup* popup = getOpenPopup()) {
            popup->hidePopup(true);
        } else {
            ++_backActions;
        }
    };
    _keyListener->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(_keyListener, this);
}

void PopupHostScene::onExit() {
    _removeListeners();
    Scene::onExit();
}

BaseControlPopup* PopupHostScene::getOpenPopup() const {
    return dynamic_cast<BaseControlPopup*>(getChildByTag(kPopupTag));
}

void PopupHostScene::_removeListeners() {
    EventDispatcher* dispatcher = getEventDispatcher();
    for (EventListener* listener :
         {static_cast<EventListener*>(_showListener), static_cast<EventListener*>(_keyListener)}) {
        if (!listener) continue;
        dispatcher->removeEventListener(listener);
        listener->release();
    }
    _showListener = nullptr;
    _keyListener = nullptr;
}
