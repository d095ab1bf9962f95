/*
 * Drives the project list as a user would, through taps, keys and tab changes, and checks the
 * result in three places: the list's rows, the shared project store and the running scene. Tests
 * put projects into the store before showing the list, because the rows are made from what the
 * store holds at that time. After a touch, key or event that may change the scene, they let time
 * pass and ask for the list again; a null list then means that another scene has taken over.
 */
#include "app/ProjectManage.h"
#include "app/AppConstants.h"
#include "app/CreateProjectPopup.h"
#include "app/SelectProductPopup.h"
#include "app/SwipeDeleteTableCell.h"
#include "blocks/SaveDataManager.h"
#include "editor/BlockScrollView.h"
#include "editor/Main.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefaults.h"
#include "engine/widgets/TableView.h"
#include "tests/app/ProjectListHarness.h"
#include "tests/support/TableRows.h"
#include "ui/LocalizedString.h"
#include "ui/SettingsPopup.h"
#include "ui/StartGuidePopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class ProjectManageTest : public ProjectListHarness {
protected:
    // The store is one shared object that outlives a test, so a fixed clock must not be left in it
    // for the next one.
    void TearDown() override {
        store()->setClock({});
        ProjectListHarness::TearDown();
    }
    static SaveDataManager* store() { return SaveDataManager::sharedInstance(); }
    // The clock stands still only while the record and its program are written. The time is
    // captured by value, so the clock does not refer to the parameter. Saving a program, even an
    // empty one, gives the project a file, which the deletion test later expects to be gone. Note
    // that createProject takes the title before the file name.
    void addProject(const std::string& filename, const std::string& title, long long time) {
        store()->setClock([time] { return time; });
        store()->createProject(title, filename, "res/2L.png", kProjectTypeTobo);
        store()->saveProjectWithFilename(filename, "{}");
        store()->setClock({});
    }
    // The unchecked cast relies on the list making its rows as SwipeDeleteTableCell.
    SwipeDeleteTableCell* row(std::size_t idx) {
        return static_cast<SwipeDeleteTableCell*>(tableRow(projectList()->getTableView(), idx));
    }
    // The tag must belong to a Label directly under the row's content node, since the cast is not
    // checked.
    static std::string rowText(SwipeDeleteTableCell* cell, int tag) {
        return static_cast<Label*>(cell->getContentNode()->getChildByTag(tag))->getString();
    }
    // Gives null when no popup is open or when the tagged child is of another type. The name hides
    // the harness's openPopup, which takes a popup and opens it.
    BaseControlPopup* openPopup() const {
        return dynamic_cast<BaseControlPopup*>(projectList()->getChildByTag(kPopupTag));
    }
};

} // namespace

TEST_F(ProjectManageTest, OwnProjectsAreListedNewestFirstWithTheirRecords) {
    addProject("a", "Oldest", 100);
    addProject("c", "Newest", 300);
    // The times are added as 100, 300, 200, so a list kept in the order of creation would read a,
    // c, b and fail.
    addProject("b", "Middle", 200);
    ProjectManage* list = showProjectList(ProjectManage::kTabMyProjects);
    EXPECT_EQ(list->getSelectedTabItem(), list->getMyProjectsTabItem());
    EXPECT_EQ(list->getRowKeys(), (std::vector<std::string>{"c", "b", "a"}));
    SwipeDeleteTableCell* first = row(0);
    EXPECT_EQ(rowText(first, ProjectManage::kTitleTag), "Newest");
    EXPECT_EQ(rowText(first, ProjectManage::kDescriptionTag), ProjectManage::formatProjectTime(300));
    EXPECT_TRUE(first->isCellEditable());
    EXPECT_EQ(list->getAddButton()->getActionByTag(ProjectManage::kAddButtonPulseActionTag), nullptr);
    EXPECT_TRUE(list->getAddButton()->isVisible());
}

// A title longer than the row shows stays on the row's one line, laid out from its first 200 characters.
TEST_F(ProjectManageTest, ALongTitleStaysOnItsRowsOneLine) {
    const std::string title(5000, 'W');
    addProject("long", title, 100);
    showProjectList(ProjectManage::kTabMyProjects);
    auto* shown = static_cast<Label*>(row(0)->getContentNode()->getChildByTag(ProjectManage::kTitleTag));
    EXPECT_EQ(shown->getString(), title.substr(0, 200));
    EXPECT_EQ(shown->getStringNumLines(), 1);
    // Even the 200 characters kept are too wide for the row, so the label cuts its text instead of
    // wrapping it.
    EXPECT_TRUE(shown->isTextCut());
    // The shortening is for display only; the store must still hold all 5000 characters.
    EXPECT_EQ(store()->getStoringProjectsDict().at("long").asValueVector()[SaveDataManager::kRecordTitle].asString(),
              title);
}

TEST_F(ProjectManageTest, TimeTextsThatCannotBeShownAreEmpty) {
    EXPECT_EQ(ProjectManage::formatProjectTime(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(ProjectManage::formatProjectTime(std::numeric_limits<double>::infinity()), "");
    // The value is finite but far beyond what a 64-bit integer holds, so a check for NaN and
    // infinity alone would not catch it.
    EXPECT_EQ(ProjectManage::formatProjectTime(1e300), "");
    // Zero is a valid time and must not be taken for a missing one.
    EXPECT_FALSE(ProjectManage::formatProjectTime(0.0).empty());
}

TEST_F(ProjectManageTest, WithoutProjectsTheAddButtonPulsesUntilOneIsMade) {
    ProjectManage* list = showProjectList(ProjectManage::kTabMyProjects);
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 0u);
    EXPECT_NE(list->getAddButton()->getActionByTag(ProjectManage::kAddButtonPulseActionTag), nullptr);
    // A pause of 1 s and 0.3 s of growth bring the button to its peak; the bound of 1.5 leaves
    // room for rounding in the frames.
    advance(1.3f);
    EXPECT_GT(list->getAddButton()->getScale(), 1.5f) << "after a 1 s pause it grows towards twice its size";

    addProject("p", "Mine", 500);
    // The list is not told about the new project. Choosing the tab that is already selected must
    // therefore read the store again and not return early.
    list->menuBottomCallback(list->getMyProjectsTabItem());
    EXPECT_EQ(list->getAddButton()->getActionByTag(ProjectManage::kAddButtonPulseActionTag), nullptr);
    // The pulse is stopped near its peak, so ending the action is not enough: the scale has to be
    // put back to 1 as well.
    EXPECT_EQ(list->getAddButton()->getScale(), 1.f);
}

TEST_F(ProjectManageTest, DeletingThroughTheRowRemovesTheProject) {
    addProject("keep", "Keep", 100);
    addProject("drop", "Drop", 200);
    showProjectList(ProjectManage::kTabMyProjects);
    // The time 200 is newer than 100, so the first row is "drop".
    SwipeDeleteTableCell* first = row(0);
    first->setEnableDeleteMode(true, false);
    tapNode(first->getDeleteButton());
    // A deleted project has to vanish from three places: the shown rows, the store's index and the
    // projects folder.
    EXPECT_EQ(projectList()->getRowKeys(), std::vector<std::string>{"keep"});
    EXPECT_EQ(store()->getStoringProjectsDict().count("drop"), 0u);
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(store()->getProjectsDir() + "drop"));
}

TEST_F(ProjectManageTest, TouchingAnOpenRowOnlyClosesIt) {
    addProject("p", "Mine", 100);
    showProjectList(ProjectManage::kTabMyProjects);
    // The point is taken while the row is closed and used for both taps, so the two touches differ
    // only in the state of the row.
    const Vec2 rowCentre = showTableRow(projectList()->getTableView(), 0);
    row(0)->setEnableDeleteMode(true, false);
    tap(rowCentre);
    advance(0.3f);
    // Without a list the next line would have no row to ask, so the test stops here.
    ASSERT_NE(projectList(), nullptr) << "the project is not opened by that touch";
    EXPECT_FALSE(row(0)->isDeleteMode());
    tap(rowCentre);
    advance(0.5f);
    EXPECT_EQ(projectList(), nullptr) << "the next touch opens it";
}

TEST_F(ProjectManageTest, AStoredLicensedProjectOpensInTheLicensedEditorUnderItsFileName) {
    addProject("tobo", "Standard", 100);
    // No fixed clock is set for this project, so it gets a time later than the 100 of the other
    // one and comes first; the assertion below makes sure of it before row 0 is tapped.
    store()->createProject("Licensed", "bimlet", "res/bimlet/zorvo_2.png", kProjectTypeBimlet);
    // The program's title differs from the record's "Licensed", so the check for "Night" below
    // shows that the editor takes its title from the program.
    store()->saveProjectWithFilename("bimlet", R"({"blocks":[{"type":0,"posX":80.0,"posY":200.0}],"title":"Night"})");
    showProjectList(ProjectManage::kTabMyProjects);
    ASSERT_EQ(projectList()->getRowKeys().front(), "bimlet") << "the newest comes first";
    tapRow(0);
    advance(0.5f);
    Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // The child count is checked first, because at(0) on an empty scene would fail before the
    // assertion could report it.
    Main* editor = running->getChildrenCount() ? dynamic_cast<Main*>(running->getChildren().at(0)) : nullptr;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getProjectType(), kProjectTypeBimlet);
    EXPECT_EQ(editor->getProjectFilename(), "bimlet");
    EXPECT_EQ(editor->getProjectTitle(), "Night");
    EXPECT_EQ(editor->getBlockScrollView()->getHeadNodes().size(), 1u);
}

// A record naming an edition this app does not have is not listed, so nothing opens its program only to save it
// empty; the record and the program stay as they were, for an app that has the edition.
TEST_F(ProjectManageTest, ProjectsOfAnEditionTheAppDoesNotHaveAreLeftOutAndKeptAsTheyAre) {
    addProject("known", "Known", 100);
    const std::string program = R"({"blocks":[{"type":0,"posX":80.0,"posY":200.0}],"title":"Later"})";
    for (int type : {99, -1, 2}) {
        const std::string name = "type" + std::to_string(type);
        store()->createProject("Other", name, "res/1L.png", type);
        store()->saveProjectWithFilename(name, program);
    }
    ProjectManage* list = showProjectList(ProjectManage::kTabMyProjects);
    EXPECT_EQ(list->getRowKeys(), std::vector<std::string>{"known"});

    // Reading the store from disk again makes the checks below look at what was written and not at
    // what is still in memory.
    store()->reloadFromWritablePath();
    const ValueMap index = store()->getStoringProjectsDict();
    for (int type : {99, -1, 2}) {
        const std::string name = "type" + std::to_string(type);
        EXPECT_EQ(index.at(name).asValueVector()[SaveDataManager::kRecordProjectType].asInt(), type);
        EXPECT_EQ(store()->loadProjectFromFilename(name), program);
    }
}

TEST_F(ProjectManageTest, ScrollingHidesEveryShownDeleteButton) {
    // The times run from 100 to 111, so row 0 is p11 and row 1 is p10.
    for (int i = 0; i < 12; ++i)
        addProject("p" + std::to_string(i), "P", 100 + i);
    showProjectList(ProjectManage::kTabMyProjects);
    row(0)->setEnableDeleteMode(true, false);
    // Two rows are opened at once, so closing just the one opened last would not be enough.
    row(1)->setEnableDeleteMode(true, false);
    TableView* table = projectList()->getTableView();
    // A move of 5 units is enough to count as scrolling.
    table->setContentOffset(table->getContentOffset() + Vec2(0.f, 5.f));
    EXPECT_FALSE(row(0)->isDeleteMode());
    EXPECT_FALSE(row(1)->isDeleteMode());
}

TEST_F(ProjectManageTest, ExamplesAreSortedByTitleKeyDescendingAndOfferACopy) {
    ProjectManage* list = showProjectList(ProjectManage::kTabExamples);
    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(
        FileUtils::getInstance()->fullPathForFilename(ProjectManage::kExamplesDictFile));
    // Pairs of title key and dictionary key, sorted through reverse iterators, come out in
    // descending order: ("A", x) and ("B", y) become y, x. Where two title keys are equal, the
    // greater dictionary key comes first, and the list must break ties in the same way.
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& [key, entry] : dict)
        expected.emplace_back(entry.asValueVector().at(0).asString(), key);
    std::sort(expected.rbegin(), expected.rend());
    // The sizes must agree before the loop, which indexes the list's keys by the expected count.
    ASSERT_EQ(list->getRowKeys().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list->getRowKeys()[i], expected[i].second);
    EXPECT_FALSE(list->getAddButton()->isVisible());
    EXPECT_FALSE(row(0)->isCellEditable());

    const std::string key = list->getRowKeys()[0];
    // An example is not opened directly; the tap brings up the creation popup, filled with the
    // example's key and with the edition from the fourth value of its entry.
    tapRow(0);
    advance(0.5f);
    auto* copy = dynamic_cast<CreateProjectPopup*>(openPopup());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getExampleKey(), key);
    EXPECT_EQ(copy->getProjectType(), dict.at(key).asValueVector().at(3).asInt());
}

TEST_F(ProjectManageTest, TheStartGuideShowsOnlyOnTheFirstLaunch) {
    // The harness marks the guide as seen, so the mark is taken back before the list is built.
    UserDefaults::getInstance()->setBoolForKey(kStartGuideShownKey, false);
    showProjectList(ProjectManage::kTabExamples);
    EXPECT_NE(dynamic_cast<StartGuidePopup*>(openPopup()), nullptr);
    // The mark is already set while the guide is still open, so a second list shows no guide even
    // though the first was never closed.
    EXPECT_TRUE(UserDefaults::getInstance()->getBoolForKey(kStartGuideShownKey, false));
    showProjectList(ProjectManage::kTabExamples);
    EXPECT_EQ(openPopup(), nullptr);
}

TEST_F(ProjectManageTest, BackClosesThePopupThenEndsTheAppAndMenuOpensSettingsOnce) {
    ProjectManage* list = showProjectList(ProjectManage::kTabExamples);
    // Counts the children with the popup tag, each match adding 1. A lookup by tag returns a
    // single child and could not tell one popup from two.
    auto popupCount = [list] {
        std::size_t count = 0;
        for (Node* child : list->getChildren())
            count += child->getTag() == kPopupTag;
        return count;
    };
    pressMenu();
    EXPECT_NE(dynamic_cast<SettingsPopup*>(openPopup()), nullptr);
    pressMenu();
    EXPECT_EQ(popupCount(), 1u) << "the menu key opens nothing over an open popup";
    pressBack();
    // The closing popup needs time to leave the list before it is counted.
    advance(0.5f);
    // The first press is used up by the popup; only a press with no popup open ends the app.
    EXPECT_EQ(popupCount(), 0u);
    EXPECT_FALSE(director()->isEnded());
    pressBack();
    step();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(ProjectManageTest, ALanguageChangeBringsTheListBackOnTheExamples) {
    showProjectList(ProjectManage::kTabMyProjects);
    director()->getEventDispatcher()->dispatchCustomEvent(kChangeLanguageNotification);
    step();
    // The list is asked for again after the frame, as the pointer from before the language change
    // may no longer be the running one.
    ProjectManage* list = projectList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSelectedTabItem(), list->getExamplesTabItem());
}

// An unknown tab leaves the table empty although the store has a project, and the add button stays
// visible, unlike on the examples.
TEST_F(ProjectManageTest, AnUnknownTabSelectsNothing) {
    addProject("p", "Mine", 100);
    ProjectManage* list = showProjectList(7);
    EXPECT_EQ(list->getSelectedTabItem(), nullptr);
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 0u);
    EXPECT_TRUE(list->getAddButton()->isVisible());
}
