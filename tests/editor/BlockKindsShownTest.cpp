/*
 * Compares one table of block kinds with what the palette, the hint box and the block table show
 * for it. The first two tests open the editor once per edition and read the palette's entries or
 * send them to the hint box; the third creates blocks directly and opens their pickers. Expected
 * texts are looked up through LocalizedString from the keys in the table, so the tests check which
 * key is used and not the wording behind it.
 */
#include "blocks/ControlBlockNode.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "editor/HintsBoxView.h"
#include "editor/Main.h"
#include "engine/scene/Label.h"
#include "tests/editor/EditorSceneHarness.h"
#include "tests/support/PopupHostScene.h"
#include "tests/support/TextFitChecks.h"
#include "ui/BaseControlPopup.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What each kind shows wherever the program names it, in palette order. The palette, the hint box and the blocks
// read these from different places, so a kind or a key lost or swapped on the way shows up here.
struct ShownKind {
    // The thousands give the palette category: 3 / 1000 is 0 and 2003 / 1000 is 2. A type of 4000
    // or more would index past the four lists of the palette test.
    int type;
    const char* caption;         // the standard edition's
    const char* licensedCaption; // the licensed edition's
    const char* hint;
    bool licensedBlock;   // the licensed edition makes it
    bool licensedPalette; // the licensed palette offers it
    bool pickerTitledByCaption;
};

// The order of rows matters within a category, since the palette test compares lists built in this
// order. Rows also differ by edition: type 3 is made as a licensed block but not offered in that
// palette, type 2003 is neither, and 2000 and 2001 change their captions.
const ShownKind kShownKinds[] = {
    {0, "event_start", "event_start", "desc_start", true, true, false},
    {1, "event_position_change", "event_position_change", "desc_position_change", true, true, true},
    {2, "event_swipe_gesture", "event_swipe_gesture", "desc_swipe", true, true, true},
    {3, "event_weight", "event_weight", "desc_weight", true, false, false},
    {4, "event_clap", "event_clap", "desc_clap", true, true, true},
    {1000, "logic_wait", "logic_wait", "desc_wait", true, true, true},
    {1001, "logic_repeat", "logic_repeat", "desc_repeat", true, true, true},
    {2000, "actions_chest_led", "action_led_color", "desc_chest_led", true, true, true},
    {2001, "actions_chest_flash", "action_led_flash", "desc_chest_flash", true, true, true},
    {2002, "actions_sfx", "actions_sfx", "desc_sfx", true, true, false},
    {2003, "actions_eye_led", "actions_eye_led", "desc_eyes_led", false, false, true},
    {2004, "actions_fall_over", "actions_fall_over", "desc_fallover", true, true, true},
    {2005, "actions_volume", "actions_volume", "desc_volume", true, true, true},
    {3000, "motion_drive_distance", "motion_drive_distance", "desc_forward_dist", true, true, true},
    {3001, "motion_forward_time", "motion_forward_time", "desc_forward_time", true, true, true},
    {3002, "motion_backward_time", "motion_backward_time", "desc_backward_time", true, true, true},
    {3003, "motion_rotate", "motion_rotate", "desc_rotate", true, true, false},
    {3004, "motion_follow_path", "motion_follow_path", "desc_path", true, true, false},
};

// A project type other than the licensed one gets the standard caption. That includes -1 and 2,
// but the block table test moves on before asking for those.
const char* captionOf(const ShownKind& kind, int projectType) {
    return projectType == kProjectTypeBimlet ? kind.licensedCaption : kind.caption;
}

// Collects the texts at the moment of the call, in the order forEachLabel visits them.
std::vector<std::string> labelTexts(Node* node) {
    std::vector<std::string> texts;
    forEachLabel(node, [&](Label* label) { texts.push_back(label->getString()); });
    return texts;
}

// Needs a label whose whole text is equal; a caption contained in a longer text does not count.
bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

class BlockKindsShownTest : public EditorSceneHarness {};

TEST_F(BlockKindsShownTest, PaletteOffersEachEditionsKindsInOrderWithTheirCaptions) {
    for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
        SCOPED_TRACE(testing::Message() << "edition " << projectType);
        Main* main = openEditor(projectType, "p" + std::to_string(projectType), "T", "", kTabletFrame);
        const auto& cells = main->getControlListView()->getCells();
        // Has to stop the test on a mismatch, because the category number indexes the two
        // four-element lists below.
        ASSERT_EQ(cells.size(), 4u);
        std::vector<std::vector<std::string>> shown(4), expected(4);
        for (std::size_t category = 0; category < cells.size(); ++category)
            for (ControlViewCellSection* entry : cells.at(category)->getSections())
                shown[category].push_back(std::to_string(entry->getControlType()) + " " +
                                          entry->getCaption()->getString());
        // Type 3 adds an entry to list 0 in the standard edition and none in the licensed one.
        // Type 2000 adds to list 2 in both, with a different caption key. Comparing whole lists
        // also catches an entry that is extra, out of order or in the wrong category.
        for (const ShownKind& kind : kShownKinds)
            if (projectType == kProjectTypeTobo || kind.licensedPalette)
                expected[static_cast<std::size_t>(kind.type / 1000)].push_back(
                    std::to_string(kind.type) + " " + LocalizedString::create(captionOf(kind, projectType)));
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(BlockKindsShownTest, HintBoxShowsEachKindsTitleAndHintInBothEditions) {
    for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
        SCOPED_TRACE(testing::Message() << "edition " << projectType);
        Main* main = openEditor(projectType, "p" + std::to_string(projectType), "T", "", kTabletFrame);
        ControlListView* list = main->getControlListView();
        // Goes by what the palette offers and not by the table, so an entry missing from the
        // palette is not noticed here; the palette test covers that.
        for (ControlViewCell* cell : list->getCells()) {
            for (ControlViewCellSection* entry : cell->getSections()) {
                const int type = entry->getControlType();
                // Stays null for a type the table does not know, and the assertion below then ends
                // the test before the pointer is used.
                const ShownKind* kind = nullptr;
                for (const ShownKind& k : kShownKinds)
                    if (k.type == type) kind = &k;
                ASSERT_NE(kind, nullptr) << type;
                // Calls the editor's handler directly in place of a tap, so the entry's category
                // need not be open.
                main->cellSectionDidTouched(list, entry);
                HintsBoxView* box = main->getHintsBoxView();
                ASSERT_NE(box, nullptr) << type;
                EXPECT_EQ(box->getType(), type);
                // The same title in both editions, even where the licensed caption differs.
                EXPECT_EQ(box->getTitleLabel()->getString(), LocalizedString::create(kind->caption)) << type;
                EXPECT_EQ(box->getTextLabel()->getString(), LocalizedString::create(kind->hint)) << type;
            }
        }
    }
}

TEST_F(BlockKindsShownTest, BlockTableMakesEachEditionsKindsWithTheirCaptionsAndPickerTitles) {
    // -1 and 2 stand beside the two editions as project types for which no block may be made.
    for (int projectType : {-1, kProjectTypeTobo, kProjectTypeBimlet, 2}) {
        for (const ShownKind& kind : kShownKinds) {
            SCOPED_TRACE(testing::Message() << "edition " << projectType << ", type " << kind.type);
            const bool made =
                projectType == kProjectTypeTobo || (projectType == kProjectTypeBimlet && kind.licensedBlock);
            ControlBlockNode* block = ControlBlockNode::createBlockWithType(projectType, kind.type);
            // Checks both directions: a missing block fails, and so does one made where none
            // belongs. Type 2003 must exist in the standard edition and be null in the licensed
            // one.
            ASSERT_EQ(block != nullptr, made);
            if (!made) continue;
            EXPECT_EQ(block->getControlType(), kind.type);
            EXPECT_EQ(block->getProjectType(), projectType);
            const std::string caption = LocalizedString::create(captionOf(kind, projectType));
            EXPECT_TRUE(shows(labelTexts(block), caption)) << caption;
            if (!kind.pickerTitledByCaption) continue;

            // Only blocks whose pickers are examined go on the host; they are removed again so
            // that they do not pile up there.
            host()->addChild(block);
            bool titled = false;
            // One popup with the caption among its labels is enough, as titled never falls back to
            // false. A block that opens no popup at all fails as well.
            forEveryPopupItsButtonsOpen(block, [&](BaseControlPopup* popup, std::size_t) {
                titled = titled || shows(labelTexts(popup), caption);
            });
            EXPECT_TRUE(titled) << "no picker is titled " << caption;
            block->removeFromParent();
        }
    }
    // These lie just outside the runs 0 to 4, 1000 to 1001, 2000 to 2005 and 3000 to 3004, where
    // an off-by-one in a range would show; 4000 would begin a fifth category.
    for (int outsider : {-1, 5, 999, 1002, 1999, 2006, 3005, 4000})
        EXPECT_EQ(ControlBlockNode::createBlockWithType(kProjectTypeTobo, outsider), nullptr) << outsider;
}
