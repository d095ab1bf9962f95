/*
 * Builds the whole card once in init and afterwards only swaps text and recolours dots. The
 * transparent card holds a grey frame, the frame holds an inner box, and the title, pages, dots
 * and text are all children of that box. Layout runs downwards: the measured title height fixes
 * the page area, the page area fixes the dot row, and the dot row limits the height of the text. A
 * swipe arrives through pageViewCallback, which hands the page to showTutorialDesc; that method
 * needs the label and the dots, so init must have succeeded first.
 */
#include "ui/StartGuidePopup.h"

#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/TouchableLayerColor.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {

constexpr const char* kBoxPicture = "res/Scrollbar.png";
constexpr const char* kDotPicture = "res/pagingDot.png";
const Rect kBoxCapInsets(5.f, 5.f, 1.f, 1.f);
constexpr Color3B kFrameColor(218, 218, 218);
constexpr Color4B kTextColor(100, 100, 100, 255);
constexpr Color3B kDotColor(180, 180, 180);
constexpr Color3B kCurrentDotColor(38, 188, 252);
// Taken off the total width and height, so half of it, 10, shows as a grey border on each side of
// the centred box.
constexpr float kFrameInset = 20.f;
constexpr float kTitleMargin = 4.f;
constexpr float kPageShare = 0.6f;
// The dots sit in a row centred on the box, this far apart and this far below the pages.
constexpr float kDotSpacing = 16.f;
// Half the length of the dot row: eight dots have seven gaps, and 7 * 16 / 2 = 56. It must change
// together with kPageCount or kDotSpacing, or the row is no longer centred.
constexpr float kDotsHalfSpan = 56.f;
constexpr float kDotsBelowPages = 10.f;
constexpr float kDescriptionAboveDots = 14.f;
constexpr float kDescriptionWidthShare = 0.9f;
constexpr float kDescriptionBottom = 4.f;

// Pages count from 0 but the pictures count from 1, so page 0 uses guide_step_1.png.
std::string pagePicture(int page) {
    return "res/guide_step_" + std::to_string(page + 1) + ".png";
}

std::string pageTextKey(int page) {
    return "guide_step_" + std::to_string(page + 1);
}

} // namespace

StartGuidePopup::StartGuidePopup() = default;

bool StartGuidePopup::init() {
    if (!BaseControlPopup::init()) return false;

    const float visibleHeight = Director::getInstance()->getVisibleSize().height;
    // The height is the smaller of the fixed limit and 90 % of the visible height. In the small
    // layout a visible height of 480 gives 432, while 568 would give 511.2 and is held at 450.
    const Size cardSize =
        isLargeLayout() ? Size(kCardWidthLarge, std::min(kCardMaxHeightLarge, kCardMaxHeightShare * visibleHeight))
                        : Size(kCardWidthSmall, std::min(kCardMaxHeightSmall, kCardMaxHeightShare * visibleHeight));
    TouchableLayerColor* card = TouchableLayerColor::create(Color4B(0, 0, 0, 0), cardSize.width, cardSize.height);

    NineSliceSprite* frame = NineSliceSprite::create(kBoxPicture, kBoxCapInsets);
    frame->setColor(kFrameColor);
    frame->setPreferredSize(cardSize);
    frame->setPosition(cardSize.width / 2, cardSize.height / 2);
    card->addChild(frame);

    NineSliceSprite* box = NineSliceSprite::create(kBoxPicture, kBoxCapInsets);
    box->setPreferredSize(Size(cardSize.width - kFrameInset, cardSize.height - kFrameInset));
    box->setPosition(cardSize.width / 2, cardSize.height / 2);
    frame->addChild(box);
    // Everything below is placed in the box's own space, with y growing upwards from its bottom
    // edge.
    const float width = box->getContentSize().width;
    const float height = box->getContentSize().height;

    _titleLabel = createLanguageFontBoldLabel(LocalizedString::create("guide_title"),
                                              pickLayoutSize(kTitleFontSizeSmall, kTitleFontSizeLarge));
    _titleLabel->setTextColor(kTextColor);
    _titleLabel->setHorizontalAlignment(TextHAlignment::CENTER);
    // The height depends on the translated text and the font size, so it is measured from the
    // finished label.
    const float titleHeight = _titleLabel->getContentSize().height;
    _titleLabel->setPosition(width / 2, height - kTitleMargin - titleHeight / 2);
    box->addChild(_titleLabel);

    // Despite its name, this is the space left under the title, less a margin on both sides of it.
    // A box 430 high with a title of 24 leaves 398; the pages then take 238.8 of it and start at y
    // = 159.2.
    const float aboveTitle = height - 2 * kTitleMargin - titleHeight;
    const float pageHeight = kPageShare * std::floor(aboveTitle);
    const Size pageSize(width, pageHeight);
    _pageView = PageView::create();
    _pageView->setDirection(ScrollView::Direction::HORIZONTAL);
    _pageView->setTouchEnabled(true);
    _pageView->setContentSize(pageSize);
    _pageView->setPosition(0.f, aboveTitle - pageHeight);
    box->addChild(_pageView);

    const float dotY = _pageView->getPositionY() - kDotsBelowPages;
    // Each pass adds one page and one dot, which keeps _dots[i] matched to page i as
    // showTutorialDesc expects.
    for (int page = 0; page < kPageCount; ++page) {
        Node* pageNode = Node::create();
        pageNode->setContentSize(pageSize);
        Sprite* picture = Sprite::create(pagePicture(page));
        picture->setPosition(width / 2, pageHeight / 2);
        const float pictureHeight = picture->getContentSize().height;
        // Pictures are only ever shrunk, and by height alone: one twice as high as the page gets a
        // scale of 0.5, a lower one keeps its size.
        if (pictureHeight > pageHeight) picture->setScale(pageHeight / pictureHeight);
        pageNode->addChild(picture);
        _pageView->addPage(pageNode);

        Sprite* dot = Sprite::create(kDotPicture);
        dot->setColor(kDotColor);
        dot->setPosition(width / 2 - kDotsHalfSpan + kDotSpacing * static_cast<float>(page), dotY);
        box->addChild(dot);
        _dots.push_back(dot);
    }
    // The listener holds a bare this pointer, so the page view must not outlive the popup.
    _pageView->addEventListener([this](Ref* sender, PageView::EventType type) { pageViewCallback(sender, type); });

    _descriptionLabel = createLanguageFontLabel(
        "", pickLayoutSize(kDescriptionFontSizeSmall, kDescriptionFontSizeLarge),
        Size(kDescriptionWidthShare * width, dotY - kDescriptionAboveDots), TextHAlignment::LEFT, TextVAlignment::TOP);
    _descriptionLabel->setTextColor(kTextColor);
    // Anchored at its bottom edge, the text block rises from kDescriptionBottom and its top ends
    // 10 below the centres of the dots (14 - 4).
    _descriptionLabel->setAnchorPoint(Vec2(0.5f, 0.f));
    _descriptionLabel->setPosition(width / 2, kDescriptionBottom);
    box->addChild(_descriptionLabel);

    // The first page is shown by hand, and only here, after the label and all the dots exist.
    showTutorialDesc(0);
    setPopupContentNode(card);
    return true;
}

void StartGuidePopup::pageViewCallback(Ref* sender, PageView::EventType type) {
    if (sender != _pageView || type != PageView::EventType::TURNING) return;
    // The index is compared as an unsigned number, so one past the end, or a negative one turned
    // into a huge value, becomes the last page.
    const auto page = std::min<std::size_t>(_pageView->getCurrentPageIndex(), kPageCount - 1);
    showTutorialDesc(static_cast<int>(page));
}

void StartGuidePopup::showTutorialDesc(int page) {
    if (page < 0 || page >= kPageCount) return;
    _descriptionLabel->setString(LocalizedString::create(pageTextKey(page).c_str()));
    // Recolouring every dot saves remembering which one was marked before.
    for (int i = 0; i < kPageCount; ++i)
        _dots[i]->setColor(i == page ? kCurrentDotColor : kDotColor);
}
