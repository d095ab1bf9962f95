#pragma once

#include "engine/scene/MenuItem.h"

#include <string>

namespace engine {

class Label;

// A text item: a label (a child) in the item's lower-left corner, the item taking the label's size. While selected
// the item is shown 1.1 times larger about its centre, an instant change with no animation, so a choice marked
// selected by code keeps the larger look. The item passes its colour and opacity on to the label.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedScale = 1.1f;

    // Null when the label is null.
    static MenuItemLabel* create(Label* label, const Callback& callback);
    virtual bool initWithLabel(Label* label, const Callback& callback);

    Label* getLabel() const { return _label; }
    // Replaces the label; null is ignored.
    void setLabel(Label* label);
    // Sets the label's text and takes its new size.
    void setString(const std::string& text);

    void selected() override;
    void unselected() override;

protected:
    MenuItemLabel() = default;

private:
    Label* _label = nullptr; // a child
    float _unselectedScaleX = 1.f;
    float _unselectedScaleY = 1.f;
};

} // namespace engine
