/*
 * Shows a column of colour buttons beside a picture of the robot and tints the picture's chest
 * light with the current choice. init sizes the card to the screen, scales the buttons to fit the
 * space under the title bar, builds the preview and finally applies the opening colour. A button
 * press looks its colour up in kColorChoices by tag and passes it to setColor, which stores and
 * shows it. hidePopup gives the stored colour to the delegate.
 */
#include "ui/SelectLEDColorPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/PickerButton.h"
#include "ui/SelectLEDColorPopupDelegate.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <algorithm>

using namespace engine;

namespace {

// Taller than the standard card, for nine buttons; the names differ from the base class's own sizes.
constexpr float kColorCardWidthSmall = 260.f;
constexpr float kColorCardWidthLarge = 460.f;
constexpr float kColorCardMaxHeightSmall = 350.f;
constexpr float kColorCardMaxHeightLarge = 520.f;
constexpr float kSpacingSmall = 10.f;
constexpr float kSpacingLarge = 20.f;
constexpr int kMenuZOrder = 6;
constexpr int kPreviewZOrder = 70;
constexpr const char* kButtonPicture = "res/LargeEditSection.png";
// Where the chest lens lies on the standard edition's front picture, as a share of its size.
constexpr Vec2 kToboChestLens(216.f / 432.f, 360.f / 586.f);

} // namespace

// The order is the order of the buttons from top to bottom, and the index is the button's tag. The
// first colour of a row is both the button's fill and the value reported, so altering it also
// changes which current colour selects that button.
const SelectLEDColorPopup::ColorChoice SelectLEDColorPopup::kColorChoices[9] = {
    {"chest_led_red", {255, 0, 0}, {150, 0, 0}, {255, 255, 255, 255}},
    {"chest_led_green", {0, 255, 0}, {0, 150, 0}, {0, 0, 0, 255}},
    {"chest_led_blue", {0, 0, 255}, {0, 0, 150}, {255, 255, 255, 255}},
    {"chest_led_cyan", {0, 255, 255}, {0, 150, 150}, {0, 0, 0, 255}},
    {"chest_led_yellow", {255, 255, 0}, {150, 150, 0}, {0, 0, 0, 255}},
    {"chest_led_orange", {255, 127, 0}, {150, 65, 0}, {255, 255, 255, 255}},
    {"chest_led_magenta", {255, 0, 255}, {150, 0, 150}, {255, 255, 255, 255}},
    {"chest_led_purple", {140, 0, 255}, {70, 0, 150}, {255, 255, 255, 255}},
    {"chest_led_white", {255, 255, 255}, {150, 150, 150}, {0, 0, 0, 255}},
};

SelectLEDColorPopup* SelectLEDColorPopup::create(int projectType, const Color3B& currentColor, const Color3B& barColor,
                                                 const std::string& title) {
    return initOrDelete(new SelectLEDColorPopup(), [&](SelectLEDColorPopup* popup) {
        return popup->init(projectType, currentColor, barColor, title);
    });
}

bool SelectLEDColorPopup::init(int projectType, const Color3B& currentColor, const Color3B& barColor,
                               const std::string& title) {
    const bool bimlet = projectType == kProjectTypeBimlet;
    const float visibleHeight = Director::getInstance()->getVisibleSize().height;
    // The card keeps its full height only where it fits in nine tenths of the visible height. In
    // the small layout, a visible height of 320 gives min(350, 288) = 288, and one of 400 gives
    // 350.
    const Size cardSize = isLargeLayout()
                              ? Size(kColorCardWidthLarge, std::min(kColorCardMaxHeightLarge, 0.9f * visibleHeight))
                              : Size(kColorCardWidthSmall, std::min(kColorCardMaxHeightSmall, 0.9f * visibleHeight));
    if (!BaseBlockPopup::init(projectType, barColor, bimlet ? Color3B::BLACK : Color3B::WHITE, title, cardSize))
        return false;
    const float width = cardSize.width;
    const float below = cardSize.height - static_cast<float>(_barHeight);
    const float spacing = pickLayoutSize(kSpacingSmall, kSpacingLarge);

    _menu = PickerMenu::create();
    _menu->setPosition(Vec2::ZERO);
    _card->addChild(_menu, kMenuZOrder);
    const int count = static_cast<int>(std::size(kColorChoices));
    const float pictureHeight = Sprite::create(kButtonPicture)->getContentSize().height;
    // Nine buttons have eight gaps between them. Only the button pictures are scaled, so the gaps
    // are passed separately as a fixed height.
    const float buttonScale =
        fitPictureScale(static_cast<float>(count) * pictureHeight, static_cast<float>(count - 1) * spacing, below);
    const float buttonHeight = buttonScale * pictureHeight;
    // The column is centred in the area below the title bar.
    float top = (below + static_cast<float>(count) * buttonHeight + static_cast<float>(count - 1) * spacing) / 2.f;
    for (int i = 0; i < count; ++i) {
        const ColorChoice& choice = kColorChoices[i];
        MenuItemSprite* button = PickerButton::create(kButtonPicture, choice.color, choice.pressedColor,
                                                      LocalizedString::create(choice.captionKey), choice.captionColor,
                                                      [this](Ref* sender) { buttonAction(sender); });
        button->setTag(i);
        PickerButton::setScaleKeepingCaption(button, buttonScale);
        // Here top is the upper edge of the current button, so its centre lies half a button
        // lower; the end of the loop moves top on by one button and one gap.
        button->setPosition(Vec2(0.75f * width, top - buttonHeight / 2.f));
        _menu->addChild(button);
        // The match is exact: {254, 0, 0} does not select the red button.
        if (choice.color == currentColor) _menu->setChosenItem(button);
        top -= buttonHeight + spacing;
    }

    Sprite* preview = Sprite::create(bimlet ? "res/bimlet/bimletLEDFront.png" : "res/ToboFront.png");
    const Size previewSize = preview->getContentSize();
    _light = Sprite::create(bimlet ? "res/bimlet/bimletLEDLight.png" : "res/ChestLight.png");
    // The two editions differ here: one light picture is centred on the front picture, the other
    // sits at the lens position.
    _light->setPosition(bimlet ? Vec2(previewSize.width / 2.f, previewSize.height / 2.f)
                               : Vec2(previewSize.width * kToboChestLens.x, previewSize.height * kToboChestLens.y));
    // As a child of the preview, the light stays on its spot when the preview is placed and fitted
    // into the card.
    preview->addChild(_light);
    preview->setPosition(Vec2(0.25f * width, below / 2.f));
    fitPreviewInCard(preview, below);
    _card->addChild(preview, kPreviewZOrder);

    // Done last because the light has to exist to take the colour. It also keeps a current colour
    // that matched no button.
    setColor(currentColor);
    return true;
}

void SelectLEDColorPopup::setColor(const Color3B& color) {
    _chosenColor = color;
    // This overrides the node's setColor, so it can be called before init has made the light; the
    // colour is then only stored. The base version is not called, so the popup itself is not
    // tinted.
    if (_light) _light->setColor(color);
}

void SelectLEDColorPopup::buttonAction(Ref* sender) {
    auto* button = dynamic_cast<MenuItem*>(sender);
    if (isHiding() || !button) return;
    const int tag = button->getTag();
    // The tag is used as an index into kColorChoices, so one outside the table is dropped before
    // anything changes.
    if (tag < 0 || tag >= static_cast<int>(std::size(kColorChoices))) return;
    _menu->setChosenItem(button);
    setColor(kColorChoices[tag].color);
}

void SelectLEDColorPopup::hidePopup(bool animated) {
    // Taken before the base call changes the hiding state; only the call that starts the closing
    // reports the colour.
    const bool reported = isHiding();
    BaseBlockPopup::hidePopup(animated);
    if (!reported && _delegate) _delegate->popupDidPickColor(this, _chosenColor);
}
