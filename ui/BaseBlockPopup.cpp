/*
 * Builds the popup's card in init and hands it to the base class as the content node, so a
 * subclass can add its own children to the card once init has returned true. The two fit functions
 * are for pickers that lay out pictures afterwards: one computes a scale for a row or column, the
 * other rescales a single placed picture using the card and frame flag that init stored.
 */
#include "ui/BaseBlockPopup.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/services/Director.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr const char* kBimletCardFrame = "res/bimlet/popup_1_base.png";
}

// The height is chosen once here and kept for the popup's life, even if the layout answer changes
// later.
BaseBlockPopup::BaseBlockPopup() : _barHeight(pickLayoutSize(kBarHeightSmall, kBarHeightLarge)) {}

float BaseBlockPopup::fitPictureScale(float pictures, float gaps, float room) {
    // The test allows 4 units per edge but shrinking aims for 12. In a room of 260 with gaps of
    // 60, pictures of 190 stay at 1, while 200 gives (260 - 24 - 60) / 200 = 0.88. Gaps wider than
    // the room clamp to 0.
    if (pictures <= 0.f || pictures + gaps <= room - 2.f * kCardEdgeClearance) return 1.f;
    return std::clamp((room - 2.f * kCardFrameInset - gaps) / pictures, 0.f, 1.f);
}

void BaseBlockPopup::fitPreviewInCard(Node* picture, float below) const {
    if (!picture || !_card) return;
    const Size size = picture->getContentSize();
    const Vec2 centre = picture->getPosition();
    const float width = _card->getContentSize().width;
    // Scaling is about the centre, so the nearer edge decides: a centre at x = 60 on a 260 card
    // leaves 120 across.
    const float across = 2.f * std::min(centre.x, width - centre.x);
    const float down = 2.f * std::min(centre.y, below - centre.y);
    const float frame = _framed ? kCardFrameBand : 0.f;
    if (size.width <= across - 2.f * frame && size.height <= down - 2.f * frame) {
        picture->setScale(1.f);
        return;
    }
    const auto shrink = [](float length, float room) {
        // An empty side yields 1, which avoids dividing by zero and lets the other side decide.
        return length <= 0.f ? 1.f : std::clamp((room - 2.f * kCardFrameInset) / length, 0.f, 1.f);
    };
    // One factor for both axes keeps the proportions.
    picture->setScale(std::min(shrink(size.width, across), shrink(size.height, down)));
}

Size BaseBlockPopup::getDefaultCardSize() {
    const float visibleHeight = Director::getInstance()->getVisibleSize().height;
    if (isLargeLayout())
        return Size(kCardWidthLarge, std::min(kCardMaxHeightLarge, kCardMaxHeightShare * visibleHeight));
    // With a visible height of 300, the share gives 270 rather than 320.
    return Size(kCardWidthSmall, std::min(kCardMaxHeightSmall, kCardMaxHeightShare * visibleHeight));
}

bool BaseBlockPopup::init(int projectType, const Color3B& barColor, const Color3B& titleColor, const std::string& title,
                          const Size& size) {
    if (!BaseControlPopup::init()) return false;
    _barColor = barColor;
    _titleColor = titleColor;
    const Size cardSize = size == Size::ZERO ? getDefaultCardSize() : size;

    _card = TouchableLayerColor::create(Color4B(255, 255, 255, 255), cardSize.width, cardSize.height);
    _framed = projectType == kProjectTypeBimlet;
    if (_framed) {
        NineSliceSprite* frame = NineSliceSprite::create(kBimletCardFrame);
        Size picture = frame->getOriginalSize();
        // A one-unit centre cell a third of the way in leaves the borders unstretched while the
        // middle fills the card.
        frame->setCapInsets(Rect(picture.width / 3, picture.height / 3, 1, 1));
        frame->setPreferredSize(cardSize);
        frame->setColor(barColor);
        frame->setPosition(cardSize.width / 2, cardSize.height / 2);
        _card->addChild(frame, 0);
    }

    const float barHeight = static_cast<float>(_barHeight);
    LayerColor* bar = LayerColor::create(Color4B(barColor.r, barColor.g, barColor.b, 255), cardSize.width, barHeight);
    bar->setAnchorPoint(Vec2::ZERO);
    bar->setPosition(0, cardSize.height - barHeight);
    _card->addChild(bar, kTitleBarZOrder);

    const Size barSize(cardSize.width, barHeight);
    _titleLabel = createLanguageFontBoldLabel(title, pickLayoutSize(kTitleFontSizeSmall, kTitleFontSizeLarge), barSize,
                                              TextHAlignment::CENTER, TextVAlignment::CENTER);
    _titleLabel->setTextColor(Color4B(titleColor.r, titleColor.g, titleColor.b, 255));
    _titleLabel->setPosition(barSize.width / 2, barSize.height / 2);
    bar->addChild(_titleLabel);

    setPopupContentNode(_card);
    return true;
}
