/*
 * Builds the hint box in one pass: init lays a tinted background over the whole size, then stacks
 * a title and a text from the top down, the text taking whatever height the title leaves. The
 * static key lookups are separate from the box, so a caller fetches and localises the texts before
 * create.
 */
#include "editor/HintsBoxView.h"

#include "blocks/BlockKinds.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "ui/LanguageFontLabel.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

constexpr Color3B kBackgroundTint(224, 228, 205);
constexpr Rect kBackgroundCapInsets(5.f, 5.f, 1.f, 1.f);
constexpr float kTitleFontSize = 16.f;
constexpr float kTextFontSize = 14.f;
constexpr float kTitleBoxHeight = 24.f;
constexpr float kTextWidthShare = 0.9f;
constexpr float kEdgeGap = 4.f;

} // namespace

// One edition's caption key serves both editions, so no project type is asked for.
const char* HintsBoxView::getTitleKey(int controlType) {
    return BlockKinds::getCaptionKey(controlType, kProjectTypeTobo);
}

const char* HintsBoxView::getTextKey(int controlType) {
    return BlockKinds::getHintKey(controlType);
}

HintsBoxView* HintsBoxView::create(const Size& size, const std::string& title, const std::string& text) {
    return initOrDelete(new HintsBoxView(), [&](HintsBoxView* box) { return box->init(size, title, text); });
}

bool HintsBoxView::init(const Size& size, const std::string& title, const std::string& text) {
    if (!Node::init()) return false;
    const float w = size.width;
    const float h = size.height;
    setContentSize(size);

    NineSliceSprite* background = NineSliceSprite::create("res/Scrollbar.png", kBackgroundCapInsets);
    background->setColor(kBackgroundTint);
    background->setPreferredSize(size);
    background->setPosition(w / 2, h / 2);
    addChild(background);

    // Both labels sit on the background, whose lower-left corner matches the box's, so box
    // coordinates hold for them too.
    titleLabel = createLanguageFontBoldLabel(title, kTitleFontSize, Size(kTextWidthShare * w, kTitleBoxHeight),
                                             TextHAlignment::LEFT, TextVAlignment::CENTER);
    titleLabel->setTextColor(Color4B::BLACK);
    const float titleHeight = titleLabel->getContentSize().height;
    titleLabel->setPosition(w / 2, h - kEdgeGap - titleHeight / 2);
    background->addChild(titleLabel);

    // Three gaps are taken off: above the title, between title and text, and below the text. With
    // h = 120 and a title 24 high, the text gets 120 - 12 - 24 = 84.
    textLabel = createLanguageFontLabel(text, kTextFontSize, Size(kTextWidthShare * w, h - 3 * kEdgeGap - titleHeight),
                                        TextHAlignment::LEFT, TextVAlignment::TOP);
    // Anchored at its top middle, the text hangs down from the y set below: in the same example
    // the title's centre is at 104 and the text runs from 88 down to 4.
    textLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    textLabel->setTextColor(Color4B::BLACK);
    textLabel->setPosition(w / 2, titleLabel->getPositionY() - titleHeight / 2 - kEdgeGap);
    background->addChild(textLabel);
    return true;
}
