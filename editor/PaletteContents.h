#pragma once

#include "blocks/ControlType.h"

#include <vector>

class ControlListView;

// What the palette offers in each edition: four categories (events, logic, actions, motion), each with its title
// key, icon and block kinds. The editor scene fills its palette list from here.
class PaletteContents {
public:
    static constexpr int kCategoryHeaderHeight = 46;
    static constexpr float kEntryHeight = 40.f;

    struct Category {
        const char* titleKey;
        const char* iconFile;
        std::vector<ControlType> entries;
    };

    // Empty for a project type other than the two editions.
    static std::vector<Category> getCategories(int projectType);
    // Adds the edition's categories and entries to the list, greys out all but the events and lays it out.
    static void constructListView(ControlListView* list, int projectType);
};
