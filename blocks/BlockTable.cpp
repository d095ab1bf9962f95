/*
 * Joins the list of kinds with the pictures and colours of each edition to produce finished
 * blocks. A look is put together from two sources: colours by edition and category, pictures and
 * text colours by edition alone. createBlock first asks the list whether the edition makes the
 * kind, then builds the look and hands it to the kind's own create function.
 */
#include "blocks/BlockTable.h"

#include "blocks/BlockKinds.h"
#include "blocks/ControlType.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

// The values are column indexes into the colour table and have to agree with the thousands digit
// of the control types; the last one is the number of columns.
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

} // namespace

bool BlockTable::isInTable(int projectType, int controlType) {
    const BlockKinds::Kind* kind = BlockKinds::find(controlType);
    return kind && BlockKinds::isMadeIn(*kind, projectType);
}

BlockTable::Look BlockTable::getLook(int projectType, int controlType) {
    // Row 1 is the licensed edition; every other project type falls back to row 0, as membership
    // is not checked here.
    const EditionLook& edition = kEditionLooks[projectType == kProjectTypeBimlet ? 1 : 0];
    // The thousands give the category: a type of 2003 yields 2, the actions column. The index
    // below is guarded, so a category outside the four takes the event colours.
    const int category = controlType / 1000;
    const CategoryColours& colours = kCategoryColours[projectType == kProjectTypeBimlet ? 1 : 0]
                                                     [category >= 0 && category < kCategoryCount ? category : 0];
    Look look;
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
    if (!isInTable(projectType, controlType)) return nullptr;
    // The search cannot return null here, because isInTable has just found the same type, and
    // every row is asserted to have a create function.
    return BlockKinds::find(controlType)->create(getLook(projectType, controlType));
}
