/*
 * Shows a column of choice buttons beside a preview picture and reports the chosen item on
 * closing. A button's tag is its item's index in _items, which links the two: buttonAction passes
 * the tag to setIndex, and setIndex finds the buttons by tag. setIndex is the one place that
 * changes the selection, both for the opening state and for taps, so the chosen button, caption
 * colours and preview stay in step. hidePopup then reads the selected index.
 */
#include "ui/GeneralSelectPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "ui/GeneralSelectPopupDelegate.h"
#include "ui/LargeLayout.h"
#include "ui/PickerButton.h"
#include "ui/PickerMenu.h"
#include "ui/TouchableLayerColor.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr float kSpacingSmall = 10.f;
constexpr float kSpacingLarge = 18.f;
constexpr int kMenuZOrder = 1;
constexpr int kPreviewZOrder = 100;
} // namespace

GeneralSelectPopup* GeneralSelectPopup::create(int projectType, int selectedIndex, const Color3B& barColor,
                                               const Color3B& titleColor, const std::string& title,
                                               const std::vector<GeneralSelectableItem>& items) {
    return initOrDelete(new GeneralSelectPopup(), [&](GeneralSelectPopup* popup) {
        return popup->init(projectType, selectedIndex, barColor, titleColor, title, items);
    });
}

bool GeneralSelectPopup::init(int projectType, int selectedIndex, const Color3B& barColor, const Color3B& titleColor,
                              const std::string& title, const std::vector<GeneralSelectableItem>& items) {
    if (!BaseBlockPopup::init(projectType, barColor, titleColor, title, Size::ZERO)) return false;
    _items = items;
    const Size card = _card->getContentSize();
    const float below = card.height - static_cast<float>(_barHeight);
    const float spacing = pickLayoutSize(kSpacingSmall, kSpacingLarge);

    _menu = PickerMenu::create();
    _menu->setPosition(Vec2::ZERO);
    _card->addChild(_menu, kMenuZOrder);

    // This sprite is only measured: the column's full height is needed before the first button
    // exists.
    const float buttonHeight = Sprite::create(kButtonPicture)->getContentSize().height;
    // As a float, count - 1 is -1 for an empty list instead of a wrapped unsigned number, and the
    // loop then places nothing.
    const auto count = static_cast<float>(_items.size());
    // The column is centred in the area below the title bar.
    float top = (below + buttonHeight * count + (count - 1.f) * spacing) / 2.f;
    // With 360 below the bar, three buttons 50 high and a spacing of 10, top starts at (360 + 150
    // + 20) / 2 = 265. The column ends at 95, which leaves 95 free at both ends.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const GeneralSelectableItem& item = _items[i];
        // Drops the fraction so that each button's upper edge lies on a whole unit.
        top = std::trunc(top);
        MenuItemSprite* button =
            PickerButton::create(kButtonPicture, item.normalColour, item.selectedColour, item.title,
                                 item.normalTextColour, [this](Ref* sender) { buttonAction(sender); });
        button->setTag(static_cast<int>(i));
        button->setPosition(Vec2(std::trunc(0.75f * card.width), top - button->getContentSize().height / 2.f));
        _menu->addChild(button);
        top -= button->getContentSize().height + spacing;
    }

    // The default picture stays only if the list is empty; otherwise setIndex replaces it below.
    _preview = Sprite::create(kDefaultPreviewPicture);
    _preview->setPosition(Vec2(0.25f * card.width, below / 2.f));
    _previewAreaHeight = below;
    _card->addChild(_preview, kPreviewZOrder);

    // Comes last because setIndex needs the buttons, the preview and _previewAreaHeight.
    setIndex(selectedIndex);
    return true;
}

void GeneralSelectPopup::setIndex(int index) {
    // With three items, index 7 becomes 2 and -1 becomes 0. An empty list gives 0 as well, which
    // keeps the clamp's bounds valid but names no item, so _items must be checked before the index
    // is used.
    const int last = std::max(0, static_cast<int>(_items.size()) - 1);
    _selectedIndex = std::clamp(index, 0, last);
    // Goes through all the items, not just the new choice, so that the caption selected before
    // gets its normal colour back.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        auto* button = dynamic_cast<MenuItemSprite*>(_menu->getChildByTag(static_cast<int>(i)));
        if (!button) continue;
        auto* caption = dynamic_cast<Label*>(button->getChildByTag(PickerButton::kCaptionTag));
        const GeneralSelectableItem& item = _items[i];
        if (static_cast<int>(i) == _selectedIndex) {
            _menu->setChosenItem(button);
            if (caption) caption->setTextColor(item.selectedTextColour);
            _preview->setTexture(item.imageFile);
            // Fitted again after each change of texture, as the items' pictures may differ in
            // size.
            fitPreviewInCard(_preview, _previewAreaHeight);
        } else if (caption) {
            caption->setTextColor(item.normalTextColour);
        }
    }
}

void GeneralSelectPopup::buttonAction(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // Taps during the closing are ignored, so the selection on show stays the one that was
    // reported.
    if (isHiding() || !button) return;
    setIndex(button->getTag());
}

void GeneralSelectPopup::hidePopup(bool animated) {
    // Taken before the base class starts the closing, so a second call does not report again.
    const bool reported = isHiding();
    BaseBlockPopup::hidePopup(animated);
    if (reported || !_delegate || _items.empty()) return;
    _delegate->popupDidSelect(this, _items[static_cast<std::size_t>(_selectedIndex)]);
}
