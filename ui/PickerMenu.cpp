/*
 * Remembers one chosen item and marks the items afresh when it is set and after the base menu has
 * handled the end or cancelling of a touch.
 */
#include "ui/PickerMenu.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/MenuItem.h"

using namespace engine;

PickerMenu* PickerMenu::create() {
    return initOrDelete(new PickerMenu(), [](PickerMenu* menu) { return menu->init(); });
}

void PickerMenu::setChosenItem(MenuItem* item) {
    _chosen = item;
    _markChosen();
}

void PickerMenu::_markChosen() {
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item) continue;
        // _chosen is only compared here, so null matches no item and leaves them all unselected.
        if (item == _chosen)
            item->selected();
        else
            item->unselected();
    }
}

void PickerMenu::onTouchEnded(Touch* touch, Event* event) {
    // The button's callback runs inside and may choose another item; the menu outlives it either way.
    retain();
    Menu::onTouchEnded(touch, event);
    _markChosen();
    release();
}

void PickerMenu::onTouchCancelled(Touch* touch, Event* event) {
    // The base runs first, as its own unmarking would otherwise undo the mark.
    Menu::onTouchCancelled(touch, event);
    _markChosen();
}
