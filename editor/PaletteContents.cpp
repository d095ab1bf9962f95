/*
 * Builds the palette from a table made afresh on each call: the project type picks the icons and
 * entries, and the table is then turned into one cell per category with one section per block
 * kind. The order of the categories matters beyond display, because the cells to disable are named
 * by position.
 */
#include "editor/PaletteContents.h"

#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

// The categories an event block has to come before; disabled until one is on the canvas.
constexpr int kDisabledAtStart[] = {2, 3, 1};

} // namespace

std::vector<PaletteContents::Category> PaletteContents::getCategories(int projectType) {
    // One flag drives both the icon set and the entries left out, so the two editions share a
    // single category order.
    const bool licensed = projectType == kProjectTypeBimlet;
    if (projectType != kProjectTypeTobo && !licensed) return {};
    std::vector<Category> categories;
    Category events{"session_events",
                    licensed ? "res/bimlet/tab_1.png" : "res/EventIcon.png",
                    {kControlTypeEventStart, kControlTypeEventPositionChange, kControlTypeEventSwipe,
                     kControlTypeEventWeight, kControlTypeEventClaps}};
    // Erasing by value keeps the order of the rest: five event kinds become four here.
    if (licensed) std::erase(events.entries, kControlTypeEventWeight);
    categories.push_back(events);
    categories.push_back({"session_logic",
                          licensed ? "res/bimlet/tab_2.png" : "res/LogicIcon.png",
                          {kControlTypeLogicWait, kControlTypeLogicRepeat}});
    Category actions{"session_actions",
                     licensed ? "res/bimlet/tab_3.png" : "res/ActionsIcon.png",
                     {kControlTypeActionChestLED, kControlTypeActionChestFlash, kControlTypeActionPlaySound,
                      kControlTypeActionHeadLight, kControlTypeActionFallOver, kControlTypeActionSetVolume}};
    if (licensed) std::erase(actions.entries, kControlTypeActionHeadLight);
    categories.push_back(actions);
    categories.push_back({"session_motion",
                          licensed ? "res/bimlet/tab_4.png" : "res/MotionIcon.png",
                          {kControlTypeMotionForwardDistance, kControlTypeMotionForwardTime,
                           kControlTypeMotionBackwardTime, kControlTypeMotionRotation, kControlTypeMotionPath}});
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
            // The width is read back from the cell, so the cell must be sized before its sections
            // are made.
            section->setContentSize(Size(cell->getContentSize().width, kEntryHeight));
            section->setControlType(type, projectType);
            cell->addSection(section);
        }
        list->addControlViewCells(cell);
    }
    // In a list that started empty, positions 1, 2 and 3 are logic, actions and motion, while
    // events at 0 stay enabled. Reordering getCategories means changing these indexes too.
    for (int index : kDisabledAtStart)
        list->setCellEnableAtIndex(false, index);
    list->reloadData();
}
