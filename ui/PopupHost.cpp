#include "ui/PopupHost.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "ui/BaseControlPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

PopupHost::~PopupHost() {
    stop();
}

void PopupHost::start() {
    if (_listener) return;
    _listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kShowPopupNotification, [this](EventCustom* event) {
            auto* popup = static_cast<BaseControlPopup*>(event->getUserData());
            if (!popup || popup->getParent()) return;
            popup->setTag(kPopupTag);
            _owner->addChild(popup, kPopupTag);
            popup->showPopup(true);
        });
    _listener->retain();
}

void PopupHost::stop() {
    if (!_listener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
    _listener = nullptr;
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
