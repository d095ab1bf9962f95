/*
 * Builds a two-state picture button with a centred caption and keeps that caption's size when the
 * button is scaled. create() fits the text to the unscaled button; setScaleKeepingCaption() finds
 * the caption again by its tag, fits it to the shown width and then cancels the button's scale.
 */
#include "ui/PickerButton.h"

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"

using namespace engine;

MenuItemSprite* PickerButton::create(const std::string& picture, const Color3B& normalColor,
                                     const Color3B& selectedColor, const std::string& caption,
                                     const Color4B& captionColor, const MenuItem::Callback& callback) {
    Sprite* normal = Sprite::create(picture);
    normal->setColor(normalColor);
    Sprite* selected = Sprite::create(picture);
    selected->setColor(selectedColor);
    MenuItemSprite* button = MenuItemSprite::create(normal, selected, callback);
    if (!button) return nullptr;
    const Size& size = button->getContentSize();
    Label* label = createLanguageFontLabel(caption, getCaptionFontSize());
    label->setTextColor(captionColor);
    label->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    fitToWidth(label, size.width);
    button->addChild(label, 1, kCaptionTag);
    return button;
}

float PickerButton::getCaptionFontSize() {
    return pickLayoutSize(kCaptionFontSizeSmall, kCaptionFontSizeLarge);
}

void PickerButton::setScaleKeepingCaption(MenuItemSprite* button, float scale) {
    button->setScale(scale);
    auto* caption = dynamic_cast<Label*>(button->getChildByTag(kCaptionTag));
    // A scale of zero or less cannot be divided out below, so the caption stays as it was.
    if (!caption || scale <= 0.f) return;
    fitToWidth(caption, scale * button->getContentSize().width);
    // The caption inherits the button's scale, so it is divided out: a button 400 wide at 0.5
    // shows 200, a text 240 wide is fitted to 180 by 0.75, and its own scale becomes 1.5.
    caption->setScale(caption->getScale() / scale);
}

void PickerButton::fitToWidth(Label* label, float width) {
    float textWidth = label->getContentSize().width;
    label->setScale(textWidth > kCaptionWidthShare * width ? kCaptionWidthShare * width / textWidth : 1.f);
}
