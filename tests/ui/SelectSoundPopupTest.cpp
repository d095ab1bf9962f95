/*
 * Checks the sound picker: which sounds it lists, where the list is scrolled on opening, how the
 * chosen row is marked and what a touch reports. Sounds are known by an index that differs from
 * the row number, so rowOf looks the index up in the popup's list before asking the table for the
 * cell. Unlike a picker that reports on closing, this one tells its delegate at the touch itself
 * and stays open. The standard list has a fixed order, while the licensed one is sorted by caption
 * and so depends on the loaded language.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"
#include "tests/support/PopupHostScene.h"

#include "engine/scene/Label.h"
#include "engine/widgets/TableView.h"
#include "ui/LocalizedString.h"
#include "ui/SelectSoundPopup.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Differs from the yellow that the gallery passes for the same project type, so rows found in this
// colour must have taken it from the argument to create.
const Color3B kBimletBar(10, 20, 200);

class SelectSoundPopupTest : public PickerHarness {
protected:
    SelectSoundPopup* openSounds(int projectType, int current) {
        SelectSoundPopup* popup = SelectSoundPopup::create(
            projectType, projectType == kProjectTypeBimlet ? kBimletBar : Color3B(0, 150, 200),
            projectType == kProjectTypeBimlet ? Color3B::BLACK : Color3B::WHITE, "Sounds", current);
        popup->setDelegate(&recorder);
        return open(popup);
    }
    // Gives null for a sound that is not in the list, so callers check the result before using it.
    // In the standard list sound 40 is found at position 38, which is its row.
    static TableViewCell* rowOf(SelectSoundPopup* popup, int soundIndex) {
        const std::vector<int>& indices = popup->getSoundIndices();
        auto found = std::find(indices.begin(), indices.end(), soundIndex);
        if (found == indices.end()) return nullptr;
        return popup->getTableView()->cellAtIndex(static_cast<std::size_t>(found - indices.begin()));
    }
    // A row is marked by showing its background child; the child must exist in an unmarked row
    // too, since it is used here without a check.
    static bool isMarked(TableViewCell* cell) {
        return cell->getChildByTag(SelectSoundPopup::kBackgroundTag)->isVisible();
    }
    static Label* captionOf(TableViewCell* cell) {
        return static_cast<Label*>(cell->getChildByTag(SelectSoundPopup::kCaptionTag));
    }
    // A failed ASSERT leaves only this helper, not the calling test; that is enough to keep
    // tapNode from being given a null cell.
    void tapRow(TableViewCell* cell) {
        ASSERT_NE(cell, nullptr);
        tapNode(cell);
    }

    PickerRecorder recorder;
};

TEST_F(SelectSoundPopupTest, StandardListIsEveryIndexInOrderWhateverTheLanguage) {
    for (int language : {kLanguageEnglish, kLanguageGerman}) {
        // The language is loaded before the popup is created, so its captions are built from the
        // same texts that the checks below look up.
        LocalizedString::loadLocalizedContent(language);
        SelectSoundPopup* popup = openSounds(kProjectTypeTobo, 11);
        const std::vector<int>& indices = popup->getSoundIndices();
        ASSERT_EQ(indices.size(), 105u);
        EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 105u);
        // Row 0 holds sound 2 and row 104, the last of 105, holds sound 106.
        for (std::size_t i = 0; i < indices.size(); ++i)
            EXPECT_EQ(indices[i], static_cast<int>(i) + 2);
        EXPECT_EQ(popup->getCaptions().front(), LocalizedString::create("sfx_burping"));
        EXPECT_EQ(popup->getCaptions().back(), LocalizedString::create("sfx_tracking_2"));
        closeByBack();
    }
}

TEST_F(SelectSoundPopupTest, LicensedListIsSortedByCaptionAndFollowsTheLanguage) {
    // A copy, because the popup that owns the list is closed before the two languages are
    // compared.
    std::vector<int> english = openSounds(kProjectTypeBimlet, 16)->getSoundIndices();
    closeByBack();
    LocalizedString::loadLocalizedContent(kLanguageGerman);
    SelectSoundPopup* popup = openSounds(kProjectTypeBimlet, 16);
    std::vector<int> german = popup->getSoundIndices();

    ASSERT_EQ(german.size(), 126u);
    EXPECT_NE(german, english);
    EXPECT_TRUE(std::is_sorted(popup->getCaptions().begin(), popup->getCaptions().end()));
    // Sorting loses the caption order, so it comes after the comparison with the German list; the
    // binary searches below need it.
    std::sort(english.begin(), english.end());
    for (int missing : {109, 134, 136, 139})
        EXPECT_FALSE(std::binary_search(english.begin(), english.end(), missing)) << missing;
    EXPECT_EQ(english.front(), 12);
    EXPECT_EQ(english.back(), 141);
    // No neighbours are equal in the sorted list, so no sound appears twice. The range 12 to 141
    // has 130 numbers; without the four missing ones 126 remain, the size expected of the German
    // list.
    EXPECT_EQ(std::adjacent_find(english.begin(), english.end()), english.end());
}

TEST_F(SelectSoundPopupTest, OpensWithTheCurrentRowAtTheTopOrAtTheEndOfTheList) {
    struct Case {
        int current;
        bool atEnd;
        int topRow;
    };
    // 0 is in no list: the list opens at its top.
    const Case cases[] = {{2, false, 0}, {40, false, 38}, {105, true, 0}, {106, true, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        SelectSoundPopup* popup = openSounds(kProjectTypeTobo, c.current);
        TableView* table = popup->getTableView();
        float rowHeight = popup->cellSizeForTable(table).height;
        // The smallest offset shows the top of the list, and each row scrolled past adds one row
        // height, so sound 40 sits 38 heights above that minimum. Offset 0 is the end of the list:
        // sounds 105 and 106 are its last two rows, with too few rows below them to reach the top.
        float expected = c.atEnd ? 0.f : table->minContainerOffset().y + static_cast<float>(c.topRow) * rowHeight;
        EXPECT_FLOAT_EQ(table->getContentOffset().y, expected) << c.current;
        // Sound 0 has no row, so for it only the scroll position is checked.
        if (TableViewCell* row = rowOf(popup, c.current)) {
            EXPECT_TRUE(isMarked(row)) << c.current;
        }
        closeByBack();
    }
}

TEST_F(SelectSoundPopupTest, EveryTouchIsReportedAndTheMarkMovesWithoutAJump) {
    SelectSoundPopup* popup = openSounds(kProjectTypeTobo, 40);
    TableView* table = popup->getTableView();
    // Kept by value, so that it still holds the opening position after the touches.
    Vec2 opened = table->getContentOffset();
    tapRow(rowOf(popup, 42));
    EXPECT_EQ(recorder.sounds, std::vector<int>{42});
    EXPECT_EQ(popup->getCurrentSound(), 42);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, opened.y);
    EXPECT_TRUE(isMarked(rowOf(popup, 42)));
    EXPECT_FALSE(isMarked(rowOf(popup, 40)));
    // Touching the row that is already chosen is reported again, which gives 42 twice.
    tapRow(rowOf(popup, 42));
    EXPECT_EQ(recorder.sounds, (std::vector<int>{42, 42}));
    EXPECT_NE(host()->getOpenPopup(), nullptr);
    closeByTapOutside();
    // Closing adds no further report.
    EXPECT_EQ(recorder.sounds.size(), 2u);
}

TEST_F(SelectSoundPopupTest, LicensedRowsShowTheBarColourAndTheChosenRowBlack) {
    SelectSoundPopup* popup = openSounds(kProjectTypeBimlet, 16);
    TableViewCell* chosen = rowOf(popup, 16);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(captionOf(chosen)->getTextColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(captionOf(chosen)->getString(), LocalizedString::create("sfx_happy_giggle"));
    // Only rows on screen are looked at; the chosen one is skipped because its caption is black
    // instead of bar-coloured.
    for (std::size_t idx : popup->getTableView()->getVisibleIndices()) {
        TableViewCell* cell = popup->getTableView()->cellAtIndex(idx);
        if (cell == chosen) continue;
        EXPECT_EQ(captionOf(cell)->getTextColor(), Color4B(kBimletBar, 255));
        EXPECT_FALSE(isMarked(cell));
    }
}

TEST_F(SelectSoundPopupTest, WithoutADelegateATouchOnlyMovesTheMark) {
    SelectSoundPopup* popup = openSounds(kProjectTypeTobo, 2);
    // openSounds has set the recorder, so it is taken away again before the touch.
    popup->setDelegate(nullptr);
    tapRow(rowOf(popup, 3));
    EXPECT_EQ(popup->getCurrentSound(), 3);
    EXPECT_TRUE(recorder.sounds.empty());
}

TEST_F(SelectSoundPopupTest, Gallery) {
    keepGallery("SelectSoundPopup", [](int projectType) {
        const bool bimlet = projectType == kProjectTypeBimlet;
        return SelectSoundPopup::create(projectType, bimlet ? Color3B(255, 220, 0) : Color3B(0, 150, 200),
                                        bimlet ? Color3B::BLACK : Color3B::WHITE, "Robot sound", bimlet ? 16 : 11);
    });
}

} // namespace
