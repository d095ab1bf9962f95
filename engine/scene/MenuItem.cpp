/*
 * Keeps an item's callback and its selected and enabled flags. The create and init variants all
 * lead to initWithCallback, and activate() runs a copy of the callback while holding a reference
 * to the item.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/InitOrDelete.h"

namespace engine {

MenuItem* MenuItem::create() {
    return create(Callback());
}

MenuItem* MenuItem::create(const Callback& callback) {
    return initOrDelete(new MenuItem(), [&](MenuItem* item) { return item->initWithCallback(callback); });
}

bool MenuItem::init() {
    return initWithCallback(Callback());
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may replace itself or rebuild the menu this item is in.
    Callback callback = _callback;
    retain();
    callback(this);
    release();
}

void MenuItem::selected() {
    _selected = true;
}

void MenuItem::unselected() {
    _selected = false;
}

// Leaves the selected flag as it is, so disabling a selected item does not unselect it.
void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
}

// Does not depend on the anchor; Menu converts the touch into the item's space before testing it.
Rect MenuItem::getLocalRect() const {
    return Rect(0.f, 0.f, getContentSize().width, getContentSize().height);
}

} // namespace engine
