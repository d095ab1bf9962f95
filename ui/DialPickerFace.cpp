/*
 * Builds the shared pieces of a dial picker's card, stacked by fixed z-orders with the background
 * lowest and the icon on top. The pieces are placed from one another, so the order of calls
 * matters: placeOnBackground needs the finished background, and addIconAbove needs the label from
 * addValueLabel.
 */
#include "ui/DialPickerFace.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"

using namespace engine;

namespace {
constexpr Color3B kBackgroundColour(200, 200, 200);
constexpr float kIconGap = 4.f;
constexpr int kBackgroundZOrder = 3;
constexpr int kDialZOrder = 4;
constexpr int kValueZOrder = 5;
constexpr int kIconZOrder = 6;
} // namespace

Sprite* DialPickerFace::createTinted(const std::string& file, const Color3B& color) {
    Sprite* sprite = Sprite::create(file);
    sprite->setColor(color);
    return sprite;
}

Sprite* DialPickerFace::addBackground(Node* card, int barHeight) {
    Sprite* background = createTinted(kTrackPicture, kBackgroundColour);
    const Size& size = card->getContentSize();
    // On a card 300 wide and 400 high with a bar of 40, the centre is (150, 180): half of the 360
    // left below the bar.
    background->setPosition(Vec2(size.width / 2.f, (size.height - static_cast<float>(barHeight)) / 2.f));
    card->addChild(background, kBackgroundZOrder);
    return background;
}

void DialPickerFace::placeOnBackground(Node* dial, Node* card, const Sprite* background) {
    const Size& size = background->getContentSize();
    // This is the background's lower left corner, taking its position as its centre.
    dial->setPosition(background->getPosition() - Vec2(size.width / 2.f, size.height / 2.f));
    card->addChild(dial, kDialZOrder);
}

Label* DialPickerFace::addValueLabel(Node* card, const Vec2& position, const Color4B& color) {
    Label* label = createLanguageFontLabel(" ", pickLayoutSize(kValueFontSizeSmall, kValueFontSizeLarge));
    label->setTextColor(color);
    label->setPosition(position);
    card->addChild(label, kValueZOrder);
    return label;
}

Sprite* DialPickerFace::addIconAbove(Node* card, const std::string& file, const Label* label) {
    if (file.empty()) return nullptr;
    Sprite* icon = Sprite::create(file);
    // With a label 20 high and an icon 30 high, the icon's centre is 10 + 4 + 15 = 29 above the
    // label's.
    icon->setPosition(label->getPosition() +
                      Vec2(0.f, label->getContentSize().height / 2.f + kIconGap + icon->getContentSize().height / 2.f));
    card->addChild(icon, kIconZOrder);
    return icon;
}
