/*
 * Maps a pair of project type and control type to a finished block. One table says which kinds
 * exist in which edition and how each is constructed; two more hold the colours and pictures.
 * createBlock finds the kind, has getLook gather the appearance from edition and category, and
 * passes it to the kind's creator. The tables are constant, so a lookup depends on nothing but its
 * two arguments.
 */
#include "blocks/BlockTable.h"

#include "blocks/ActionChestFlashBlock.h"
#include "blocks/ActionChestLEDBlock.h"
#include "blocks/ActionFallOverBlock.h"
#include "blocks/ActionHeadLightBlock.h"
#include "blocks/ActionPlaySoundBlock.h"
#include "blocks/ActionSetVolumeBlock.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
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

#include <array>

using namespace engine;

namespace {

using Creator = ControlBlockNode* (*)(const BlockTable::Look&);

struct Kind {
    ControlType type;
    // Read only for the licensed edition; the standard edition has each listed kind whatever this
    // says.
    bool inLicensedEdition;
    Creator create; // null until the kind's class exists
};

// Serves any class whose create takes these six arguments in this order. A class with a different
// signature needs a function of its own, as the repeat block has.
template <class Block> ControlBlockNode* createWithOnePicture(const BlockTable::Look& look) {
    return Block::create(look.picture, look.blockColour, look.executingColour, look.captionTextColour,
                         look.buttonColour, look.valueTextColour);
}

// Differs from the template by the second picture, which create expects right after the first.
ControlBlockNode* createRepeatBlock(const BlockTable::Look& look) {
    return LogicRepeatBlock::create(look.picture, look.secondPicture, look.blockColour, look.executingColour,
                                    look.captionTextColour, look.buttonColour, look.valueTextColour);
}

// The size must follow the rows. One row too many does not compile, but one too few compiles and
// leaves a zeroed entry with a null creator at the end.
constexpr std::array<Kind, 18> kKinds{{
    {kControlTypeEventStart, true, &createWithOnePicture<EventStartBlock>},
    {kControlTypeEventPositionChange, true, &createWithOnePicture<EventPositionChangeBlock>},
    {kControlTypeEventSwipe, true, &createWithOnePicture<EventSwipeBlock>},
    {kControlTypeEventWeight, true, &createWithOnePicture<EventWeightBlock>},
    {kControlTypeEventClaps, true, &createWithOnePicture<EventClapsBlock>},
    {kControlTypeLogicWait, true, &createWithOnePicture<LogicWaitBlock>},
    {kControlTypeLogicRepeat, true, &createRepeatBlock},
    {kControlTypeActionChestLED, true, &createWithOnePicture<ActionChestLEDBlock>},
    {kControlTypeActionChestFlash, true, &createWithOnePicture<ActionChestFlashBlock>},
    {kControlTypeActionPlaySound, true, &createWithOnePicture<ActionPlaySoundBlock>},
    {kControlTypeActionHeadLight, false, &createWithOnePicture<ActionHeadLightBlock>},
    {kControlTypeActionFallOver, true, &createWithOnePicture<ActionFallOverBlock>},
    {kControlTypeActionSetVolume, true, &createWithOnePicture<ActionSetVolumeBlock>},
    {kControlTypeMotionForwardDistance, true, &createWithOnePicture<MotionForwardDistanceBlock>},
    {kControlTypeMotionForwardTime, true, &createWithOnePicture<MotionForwardTimeBlock>},
    {kControlTypeMotionBackwardTime, true, &createWithOnePicture<MotionBackwardTimeBlock>},
    {kControlTypeMotionRotation, true, &createWithOnePicture<MotionRotationBlock>},
    {kControlTypeMotionPath, true, &createWithOnePicture<MotionPathBlock>},
}};

// The order is part of the data: each value is both the thousands digit of its control types and
// the column in kCategoryColours. Moving an entry would give blocks the colours of another
// category.
enum Category { kCategoryEvents, kCategoryLogic, kCategoryActions, kCategoryMotion, kCategoryCount };

struct CategoryColours {
    Color3B block;
    Color3B executing;
};

// By edition, then by palette category.
constexpr CategoryColours kCategoryColours[2][kCategoryCount] = {
    {{{192, 57, 42}, {255, 79, 61}},
     {{215, 161, 39}, {255, 191, 48}},
     {{51, 152, 219}, {0, 191, 255}},
     {{26, 188, 155}, {0, 255, 127}}},
    {{{255, 220, 0}, {255, 255, 43}},
     {{254, 110, 22}, {255, 160, 68}},
     {{68, 149, 199}, {116, 201, 255}},
     {{79, 190, 190}, {129, 245, 245}}},
};

struct EditionLook {
    const char* startPicture;
    const char* blockPicture;
    const char* nestedPicture;
    const char* nestedBottomPicture;
    Color4B captionText;
    Color3B button;
    Color4B valueText;
};

// Index 0 is the standard edition and index 1 the licensed one, the same order as the rows of
// kCategoryColours.
constexpr EditionLook kEditionLooks[2] = {
    {"res/toboBlockStart.png",
     "res/toboBlock.png",
     "res/toboBlockNested.png",
     "res/toboBlockBaseExt.png",
     {255, 255, 255, 255},
     {255, 255, 255},
     {100, 100, 100, 255}},
    {"res/bimlet/bimletBlockStart.png",
     "res/bimlet/bimletBlock.png",
     "res/bimlet/bimletBlockNested.png",
     "res/bimlet/bimletBlockBaseExt.png",
     {0, 0, 0, 255},
     {0, 0, 0},
     {255, 255, 255, 255}},
};

// Returns null for an unknown project type, for a control type that is not listed and for a listed
// kind that the edition lacks. The head light, for instance, is found for the standard edition and
// refused for the licensed one.
const Kind* findKind(int projectType, int controlType) {
    if (projectType != kProjectTypeTobo && projectType != kProjectTypeBimlet) return nullptr;
    for (const Kind& kind : kKinds) {
        if (kind.type != controlType) continue;
        if (projectType == kProjectTypeBimlet && !kind.inLicensedEdition) return nullptr;
        return &kind;
    }
    return nullptr;
}

} // namespace

bool BlockTable::isInTable(int projectType, int controlType) {
    return findKind(projectType, controlType) != nullptr;
}

// Does not check that the pair is in the table. An unknown project type gets the standard look,
// and a category out of range gets the colours of the events, so the array accesses stay within
// bounds.
BlockTable::Look BlockTable::getLook(int projectType, int controlType) {
    const EditionLook& edition = kEditionLooks[projectType == kProjectTypeBimlet ? 1 : 0];
    // Integer division drops the kind's own number: a control type of 2005 gives category 2, the
    // actions, whose block colour is 51, 152, 219 in the standard edition.
    const int category = controlType / 1000;
    const CategoryColours& colours = kCategoryColours[projectType == kProjectTypeBimlet ? 1 : 0]
                                                     [category >= 0 && category < kCategoryCount ? category : 0];
    Look look;
    // Event blocks head a chain and so get the start picture. This tests the category itself, so
    // one out of range still gets the plain block picture despite its event colours.
    if (category == kCategoryEvents) {
        look.picture = edition.startPicture;
    } else if (controlType == kControlTypeLogicRepeat) {
        look.picture = edition.nestedPicture;
        look.secondPicture = edition.nestedBottomPicture;
    } else {
        look.picture = edition.blockPicture;
    }
    look.blockColour = colours.block;
    look.executingColour = colours.executing;
    look.captionTextColour = edition.captionText;
    look.buttonColour = edition.button;
    look.valueTextColour = edition.valueText;
    return look;
}

ControlBlockNode* BlockTable::createBlock(int projectType, int controlType) {
    const Kind* kind = findKind(projectType, controlType);
    // A listed kind may still have a null creator, so both have to be checked before the call.
    if (!kind || !kind->create) return nullptr;
    return kind->create(getLook(projectType, controlType));
}
