#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/MenuItem.h"

#include <vector>

namespace engine {

// An item that steps through two or more items (it retains them) and shows the current one. On a tap the index moves
// to the next item (after the last, back to the first) before the callback runs, so the callback reads the new
// index; setting the index from code calls nothing.
class MenuItemToggle : public MenuItem {
public:
    template <class... More>
    static MenuItemToggle* createWithCallback(const Callback& callback, MenuItem* first, More*... more) {
        return createWithCallback(callback, std::vector<MenuItem*>{first, more...});
    }
    // Null when no item is given; null items are skipped.
    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    using MenuItem::initWithCallback;
    virtual bool initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);

    // An index outside the items is ignored.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return _selectedIndex; }
    MenuItem* getSelectedItem() const;
    const RefVector<MenuItem*>& getSubItems() const { return _subItems; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    RefVector<MenuItem*> _subItems;
    unsigned int _selectedIndex = 0;
};

} // namespace engine
