#pragma once

#include "engine/scene/Menu.h"

// The column of a picker's choice buttons. The menu shows a press on the button under the finger and takes it away
// when the finger slides off, which would leave the chosen button unmarked after a press that began on it and ended
// elsewhere; this menu marks the chosen button again whenever a press ends or is cancelled.
class PickerMenu : public engine::Menu {
public:
    static PickerMenu* create();

    // Marks the item selected and every other item unselected; null marks none. The item is one of the menu's own.
    void setChosenItem(engine::MenuItem* item);

    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    PickerMenu() = default;
    void _markChosen();

    engine::MenuItem* _chosen = nullptr; // a child
};
