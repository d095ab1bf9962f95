#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

// An item shown by pictures, which may be any nodes: the normal one, one while selected and one while disabled
// (each optional but the normal one; a missing one shows the normal one). The item takes the normal picture's size,
// and the pictures sit in its lower-left corner (anchor (0, 0) at (0, 0)), so children added to the item share their
// space. Each picture keeps its own tint; the item passes its own colour and opacity on to all its children.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback);
    // False when there is no normal picture.
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }
    // Each replaces the picture (a child of the item); null removes it, except for the normal one.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void _replaceImage(Node*& slot, Node* image);
    void _showImageForState();

    Node* _normalImage = nullptr;   // a child
    Node* _selectedImage = nullptr; // a child
    Node* _disabledImage = nullptr; // a child
};

} // namespace engine
