/*
 * Lays out a hint box from two ready texts and supplies the keys by which a caller finds those
 * texts. The caller looks up the title and text keys for a kind, localises them and passes the
 * results to create. The layout runs from the top down: the title's measured height decides how
 * much room the hint text gets. The kind itself is not used here; it is only stored through
 * setType so that the owner can tell which box is open.
 */
#include "editor/HintsBoxView.h"

#include "blocks/ControlType.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "ui/LanguageFontLabel.h"

#include <array>

using namespace engine;

namespace {

constexpr Color3B kBackgroundTint(224, 228, 205);
// Only the one-point middle stretches, so the 5-point corners keep their shape at both box sizes.
constexpr Rect kBackgroundCapInsets(5.f, 5.f, 1.f, 1.f);
constexpr float kTitleFontSize = 16.f;
constexpr float kTextFontSize = 14.f;
constexpr float kTitleBoxHeight = 24.f;
constexpr float kTextWidthShare = 0.9f;
constexpr float kEdgeGap = 4.f;

struct HintKeys {
    int type;
    const char* title;
    const char* text;
};

// The order of the rows does not matter, since findKeys compares the kind and takes the first
// match. A new block kind needs a row here, or its box opens with empty keys.
constexpr std::array<HintKeys, 18> kHintKeys{{
    {kControlTypeEventStart, "event_start", "desc_start"},
    {kControlTypeEventPositionChange, "event_position_change", "desc_position_change"},
    {kControlTypeEventSwipe, "event_swipe_gesture", "desc_swipe"},
    {kControlTypeEventWeight, "event_weight", "desc_weight"},
    {kControlTypeEventClaps, "event_clap", "desc_clap"},
    {kControlTypeLogicWait, "logic_wait", "desc_wait"},
    {kControlTypeLogicRepeat, "logic_repeat", "desc_repeat"},
    {kControlTypeActionChestLED, "actions_chest_led", "desc_chest_led"},
    {kControlTypeActionChestFlash, "actions_chest_flash", "desc_chest_flash"},
    {kControlTypeActionPlaySound, "actions_sfx", "desc_sfx"},
    {kControlTypeActionHeadLight, "actions_eye_led", "desc_eyes_led"},
    {kControlTypeActionFallOver, "actions_fall_over", "desc_fallover"},
    {kControlTypeActionSetVolume, "actions_volume", "desc_volume"},
    {kControlTypeMotionForwardDistance, "motion_drive_distance", "desc_forward_dist"},
    {kControlTypeMotionForwardTime, "motion_forward_time", "desc_forward_time"},
    {kControlTypeMotionBackwardTime, "motion_backward_time", "desc_backward_time"},
    {kControlTypeMotionRotation, "motion_rotate", "desc_rotate"},
    {kControlTypeMotionPath, "motion_follow_path", "desc_path"},
}};

// Points into the constant table, so the result stays valid for the whole run; null means the kind
// has no row.
const HintKeys* findKeys(int type) {
    for (const HintKeys& keys : kHintKeys)
        if (keys.type == type) return &keys;
    return nullptr;
}

} // namespace

const char* HintsBoxView::getTitleKey(int controlType) {
    const HintKeys* keys = findKeys(controlType);
    return keys ? keys->title : "";
}

const char* HintsBoxView::getTextKey(int controlType) {
    const HintKeys* keys = findKeys(controlType);
    return keys ? keys->text : "";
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
    // The background covers the box exactly, so the labels added to it can use the box's own
    // coordinates.
    background->setPosition(w / 2, h / 2);
    addChild(background);

    titleLabel = createLanguageFontBoldLabel(title, kTitleFontSize, Size(kTextWidthShare * w, kTitleBoxHeight),
                                             TextHAlignment::LEFT, TextVAlignment::CENTER);
    titleLabel->setTextColor(Color4B::BLACK);
    const float titleHeight = titleLabel->getContentSize().height;
    // With a height of 100 and a title 24 high, the title's middle is at 100 - 4 - 12 = 84. The
    // text box is then 100 - 12 - 24 = 64 high with its top at 84 - 12 - 4 = 68, which leaves a
    // gap of 4 at the bottom.
    titleLabel->setPosition(w / 2, h - kEdgeGap - titleHeight / 2);
    background->addChild(titleLabel);

    textLabel = createLanguageFontLabel(text, kTextFontSize, Size(kTextWidthShare * w, h - 3 * kEdgeGap - titleHeight),
                                        TextHAlignment::LEFT, TextVAlignment::TOP);
    // Hung by its top edge, so the text begins right below the title however tall it is.
    textLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    textLabel->setTextColor(Color4B::BLACK);
    textLabel->setPosition(w / 2, titleLabel->getPositionY() - titleHeight / 2 - kEdgeGap);
    background->addChild(textLabel);
    return true;
}
