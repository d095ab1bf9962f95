/*
 * Cycles through a list of items, showing one at a time. _subItems keeps them all, but only the
 * current one is a child; setSelectedIndex swaps it and brings the newcomer up to the toggle's
 * state. activate() moves on before running the callback, so the callback sees the new choice.
 */
#include "engine/scene/MenuItemToggle.h"

#include "engine/base/InitOrDelete.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items) {
    return initOrDelete(new MenuItemToggle(),
                        [&](MenuItemToggle* toggle) { return toggle->initWithCallback(callback, items); });
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    for (MenuItem* item : items)
        _subItems.pushBack(item);
    if (_subItems.empty()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // An index outside the list makes getSelectedItem() null and differs from 0, so the next call
    // really installs the first item.
    _selectedIndex = ~0u;
    setSelectedIndex(0);
    return true;
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _selectedIndex < _subItems.size() ? _subItems[_selectedIndex] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= _subItems.size() || index == _selectedIndex) return;
    // Removed without cleanup, since the item may be shown again later.
    if (MenuItem* old = getSelectedItem()) removeChild(old, false);
    _selectedIndex = index;
    MenuItem* item = _subItems[index];
    setContentSize(item->getContentSize());
    // Items anchor at their centre by default, so in an 80 by 40 toggle the position (40, 20)
    // makes the item fill it.
    item->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    item->setEnabled(_enabled);
    // selected() and unselected() reach only the item being shown, so one coming back may hold an
    // old state.
    if (_selected) {
        item->selected();
    } else {
        item->unselected();
    }
    addChild(item);
}

void MenuItemToggle::activate() {
    // Checked before the index moves; the base check alone would still let a disabled toggle
    // advance.
    if (!_enabled) return;
    // Wraps at the end: with three items, index 2 goes to (2 + 1) % 3 = 0.
    setSelectedIndex((_selectedIndex + 1) % static_cast<unsigned int>(_subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Goes to every item, including those not shown.
    for (MenuItem* item : _subItems)
        item->setEnabled(enabled);
}

} // namespace engine
