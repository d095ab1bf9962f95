/*
 * Builds the palette's picture of one block kind: the block's body in its colour, its caption and,
 * for the repeat block, the hanging lower pieces. An entry comes from create() without a picture,
 * and setControlType() fills it in. The width must be set before that call, because the picture is
 * scaled to it and the entry's height is then worked out from the scaled picture.
 */
#include "editor/ControlViewCellSection.h"

#include "blocks/BlockKinds.h"
#include "blocks/BlockTable.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

// The caption box is measured on the event picture in both editions, so captions wrap alike everywhere.
constexpr const char* kCaptionMeasurePicture = "res/toboBlockStart.png";
// The caption box shares apply to the measuring picture and kPictureWidthShare to the entry's
// width; the other shares apply to the block's own unscaled picture.
constexpr float kCaptionFontSize = 16.f;
constexpr float kCaptionBoxWidthShare = 0.7f;
constexpr float kCaptionBoxHeightShare = 0.833f;
constexpr float kCaptionXShare = 0.144f;
constexpr float kEventCaptionYShare = 0.5f;
constexpr float kCaptionYShare = 0.555f;
constexpr float kPictureWidthShare = 0.8f;
constexpr float kVerticalPadding = 20.f;
constexpr float kTopMargin = 10.f;
constexpr float kSideBarWidthShare = 0.063f;
constexpr float kSideBarHeightShare = 1.25f;

// Relies on the order of the enum: the event kinds must stay together, directly before
// kControlTypeLogicWait, which is itself excluded.
bool isEventType(ControlType type) {
    return type >= kControlTypeEventStart && type < kControlTypeLogicWait;
}

} // namespace

ControlViewCellSection* ControlViewCellSection::create() {
    return initOrDelete(new ControlViewCellSection(), [](ControlViewCellSection* entry) { return entry->init(); });
}

void ControlViewCellSection::setControlType(ControlType type, int projectType) {
    controlType = type;
    const bool licensed = projectType == kProjectTypeBimlet;
    const float width = getContentSize().width;

    Size measure = Sprite::create(kCaptionMeasurePicture)->getContentSize();
    caption = createLanguageFontLabel(
        "", kCaptionFontSize, Size(measure.width * kCaptionBoxWidthShare, measure.height * kCaptionBoxHeightShare),
        TextHAlignment::LEFT, TextVAlignment::CENTER);
    caption->setAnchorPoint(Vec2(0.f, 0.5f));

    const int edition = licensed ? kProjectTypeBimlet : kProjectTypeTobo;
    BlockTable::Look look = BlockTable::getLook(edition, type);
    // The previous caption is a child of the previous picture and leaves with it, so a repeated
    // call doesn't stack captions.
    if (picture) picture->removeFromParent();
    picture = Sprite::create(look.picture);
    picture->setColor(look.blockColour);
    // The entry fades in as a whole, caption and repeat pieces included.
    picture->setCascadeOpacityEnabled(true);
    caption->setString(LocalizedString::create(BlockKinds::getCaptionKey(type, edition)));
    if (licensed) caption->setTextColor(Color4B::BLACK);

    const Size pictureSize = picture->getContentSize();
    const float w = pictureSize.width;
    const float h = pictureSize.height;
    caption->setPosition(w * kCaptionXShare, h * (isEventType(type) ? kEventCaptionYShare : kCaptionYShare));

    float drawnHeight = h;
    if (type == kControlTypeLogicRepeat) {
        // The bottom piece hangs one picture height below the nested one, leaving room for where the inner chain
        // would be, with the side bar joining them as on the real block.
        Sprite* bottom = Sprite::create(look.secondPicture);
        bottom->setColor(look.blockColour);
        const float e = bottom->getContentSize().height;
        // Centred on its own middle, so with h = 80 and e = 40 it sits at -100 and spans -80 to
        // -120, making the drawn height 200.
        bottom->setPosition(w / 2, -h - e / 2);
        picture->addChild(bottom);
        LayerColor* sideBar =
            LayerColor::create(Color4B(look.blockColour), w * kSideBarWidthShare, h * kSideBarHeightShare);
        sideBar->setPosition(0.f, -h);
        picture->addChild(sideBar);
        drawnHeight = 2 * h + e;
    }

    picture->addChild(caption);
    // A 200 wide picture in a 300 wide entry gets 0.8 * 300 / 200 = 1.2; a picture without width
    // keeps scale 1 to avoid dividing by zero.
    const float scale = w > 0.f ? kPictureWidthShare * width / w : 1.f;
    picture->setScale(scale);
    setContentSize(Size(width, drawnHeight * scale + kVerticalPadding));
    // Hung by its top edge because the repeat pieces reach below the picture's own box; the
    // padding left over after kTopMargin stays free underneath.
    picture->setAnchorPoint(Vec2(0.5f, 1.f));
    picture->setPosition(width / 2, getContentSize().height - kTopMargin);
    addChild(picture);
}
