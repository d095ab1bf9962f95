/*
 * Holds a constant table with one row for each kind of block and answers questions about it by a
 * linear search on the control type. A row combines the function that creates the block with its
 * edition rule and text keys. Whether a kind can be made and whether it is offered are separate
 * answers, so a saved program can contain a block that the palette does not show. The rows never
 * change at run time, so pointers to them and to their keys stay valid for the whole program.
 */
#include "blocks/BlockKinds.h"

#include "blocks/ActionChestFlashBlock.h"
#include "blocks/ActionChestLEDBlock.h"
#include "blocks/ActionFallOverBlock.h"
#include "blocks/ActionHeadLightBlock.h"
#include "blocks/ActionPlaySoundBlock.h"
#include "blocks/ActionSetVolumeBlock.h"
#include "blocks/EventClapsBlock.h"
#include "blocks/EventPositionChangeBlock.h"
#include "blocks/EventStartBlock.h"
#include "blocks/EventSwipeBlock.h"
#include "blocks/EventWeightBlock.h"
#include "blocks/LogicRepeatBlock.h"
#include "blocks/LogicWaitBlock.h"
#include "blocks/MotionBackwardTimeBlock.h"
#include "blocks/MotionForwardDistanceBlock.h"
#include "blocks/MotionForwardTimeBlock.h"
#include "blocks/MotionPathBlock.h"
#include "blocks/MotionRotationBlock.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <array>

namespace {

using Licensed = BlockKinds::Licensed;

// Gives blocks of different classes one function type, so that their addresses fit the create
// field of a row. It works for a class whose static create takes these six arguments in this
// order; the second picture of the look is not passed on.
template <class Block> ControlBlockNode* createWithOnePicture(const BlockTable::Look& look) {
    return Block::create(look.picture, look.blockColour, look.executingColour, look.captionTextColour,
                         look.buttonColour, look.valueTextColour);
}

// The repeat block has a function of its own because its create takes a second picture straight
// after the first, which the template does not supply.
ControlBlockNode* createRepeatBlock(const BlockTable::Look& look) {
    return LogicRepeatBlock::create(look.picture, look.secondPicture, look.blockColour, look.executingColour,
                                    look.captionTextColour, look.buttonColour, look.valueTextColour);
}

// The row order is the palette order, so moving a row moves the block there. The size has to be
// changed together with the rows: one row too many does not compile, and one too few leaves a
// zeroed entry whose null create fails the assertion below. The two caption keys are mostly equal;
// the chest light rows are where they differ.
constexpr std::array<BlockKinds::Kind, 18> kKinds{{
    {kControlTypeEventStart, Licensed::kOffered, &createWithOnePicture<EventStartBlock>, "event_start", "event_start",
     "desc_start"},
    {kControlTypeEventPositionChange, Licensed::kOffered, &createWithOnePicture<EventPositionChangeBlock>,
     "event_position_change", "event_position_change", "desc_position_change"},
    {kControlTypeEventSwipe, Licensed::kOffered, &createWithOnePicture<EventSwipeBlock>, "event_swipe_gesture",
     "event_swipe_gesture", "desc_swipe"},
    {kControlTypeEventWeight, Licensed::kMadeNotOffered, &createWithOnePicture<EventWeightBlock>, "event_weight",
     "event_weight", "desc_weight"},
    {kControlTypeEventClaps, Licensed::kOffered, &createWithOnePicture<EventClapsBlock>, "event_clap", "event_clap",
     "desc_clap"},
    {kControlTypeLogicWait, Licensed::kOffered, &createWithOnePicture<LogicWaitBlock>, "logic_wait", "logic_wait",
     "desc_wait"},
    {kControlTypeLogicRepeat, Licensed::kOffered, &createRepeatBlock, "logic_repeat", "logic_repeat", "desc_repeat"},
    {kControlTypeActionChestLED, Licensed::kOffered, &createWithOnePicture<ActionChestLEDBlock>, "actions_chest_led",
     "action_led_color", "desc_chest_led"},
    {kControlTypeActionChestFlash, Licensed::kOffered, &createWithOnePicture<ActionChestFlashBlock>,
     "actions_chest_flash", "action_led_flash", "desc_chest_flash"},
    {kControlTypeActionPlaySound, Licensed::kOffered, &createWithOnePicture<ActionPlaySoundBlock>, "actions_sfx",
     "actions_sfx", "desc_sfx"},
    {kControlTypeActionHeadLight, Licensed::kAbsent, &createWithOnePicture<ActionHeadLightBlock>, "actions_eye_led",
     "actions_eye_led", "desc_eyes_led"},
    {kControlTypeActionFallOver, Licensed::kOffered, &createWithOnePicture<ActionFallOverBlock>, "actions_fall_over",
     "actions_fall_over", "desc_fallover"},
    {kControlTypeActionSetVolume, Licensed::kOffered, &createWithOnePicture<ActionSetVolumeBlock>, "actions_volume",
     "actions_volume", "desc_volume"},
    {kControlTypeMotionForwardDistance, Licensed::kOffered, &createWithOnePicture<MotionForwardDistanceBlock>,
     "motion_drive_distance", "motion_drive_distance", "desc_forward_dist"},
    {kControlTypeMotionForwardTime, Licensed::kOffered, &createWithOnePicture<MotionForwardTimeBlock>,
     "motion_forward_time", "motion_forward_time", "desc_forward_time"},
    {kControlTypeMotionBackwardTime, Licensed::kOffered, &createWithOnePicture<MotionBackwardTimeBlock>,
     "motion_backward_time", "motion_backward_time", "desc_backward_time"},
    {kControlTypeMotionRotation, Licensed::kOffered, &createWithOnePicture<MotionRotationBlock>, "motion_rotate",
     "motion_rotate", "desc_rotate"},
    {kControlTypeMotionPath, Licensed::kOffered, &createWithOnePicture<MotionPathBlock>, "motion_follow_path",
     "motion_follow_path", "desc_path"},
}};

// Every kind can be made, so the block table needs no road for a kind without a class.
static_assert(std::ranges::all_of(kKinds, [](const BlockKinds::Kind& kind) { return kind.create != nullptr; }));

} // namespace

// A view of the table itself, not a copy, so it costs nothing to call and needs no release.
std::span<const BlockKinds::Kind> BlockKinds::getKinds() {
    return kKinds;
}

// Takes a plain int because the type may come from outside the enum; an unknown number ends in
// null, which callers have to check. Types must be unique in the table, since the first matching
// row wins.
const BlockKinds::Kind* BlockKinds::find(int controlType) {
    for (const Kind& kind : kKinds)
        if (kind.type == controlType) return &kind;
    return nullptr;
}

// For the licensed edition only an absent kind is refused: the weight event is made, the head
// light is not.
bool BlockKinds::isMadeIn(const Kind& kind, int projectType) {
    if (projectType == kProjectTypeTobo) return true;
    return projectType == kProjectTypeBimlet && kind.licensed != Licensed::kAbsent;
}

// Stricter than isMadeIn in the licensed edition: the weight event passes there and fails here.
// Whatever is offered can therefore also be made.
bool BlockKinds::isOfferedIn(const Kind& kind, int projectType) {
    if (projectType == kProjectTypeTobo) return true;
    return projectType == kProjectTypeBimlet && kind.licensed == Licensed::kOffered;
}

const char* BlockKinds::getCaptionKey(int controlType, int projectType) {
    const Kind* kind = find(controlType);
    if (!kind) return "";
    // For the chest colour block this gives actions_chest_led in the standard edition and
    // action_led_color in the licensed one.
    if (projectType == kProjectTypeTobo) return kind->captionKey;
    if (projectType == kProjectTypeBimlet) return kind->licensedCaptionKey;
    return "";
}

const char* BlockKinds::getHintKey(int controlType) {
    const Kind* kind = find(controlType);
    return kind ? kind->hintKey : "";
}
