#pragma once

#include "engine/scene/Layer.h"

#include <vector>

namespace engine {

class MenuItem;

// Holds menu items (its children) and takes one finger at a time for them, with scene-graph priority. It claims a
// finger only when it lands on an enabled, visible item while the menu and every ancestor are visible, and then
// swallows it; elsewhere the finger passes on. Down selects the item under the finger; moving onto another item
// moves the selection, moving off clears it; lifting unselects the item and then activates it; a cancel unselects.
// The menu and the item live until the callback returns, so the callback may rebuild or remove both.
class Menu : public Layer {
public:
    static Menu* create();
    template <class... More> static Menu* create(MenuItem* first, More*... more) {
        return createWithItems({first, more...});
    }
    // Null items are skipped.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    ~Menu() override;

    // A disabled menu claims nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item the finger is on now, or null.
    MenuItem* getSelectedItem() const { return _selectedItem; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    MenuItem* _itemAt(const Touch* touch) const;
    bool _isShownWithAncestors() const;
    void _moveSelectionTo(MenuItem* item);
    void _stopTracking();

    bool _enabled = true;
    MenuItem* _selectedItem = nullptr; // retained while the finger is on it
    Touch* _trackedTouch = nullptr;    // not owned; the dispatcher keeps it while it is down
};

} // namespace engine
