/*
 * Builds the block palette from a fixed table of four headers and the block kinds offered in the
 * chosen edition. getCategories turns both into plain data, and constructListView turns that data
 * into cells and sections for the list. A category's place in the table ties the steps together:
 * it selects the block kinds and is also the index used to grey the category out.
 */
#include "editor/PaletteContents.h"

#include "blocks/BlockKinds.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <iterator>

using namespace engine;

namespace {

// The licensed icon replaces the plain one for kProjectTypeBimlet; the title key is the same in
// both editions.
struct Header {
    const char* titleKey;
    const char* icon;
    const char* licensedIcon;
};

// In palette order, which is the order of the kinds' thousands digit.
constexpr Header kHeaders[] = {
    {"session_events", "res/EventIcon.png", "res/bimlet/tab_1.png"},
    {"session_logic", "res/LogicIcon.png", "res/bimlet/tab_2.png"},
    {"session_actions", "res/ActionsIcon.png", "res/bimlet/tab_3.png"},
    {"session_motion", "res/MotionIcon.png", "res/bimlet/tab_4.png"},
};

// The categories an event block has to come before; disabled until one is on the canvas.
constexpr int kDisabledAtStart[] = {2, 3, 1};

} // namespace

std::vector<PaletteContents::Category> PaletteContents::getCategories(int projectType) {
    const bool licensed = projectType == kProjectTypeBimlet;
    if (projectType != kProjectTypeTobo && !licensed) return {};
    std::vector<Category> categories;
    for (std::size_t index = 0; index < std::size(kHeaders); ++index) {
        const Header& header = kHeaders[index];
        Category category{header.titleKey, licensed ? header.licensedIcon : header.icon, {}};
        // Integer division picks the category: a type of 2005 would give 2, the actions header. A
        // kind whose quotient matches no header is left out.
        for (const BlockKinds::Kind& kind : BlockKinds::getKinds())
            if (kind.type / 1000 == static_cast<int>(index) && BlockKinds::isOfferedIn(kind, projectType))
                category.entries.push_back(kind.type);
        // Added even when it has no entries, so that a category's index stays equal to its row in
        // kHeaders, which kDisabledAtStart relies on.
        categories.push_back(category);
    }
    return categories;
}

void PaletteContents::constructListView(ControlListView* list, int projectType) {
    if (!list) return;
    const float width = list->getContentSize().width;
    for (const Category& category : getCategories(projectType)) {
        ControlViewCell* cell = ControlViewCell::create(projectType, LocalizedString::create(category.titleKey),
                                                        category.iconFile, kCategoryHeaderHeight);
        cell->setContentSize(Size(width, static_cast<float>(kCategoryHeaderHeight)));
        for (ControlType type : category.entries) {
            ControlViewCellSection* section = ControlViewCellSection::create();
            // The width is read back from the cell, so the cell has to be sized before this loop.
            section->setContentSize(Size(cell->getContentSize().width, kEntryHeight));
            section->setControlType(type, projectType);
            cell->addSection(section);
        }
        list->addControlViewCells(cell);
    }
    for (int index : kDisabledAtStart)
        list->setCellEnableAtIndex(false, index);
    list->reloadData();
}
