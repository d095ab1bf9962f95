/*
 * Wraps a label as a menu item, copying the label's size after each change of label or text so
 * that the touch area fits. Selection is shown by scaling the item, with the earlier scale saved
 * for unselected().
 */
#include "engine/scene/MenuItemLabel.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Label* label, const Callback& callback) {
    return initOrDelete(new MenuItemLabel(), [&](MenuItemLabel* item) { return item->initWithLabel(label, callback); });
}

bool MenuItemLabel::initWithLabel(Label* label, const Callback& callback) {
    if (!label || !initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Label* label) {
    if (!label || label == _label) return;
    if (_label) removeChild(_label, true);
    _label = label;
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    setContentSize(label->getContentSize());
}

// Needs a label, which initWithLabel ensures by refusing null.
void MenuItemLabel::setString(const std::string& text) {
    _label->setString(text);
    setContentSize(_label->getContentSize());
}

void MenuItemLabel::selected() {
    // Saves and enlarges only on the first call. Without this check a second selected() would save
    // 1.1 as the normal scale and grow the item to 1.21. The base call comes last because it sets
    // the flag tested here.
    if (!_selected) {
        _unselectedScaleX = getScaleX();
        _unselectedScaleY = getScaleY();
        setScale(_unselectedScaleX * kSelectedScale, _unselectedScaleY * kSelectedScale);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    // Puts back the saved scale, so a scale set while the item was selected is lost.
    if (_selected) setScale(_unselectedScaleX, _unselectedScaleY);
    MenuItem::unselected();
}

} // namespace engine
