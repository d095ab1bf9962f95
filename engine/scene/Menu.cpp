/*
 * Turns one finger's touches into selection and activation of child items. onTouchBegan starts
 * tracking, _moveSelectionTo keeps the selected item and its reference in step, and onTouchEnded
 * hands that reference over to the activation. Cancelling or leaving the scene goes through
 * _stopTracking, which activates nothing.
 */
#include "engine/scene/Menu.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/Touch.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return initOrDelete(new Menu(), [&](Menu* menu) {
        if (!menu->init()) return false;
        // z advances only for items that are added, so {a, null, b} gets 0 and 1.
        int z = 0;
        for (MenuItem* item : items) {
            if (item) menu->addChild(item, z++);
        }
        return true;
    });
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setPosition(Vec2::ZERO);
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

Menu::~Menu() {
    if (_selectedItem) _selectedItem->release();
}

bool Menu::_isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::_itemAt(const Touch* touch) const {
    const RefVector<Node*>& children = getChildren();
    // Walks the children backwards so that the later of two overlapping items wins. Hidden and
    // disabled items are passed over, so an enabled item beneath one can still be hit.
    for (auto it = children.data().rbegin(); it != children.data().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->getLocalRect().containsPoint(item->convertToNodeSpace(touch->getLocation()))) return item;
    }
    return nullptr;
}

// The new item is stored and retained before the old one hears unselected(), so getSelectedItem()
// already gives the new choice inside that call.
void Menu::_moveSelectionTo(MenuItem* item) {
    if (item == _selectedItem) return;
    MenuItem* old = _selectedItem;
    _selectedItem = item;
    if (item) item->retain();
    if (old) {
        old->unselected();
        old->release();
    }
    if (item) item->selected();
}

void Menu::_stopTracking() {
    _trackedTouch = nullptr;
    _moveSelectionTo(nullptr);
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is tracked.
    if (_trackedTouch || !_enabled || !_isShownWithAncestors()) return false;
    MenuItem* item = _itemAt(touch);
    if (!item) return false;
    _trackedTouch = touch;
    _moveSelectionTo(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (touch != _trackedTouch) return;
    _moveSelectionTo(_itemAt(touch));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (touch != _trackedTouch) return;
    MenuItem* item = _itemAt(touch);
    if (item != _selectedItem) _moveSelectionTo(item);
    _trackedTouch = nullptr;
    if (!_selectedItem) return;
    // Unselect first, so a callback that marks the item selected (a picker's current choice) keeps that mark.
    MenuItem* activated = _selectedItem;
    // The member's reference passes to activated and is released below. With both fields cleared,
    // an onExit caused by the callback finds nothing to unselect.
    _selectedItem = nullptr;
    retain();
    activated->unselected();
    // An item that its own unselected() took out of the menu is not activated.
    if (activated->getParent() == this) activated->activate();
    activated->release();
    release();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (touch == _trackedTouch) _stopTracking();
}

void Menu::onExit() {
    // A touch left tracked here would make onTouchBegan refuse every finger after the menu is
    // entered again.
    _stopTracking();
    Layer::onExit();
}

} // namespace engine
