/*
 * Draws a number display over a grid of twelve tinted keys and edits one whole number with them.
 * init() sizes the grid from the card the base class made and gives each key a tag. A press
 * reaches buttonAction(), which works out the new number from that tag and passes it to
 * setValue(), where _value and the display change together. hidePopup() hands the final number to
 * the delegate.
 */
#include "ui/NumPadPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/NumPadPopupDelegate.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kKeyPicture = "res/numPadButton.png";
constexpr float kFontSizeSmall = 16.f;
constexpr float kFontSizeLarge = 20.f;
constexpr float kDisplayGap = 10.f;
constexpr float kBottomMargin = 15.f;
constexpr float kRowGap = 5.f;
constexpr float kColumnGap = 10.f;
constexpr int kDisplayZOrder = 5;
constexpr int kKeysZOrder = 6;

struct Key {
    const char* caption;
    int tag;
};
// Row by row from the top.
constexpr std::array<Key, 12> kKeys = {{{"1", 1},
                                        {"2", 2},
                                        {"3", 3},
                                        {"4", 4},
                                        {"5", 5},
                                        {"6", 6},
                                        {"7", 7},
                                        {"8", 8},
                                        {"9", 9},
                                        {"C", NumPadPopup::kClearTag},
                                        {"0", 0},
                                        {"X", NumPadPopup::kDeleteTag}}};

struct Palette {
    Color3B bar, title;
    Color4B display;
    Color3B digit, caption, deleteKey, clearKey;
};
constexpr Palette kToboPalette{{215, 161, 39},  {255, 255, 255}, {100, 100, 100, 255}, {130, 130, 130},
                               {255, 255, 255}, {255, 99, 71},   {64, 224, 208}};
constexpr Palette kBimletPalette{{254, 110, 22}, {0, 0, 0},     {254, 110, 22, 255}, {254, 110, 22},
                                 {0, 0, 0},      {255, 220, 0}, {68, 149, 199}};

Color3B keyColour(const Palette& palette, int tag) {
    if (tag == NumPadPopup::kDeleteTag) return palette.deleteKey;
    if (tag == NumPadPopup::kClearTag) return palette.clearKey;
    return palette.digit;
}

} // namespace

NumPadPopup* NumPadPopup::create(int projectType, int value, int digitLimit, const std::string& title) {
    return initOrDelete(new NumPadPopup(),
                        [&](NumPadPopup* popup) { return popup->init(projectType, value, digitLimit, title); });
}

bool NumPadPopup::init(int projectType, int value, int digitLimit, const std::string& title) {
    const Palette& palette = projectType == kProjectTypeBimlet ? kBimletPalette : kToboPalette;
    // No card size is asked for here, so the layout below reads it from the card, which can be
    // relied on only once this call has succeeded.
    if (!BaseBlockPopup::init(projectType, palette.bar, palette.title, title, Size::ZERO)) return false;
    _digitLimit = digitLimit;
    const float fontSize = pickLayoutSize(kFontSizeSmall, kFontSizeLarge);
    const Size card = _card->getContentSize();

    _display = createLanguageFontLabel("0", fontSize);
    _display->setTextColor(palette.display);
    const Size pictureSize = Sprite::create(kKeyPicture)->getContentSize();
    const float displayHeight = _display->getContentSize().height;
    const float below = card.height - static_cast<float>(_barHeight);
    // One scale serves both directions: the smaller of the one that fits three keys across and the
    // one that fits four rows under the display.
    const float keyScale =
        std::min(fitPictureScale(3.f * pictureSize.width, 2.f * kColumnGap, card.width),
                 fitPictureScale(4.f * pictureSize.height, displayHeight + kDisplayGap + kBottomMargin, below));
    const Size keySize = pictureSize * keyScale;
    // Whole-number steps for the grid; the keys themselves keep the exact scaled size.
    const float keyWidth = std::trunc(keySize.width);
    const float keyHeight = std::trunc(keySize.height);
    // Display and keys together are centred in the area below the title bar.
    const float top = (below + displayHeight + kDisplayGap + 4.f * keySize.height + kBottomMargin) / 2.f;
    // With 300 free below the bar and a block 260 high, top is 280, leaving 20 above and 20
    // beneath. The 15 of kBottomMargin in that block equals the three row gaps of 5, so a change
    // to either one shifts the centring.
    _display->setPosition(Vec2(card.width / 2.f, top - displayHeight / 2.f));
    _card->addChild(_display, kDisplayZOrder);

    _keys = Menu::create();
    _keys->setPosition(Vec2::ZERO);
    _card->addChild(_keys, kKeysZOrder);
    const float firstRowTop = top - (displayHeight + kDisplayGap);
    const float firstColumnLeft = (card.width - (3.f * keyWidth + 2.f * kColumnGap)) / 2.f;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const Key& key = kKeys[i];
        // Column is i % 3 and row is i / 3: the "0" key, i = 10, lands in column 1 of row 3, the
        // middle of the bottom row.
        const float left = firstColumnLeft + static_cast<float>(i % 3) * (keyWidth + kColumnGap);
        const float rowTop = firstRowTop - static_cast<float>(i / 3) * (keyHeight + kRowGap);
        const Color3B colour = keyColour(palette, key.tag);
        Sprite* normal = Sprite::create(kKeyPicture);
        normal->setColor(colour);
        Sprite* selected = Sprite::create(kKeyPicture);
        selected->setColor(colour);
        MenuItemSprite* button =
            MenuItemSprite::create(normal, selected, [this](Ref* sender) { buttonAction(sender); });
        button->setScale(keyScale);
        button->setPosition(Vec2(left + keySize.width / 2.f, rowTop - keySize.height / 2.f));
        _keys->addChild(button, static_cast<int>(i), key.tag);

        Label* caption = createLanguageFontLabel(key.caption, fontSize);
        caption->setColor(palette.caption);
        // The caption belongs to the card, so the key's scale does not shrink it; adding the
        // menu's position turns the key's place into card coordinates.
        caption->setPosition(_keys->getPosition() + button->getPosition());
        _card->addChild(caption, kKeysZOrder + 1);
    }

    // Comes after the layout because setValue() writes to the display made above.
    setValue(value);
    return true;
}

void NumPadPopup::setValue(int value) {
    // -5 becomes 0 and 123456 becomes 99999.
    _value = std::clamp(value, 0, kMaxValue);
    _display->setString(std::to_string(_value));
}

void NumPadPopup::buttonAction(Ref* sender) {
    auto* key = dynamic_cast<Node*>(sender);
    if (isHiding() || !key) return;
    const int tag = key->getTag();
    // Delete drops the last digit: 123 becomes 12, and 7 becomes 0. A digit is appended only to a
    // number up to 9999, since 9999 * 10 + 9 is exactly kMaxValue; from 10000 on the press leaves
    // the number as it is, where the clamp alone would turn it into 99999.
    int value = _value;
    if (tag == kDeleteTag)
        value /= 10;
    else if (tag == kClearTag)
        value = 0;
    else if (tag >= 0 && tag <= 9 && value <= kMaxValue / 10)
        value = value * 10 + tag;
    setValue(value);
}

void NumPadPopup::hidePopup(bool animated) {
    // Read before the base call, which starts the hiding: afterwards a first close could not be
    // told from a repeated one.
    const bool reported = isHiding();
    BaseBlockPopup::hidePopup(animated);
    if (!reported && _delegate) _delegate->popupDidEnterNumber(this, _value);
}
