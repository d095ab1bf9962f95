#pragma once

#include "ui/BaseBlockPopup.h"
#include "ui/GeneralSelectableItem.h"
#include "ui/PickerMenu.h"

#include <vector>

namespace engine {
class Sprite;
} // namespace engine

class GeneralSelectPopupDelegate;

// Picks one of a few labelled choices: a column of wide buttons on the right of the card and a picture of the
// selected choice on the left. A button selects at once; closing reports the selected item to the delegate (not
// owned), once.
class GeneralSelectPopup : public BaseBlockPopup {
public:
    static constexpr const char* kButtonPicture = "res/LargeEditSection.png";
    static constexpr const char* kDefaultPreviewPicture = "res/bimlet/bimletFront.png";

    // The items are copied. A selected index outside the list selects its nearest end.
    static GeneralSelectPopup* create(int projectType, int selectedIndex, const engine::Color3B& barColor,
                                      const engine::Color3B& titleColor, const std::string& title,
                                      const std::vector<GeneralSelectableItem>& items);

    void hidePopup(bool animated) override;
    using BaseBlockPopup::init;
    virtual bool init(int projectType, int selectedIndex, const engine::Color3B& barColor,
                      const engine::Color3B& titleColor, const std::string& title,
                      const std::vector<GeneralSelectableItem>& items);
    // A button's callback: selects the button's choice (its tag is the index).
    virtual void buttonAction(engine::Ref* sender);
    virtual GeneralSelectPopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(GeneralSelectPopupDelegate* delegate) { _delegate = delegate; }

    void setIndex(int index);
    int getSelectedIndex() const { return _selectedIndex; }
    const std::vector<GeneralSelectableItem>& getItems() const { return _items; }
    engine::Menu* getMenu() const { return _menu; }
    engine::Sprite* getPreview() const { return _preview; }

protected:
    GeneralSelectPopup() = default;

    GeneralSelectPopupDelegate* _delegate = nullptr; // not owned
    std::vector<GeneralSelectableItem> _items;
    int _selectedIndex = 0;
    PickerMenu* _menu = nullptr;        // a child of the card
    engine::Sprite* _preview = nullptr; // a child of the card
    float _previewAreaHeight = 0.f;     // the card below the title bar, where the preview is centred
};
