/*
 * Connects code that opens a popup with the node that hosts it through a custom event. start()
 * registers the listener, and stop(), which the destructor also calls, removes it; in between, a
 * posted popup that passes the checks is attached to the owner under one tag and shown. The same
 * tag lets getOpenPopup() and closeOpenPopup() find it without a stored pointer.
 */
#include "ui/PopupHost.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/Director.h"
#include "ui/BaseControlPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

void PopupHost::post(BaseControlPopup* popup) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kShowPopupNotification, popup);
}

PopupHost::~PopupHost() {
    stop();
}

void PopupHost::start() {
    if (_listener) return;
    _listener = EventListenerCustom::create(kShowPopupNotification,
                                            [this](EventCustom* event) { listenShowPopupNotification(event); });
    // This reference keeps _listener valid until stop() releases it, whatever the dispatcher does
    // with its own.
    _listener->retain();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_listener, kListenerPriority);
}

void PopupHost::stop() {
    if (!_listener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
    _listener = nullptr;
}

void PopupHost::listenShowPopupNotification(EventCustom* event) {
    auto* popup = static_cast<BaseControlPopup*>(event->getUserData());
    // The parent test also leaves a popup with the first host that takes it when several hear the
    // same event.
    if (!popup || popup->getParent() || !isOwnerShown()) return;
    popup->setTag(kPopupTag);
    _owner->addChild(popup, kPopupTag);
    popup->showPopup(true);
}

bool PopupHost::isOwnerShown() const {
    const Scene* own = _owner->getScene();
    if (!own) return true;
    Director* director = Director::getInstance();
    // The next scene comes first: once a switch is requested, the running scene is about to leave.
    Scene* shown = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(shown)) shown = transition->getInScene();
    return own == shown;
}

BaseControlPopup* PopupHost::getOpenPopup() const {
    return dynamic_cast<BaseControlPopup*>(_owner->getChildByTag(kPopupTag));
}

bool PopupHost::closeOpenPopup() {
    BaseControlPopup* popup = getOpenPopup();
    if (!popup) return false;
    popup->hidePopup(true);
    return true;
}
