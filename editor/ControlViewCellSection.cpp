/*
 * Builds a palette entry from a block kind: a scaled picture with a localised caption on it. An
 * entry starts out empty and needs its width set before setControlType, which takes the pictures
 * and colour from BlockTable and the caption key from the table here. The caption and the extra
 * pieces of a repeat block are children of the picture, so one scale sizes them all. The entry's
 * height follows from that scale and is valid only after the call.
 */
#include "editor/ControlViewCellSection.h"

#include "blocks/BlockTable.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <array>

using namespace engine;

namespace {

// The caption box is measured on the event picture in both editions, so captions wrap alike everywhere.
constexpr const char* kCaptionMeasurePicture = "res/toboBlockStart.png";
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

struct CaptionKeys {
    ControlType type;
    const char* standard;
    const char* licensed;
};

// Only the two chest rows differ between the editions. A kind without a row gets an empty key from
// getCaptionKey.
constexpr std::array<CaptionKeys, 18> kCaptionKeys{{
    {kControlTypeEventStart, "event_start", "event_start"},
    {kControlTypeEventPositionChange, "event_position_change", "event_position_change"},
    {kControlTypeEventSwipe, "event_swipe_gesture", "event_swipe_gesture"},
    {kControlTypeEventWeight, "event_weight", "event_weight"},
    {kControlTypeEventClaps, "event_clap", "event_clap"},
    {kControlTypeLogicWait, "logic_wait", "logic_wait"},
    {kControlTypeLogicRepeat, "logic_repeat", "logic_repeat"},
    {kControlTypeActionChestLED, "actions_chest_led", "action_led_color"},
    {kControlTypeActionChestFlash, "actions_chest_flash", "action_led_flash"},
    {kControlTypeActionPlaySound, "actions_sfx", "actions_sfx"},
    {kControlTypeActionHeadLight, "actions_eye_led", "actions_eye_led"},
    {kControlTypeActionFallOver, "actions_fall_over", "actions_fall_over"},
    {kControlTypeActionSetVolume, "actions_volume", "actions_volume"},
    {kControlTypeMotionForwardDistance, "motion_drive_distance", "motion_drive_distance"},
    {kControlTypeMotionForwardTime, "motion_forward_time", "motion_forward_time"},
    {kControlTypeMotionBackwardTime, "motion_backward_time", "motion_backward_time"},
    {kControlTypeMotionRotation, "motion_rotate", "motion_rotate"},
    {kControlTypeMotionPath, "motion_follow_path", "motion_follow_path"},
}};

// Relies on the enum's order: the event kinds must stay together, from kControlTypeEventStart to
// just before kControlTypeLogicWait.
bool isEventType(ControlType type) {
    return type >= kControlTypeEventStart && type < kControlTypeLogicWait;
}

} // namespace

ControlViewCellSection* ControlViewCellSection::create() {
    return initOrDelete(new ControlViewCellSection(), [](ControlViewCellSection* entry) { return entry->init(); });
}

const char* ControlViewCellSection::getCaptionKey(ControlType type, int projectType) {
    for (const CaptionKeys& keys : kCaptionKeys)
        if (keys.type == type) return projectType == kProjectTypeBimlet ? keys.licensed : keys.standard;
    return "";
}

// A second call replaces the look: the old picture is removed and takes its caption along, the
// width stays and the height is worked out afresh.
void ControlViewCellSection::setControlType(ControlType type, int projectType) {
    controlType = type;
    const bool licensed = projectType == kProjectTypeBimlet;
    const float width = getContentSize().width;

    Size measure = Sprite::create(kCaptionMeasurePicture)->getContentSize();
    caption = createLanguageFontLabel(
        "", kCaptionFontSize, Size(measure.width * kCaptionBoxWidthShare, measure.height * kCaptionBoxHeightShare),
        TextHAlignment::LEFT, TextVAlignment::CENTER);
    caption->setAnchorPoint(Vec2(0.f, 0.5f));

    // Any project type other than kProjectTypeBimlet gets the Tobo look, just as getCaptionKey
    // falls back to the standard keys.
    BlockTable::Look look = BlockTable::getLook(licensed ? kProjectTypeBimlet : kProjectTypeTobo, type);
    if (picture) picture->removeFromParent();
    picture = Sprite::create(look.picture);
    picture->setColor(look.blockColour);
    // The entry fades in as a whole, caption and repeat pieces included.
    picture->setCascadeOpacityEnabled(true);
    caption->setString(LocalizedString::create(getCaptionKey(type, projectType)));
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
        // The piece is placed by its middle, so its top edge lies at -h. With h = 60 and e = 20
        // the middle is at -70 and the piece reaches down to -80, which makes the drawn height 60
        // + 80 = 140, the 2 * h + e below.
        bottom->setPosition(w / 2, -h - e / 2);
        picture->addChild(bottom);
        LayerColor* sideBar =
            LayerColor::create(Color4B(look.blockColour), w * kSideBarWidthShare, h * kSideBarHeightShare);
        // The bar starts level with the top of the bottom piece and is 1.25 h high, so it overlaps
        // the lower quarter of the upper picture and leaves no gap.
        sideBar->setPosition(0.f, -h);
        picture->addChild(sideBar);
        drawnHeight = 2 * h + e;
    }

    picture->addChild(caption);
    // The picture fills 80 % of the entry: at an entry width of 250 and a picture width of 400 the
    // scale is 0.5. A picture without width keeps scale 1 instead of dividing by zero.
    const float scale = w > 0.f ? kPictureWidthShare * width / w : 1.f;
    picture->setScale(scale);
    setContentSize(Size(width, drawnHeight * scale + kVerticalPadding));
    // Hanging the picture by its top edge lets the repeat pieces extend downwards into the height
    // just set; of the 20 points of padding, 10 end up above and 10 below.
    picture->setAnchorPoint(Vec2(0.5f, 1.f));
    picture->setPosition(width / 2, getContentSize().height - kTopMargin);
    addChild(picture);
}
