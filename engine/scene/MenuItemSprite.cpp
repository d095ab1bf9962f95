/*
 * Shows one of up to three child pictures according to the item's flags. The setters place
 * pictures through _replaceImage, and each change of state ends in _showImageForState, which makes
 * one picture visible and hides the others. The normal picture is the fallback and alone decides
 * the item's size.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/base/InitOrDelete.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    return initOrDelete(new MenuItemSprite(), [&](MenuItemSprite* item) {
        return item->initWithNormalSprite(normal, selected, disabled, callback);
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!normal || !initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the picture members, so assigning it updates the item itself.
// Giving the same picture again changes nothing; otherwise the old picture is removed with cleanup
// before the new one takes its place.
void MenuItemSprite::_replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (!image) return;
    image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    image->setPosition(Vec2::ZERO);
    if (image->getParent() != this) addChild(image);
    _showImageForState();
}

// Ignoring null keeps the normal slot filled once the item is initialised, and _showImageForState
// relies on that.
void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;
    _replaceImage(_normalImage, image);
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    _replaceImage(_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    _replaceImage(_disabledImage, image);
}

// Disabled outranks selected: an item that is both shows its disabled picture, or the normal one
// if it has none, but not the selected one.
void MenuItemSprite::_showImageForState() {
    Node* shown = _normalImage;
    if (!_enabled && _disabledImage) {
        shown = _disabledImage;
    } else if (_enabled && _selected && _selectedImage) {
        shown = _selectedImage;
    }
    for (Node* image : {_normalImage, _selectedImage, _disabledImage}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    // The base call goes first because the picture is chosen from the flag it sets.
    MenuItem::selected();
    _showImageForState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    _showImageForState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    _showImageForState();
}

} // namespace engine
