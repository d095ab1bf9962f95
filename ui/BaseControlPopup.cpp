/*
 * Runs a popup's life on screen: init() builds the dimming layer and the full-screen close item,
 * setPopupContentNode() attaches the content, showPopup() brings both in and hidePopup() takes
 * them out and removes the popup from its parent. Content should be set before showPopup(), which
 * places it and starts its slide. A tap on the close item arrives in buttonAction() and takes the
 * animated way out.
 */
#include "ui/BaseControlPopup.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/services/Director.h"

using namespace engine;

BaseControlPopup* BaseControlPopup::create() {
    return initOrDelete(new BaseControlPopup(), [](BaseControlPopup* popup) { return popup->init(); });
}

bool BaseControlPopup::init() {
    if (!Node::init()) return false;
    Size visible = Director::getInstance()->getVisibleSize();

    _dimmingLayer = LayerColor::create(Color4B(0, 0, 0, 255), visible.width, visible.height);
    addChild(_dimmingLayer, kDimmingZOrder);

    _closeItem = MenuItem::create([this](Ref* sender) { buttonAction(sender); });
    _closeItem->setContentSize(visible);
    _closeItem->setAnchorPoint(Vec2::ZERO);
    _closeItem->setPosition(Vec2::ZERO);
    Menu* closeMenu = Menu::create(_closeItem);
    closeMenu->setPosition(Vec2::ZERO);
    addChild(closeMenu, kCloseMenuZOrder);
    return true;
}

void BaseControlPopup::setPopupContentNode(Node* content) {
    if (_content) {
        _content->removeFromParent();
        _content = nullptr;
    }
    // Null is allowed and leaves the popup without content. The new node is not positioned here;
    // showPopup() does that for the sliding types.
    _content = content;
    if (_content) addChild(_content, kContentZOrder);
}

Vec2 BaseControlPopup::getContentRestPosition() const {
    Size visible = Director::getInstance()->getVisibleSize();
    Size content = _content ? _content->getContentSize() : Size::ZERO;
    // The result is the content's lower-left corner: a card of 260 x 320 in a visible area of 320
    // x 480 rests at (30, 80). Without content it is the centre of the area.
    return Vec2(0.5f * visible.width - 0.5f * content.width, 0.5f * visible.height - 0.5f * content.height);
}

Vec2 BaseControlPopup::getContentOffscreenPosition() const {
    Size visible = Director::getInstance()->getVisibleSize();
    Vec2 rest = getContentRestPosition();
    // A whole screen width takes content no wider than the screen fully out of view: from a rest
    // of 30 on a width of 320 it goes to -290 or 350.
    float shift = _showType == kPopupSlideFromLeft ? -visible.width : visible.width;
    return Vec2(rest.x + shift, rest.y);
}

void BaseControlPopup::showPopup(bool animated) {
    const bool slides = _showType == kPopupSlideFromRight || _showType == kPopupSlideFromLeft;
    _closeItem->setEnabled(true);
    if (!animated) {
        _dimmingLayer->setOpacity(static_cast<uint8_t>(kDimmingOpacity));
        if (_content && slides) _content->setPosition(getContentRestPosition());
        return;
    }
    // The fade starts from the current opacity, so it is set to clear first.
    _dimmingLayer->setOpacity(0);
    _dimmingLayer->runAction(FadeTo::create(kDimmingFadeSeconds, static_cast<uint8_t>(kDimmingOpacity)));
    if (!_content || !slides) return;
    _content->setPosition(getContentOffscreenPosition());
    _content->runAction(EaseBackOut::create(MoveTo::create(kEntrySeconds, getContentRestPosition())));
}

void BaseControlPopup::hidePopup(bool animated) {
    _hiding = true;
    // The entry may still be running; left alone, its fade and slide would work against those of
    // the exit.
    _dimmingLayer->stopAllActions();
    if (_content) _content->stopAllActions();
    // Keeps a second tap during the exit from starting another one.
    _closeItem->setEnabled(false);
    if (!animated) {
        // The parent may hold the only reference, and a picker's override reads its delegate after this returns:
        // the popup leaves the scene now and lives on until the frame's pool drains.
        retain();
        autorelease();
        removeFromParent();
        return;
    }
    _dimmingLayer->runAction(FadeOut::create(kDimmingFadeSeconds));
    // The call runs inside the content's own action and may free the popup: it is the last thing the action does.
    CallFunc* leave = CallFunc::create([this] { removeFromParent(); });
    const bool slides = _showType == kPopupSlideFromRight || _showType == kPopupSlideFromLeft;
    // Without content there is no node to carry the exit, so the popup itself waits out the same
    // time before leaving.
    if (!_content) {
        runAction(Sequence::create(DelayTime::create(kExitSeconds), leave));
    } else if (slides) {
        _content->runAction(Sequence::create(
            EaseIn::create(MoveTo::create(kExitSeconds, getContentOffscreenPosition()), kExitEaseRate), leave));
    } else {
        // A show type that does not slide stays in place while the dimming fades, then leaves
        // after the same delay.
        _content->runAction(Sequence::create(DelayTime::create(kExitSeconds), leave));
    }
}

void BaseControlPopup::buttonAction(Ref* sender) {
    if (sender == _closeItem) hidePopup(true);
}
