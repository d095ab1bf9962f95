/*
 * Drives the card that names a new project, from the "+" button or an example row through to the
 * record in the project store and, for a copy, the editor that opens. Tests tap and type as a user
 * would, let engine time pass, and then compare the popup on the project list with the store's
 * index, which maps a file name to a record of title, icon path and edition. The failure tests
 * make writing fail just around the tap on OK, because that tap claims the file name, stores the
 * record and opens the project. The keyboard and the store are shared by the process.
 */
#include "app/CreateProjectPopup.h"
#include "app/AppConstants.h"
#include "app/ProjectManage.h"
#include "app/SelectProductPopup.h"
#include "blocks/SaveDataManager.h"
#include "editor/BlockScrollView.h"
#include "editor/Main.h"
#include "engine/backend/TextInput.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextField.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/widgets/TableView.h"
#include "tests/app/ProjectListHarness.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TableRows.h"
#include "tests/support/WriteFailureRoads.h"
#include "ui/LocalizedString.h"
#include "ui/SaveFailedPopup.h"
#include "ui/TouchableLayerColor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace engine;

namespace {

// Adds to the project list harness the steps these tests share: finding the open popup, reaching a
// new card and typing into its field.
class CreateProjectPopupTest : public ProjectListHarness {
protected:
    // The keyboard is one object for the process, so it is closed while the card it may be
    // attached to still exists, before the harness clears up.
    void TearDown() override {
        TextInput::getInstance()->closeKeyboard();
        ProjectListHarness::TearDown();
    }
    static SaveDataManager* store() { return SaveDataManager::sharedInstance(); }
    BaseControlPopup* openPopup() const {
        // Gives null when the list has no child with the popup tag, so the same call checks both
        // that a popup is open and that it has closed. It looks on the project list only, not on
        // an editor.
        return dynamic_cast<BaseControlPopup*>(projectList()->getChildByTag(kPopupTag));
    }
    // The card of a new project from the "+" button and the badge of the edition.
    CreateProjectPopup* openNewProjectCard(std::size_t edition) {
        // The edition serves as the row in the chooser, which works because the rows stand in the
        // order of the project type values. A caller has to check the result, which is null if
        // either popup did not appear.
        ProjectManage* list = showProjectList(ProjectManage::kTabMyProjects);
        tapNode(list->getAddButton());
        advance(0.5f);
        auto* chooser = dynamic_cast<SelectProductPopup*>(openPopup());
        EXPECT_NE(chooser, nullptr);
        // An ASSERT cannot be used in a method that returns a value, so the failure is recorded
        // above and null is returned here.
        if (!chooser) return nullptr;
        tap(showTableRow(chooser->getTableView(), edition));
        advance(0.5f);
        return dynamic_cast<CreateProjectPopup*>(openPopup());
    }
    void typeName(CreateProjectPopup* card, const std::string& name) {
        // The tap attaches the field to the keyboard; inserted text goes to the attached field, so
        // the order matters.
        tapNode(card->getFieldItem());
        TextInput::getInstance()->insertText(name);
    }
};

} // namespace

TEST_F(CreateProjectPopupTest, OkWithoutANameDoesNothing) {
    CreateProjectPopup* card = openNewProjectCard(kProjectTypeTobo);
    ASSERT_NE(card, nullptr);
    tapNode(card->getOkItem());
    advance(0.5f);
    // The same card must still be there after half a second, the time in which a closing popup
    // goes away in the other tests.
    EXPECT_EQ(openPopup(), card);
    EXPECT_TRUE(store()->getStoringProjectsDict().empty());
}

TEST_F(CreateProjectPopupTest, OkRecordsTheTypedNameTheChosenIconAndTheEdition) {
    const struct {
        std::size_t edition;
        std::string icon;
    } cases[] = {{kProjectTypeTobo, "res/3L.png"}, {kProjectTypeBimlet, "res/bimlet/zorvo_3L.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        // Brings the store back to an empty index for each case, since exactly one record is
        // expected after OK.
        store()->reloadFromWritablePath();
        for (const auto& [name, record] : store()->getStoringProjectsDict())
            store()->removeProjectWithFilename(name);
        CreateProjectPopup* card = openNewProjectCard(c.edition);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getProjectType(), static_cast<int>(c.edition));
        // Icon numbers count from one: the item at position 2 is icon 3, and the stored path ends
        // in "3L.png". The second edition takes its icons from a folder of its own.
        tapNode(card->getIconItems()[2]);
        EXPECT_EQ(card->getIconIndex(), 3);
        typeName(card, "Z");
        tapNode(card->getOkItem());
        const ValueMap index = store()->getStoringProjectsDict();
        // Stops the test on an empty index, because the next line reads the first entry.
        ASSERT_EQ(index.size(), 1u);
        const ValueVector& record = index.begin()->second.asValueVector();
        EXPECT_EQ(record[SaveDataManager::kRecordTitle].asString(), "Z");
        EXPECT_EQ(record[SaveDataManager::kRecordIconPath].asString(), c.icon);
        EXPECT_EQ(record[SaveDataManager::kRecordProjectType].asInt(), static_cast<int>(c.edition));
        EXPECT_FALSE(card->getNameField()->isAttachedWithIME()) << "OK sends the keyboard away";
    }
}

TEST_F(CreateProjectPopupTest, NewFileNamesCountUpPastNamesInTheIndexOrOnDisk) {
    store()->createProject("Taken", "1000", "res/1L.png", kProjectTypeTobo);
    FileUtils::getInstance()->writeStringToFile("{}", store()->getProjectsDir() + "1001");
    // 999 is free and returned as it is. The second call finds 999 claimed, 1000 in the index and
    // 1001 only on disk, and so ends at 1002.
    EXPECT_EQ(store()->claimNewFilename(999), "999");
    EXPECT_EQ(store()->claimNewFilename(999), "1002") << "a claimed name is taken";

    // Two projects made within one second get two files.
    for (int i = 0; i < 2; ++i) {
        showProjectList(ProjectManage::kTabMyProjects);
        CreateProjectPopup* card = CreateProjectPopup::create(kProjectTypeTobo, Color3B::WHITE, "New", "");
        // The qualified name is needed, as the fixture's own openPopup(), which takes no argument,
        // would be found first.
        PopupHarness::openPopup(card);
        typeName(card, "Twin");
        tapNode(card->getOkItem());
    }
    // The three are "Taken" and the two twins. The claimed names and the stray file 1001 have no
    // record and do not count.
    EXPECT_EQ(store()->getStoringProjectsDict().size(), 3u);
}

// A project whose record cannot be stored is not made: the card stays with the typed name, a notice on it says why,
// nothing is listed and no file is left behind; once the cause is gone, OK makes it.
TEST_F(CreateProjectPopupTest, AProjectWhoseRecordCannotBeStoredIsNotMadeAndTheCardSaysWhy) {
    for (const WriteFailureRoad& road : writeFailureRoads()) {
        SCOPED_TRACE(road.what);
        CreateProjectPopup* card = openNewProjectCard(kProjectTypeTobo);
        ASSERT_NE(card, nullptr);
        typeName(card, "Rocket");
        // The failure lasts only for the tap on OK, so opening the card and showing the notice run
        // under normal conditions.
        road.start();
        tapNode(card->getOkItem());
        road.stop();
        advance(0.5f);

        auto* notice = dynamic_cast<SaveFailedPopup*>(openPopup());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getRoad(), SaveFailedPopup::Road::NEW_PROJECT);
        // Searching backwards from position 0 finds the text only at the very start, so the
        // message must begin with the reason and may go on after it.
        EXPECT_EQ(notice->getMessageLabel()->getString().rfind(LocalizedString::create(road.reasonKey), 0), 0u);
        EXPECT_TRUE(store()->getStoringProjectsDict().empty());
        // The file name is claimed before the record is stored, so a failed record has to take its
        // claimed file away again.
        EXPECT_TRUE(std::filesystem::is_empty(store()->getProjectsDir()));

        tapNode(notice->getOkayItem());
        advance(0.5f);
        ASSERT_EQ(openPopup(), card) << "the card stays for another try";
        EXPECT_EQ(card->getNameField()->getString(), "Rocket");
    }
    // Uses the card left by the last round, whose failure has been stopped: its typed name is
    // still there, so OK alone is enough.
    tapNode(dynamic_cast<CreateProjectPopup*>(openPopup())->getOkItem());
    EXPECT_EQ(store()->getStoringProjectsDict().size(), 1u);
}

TEST_F(CreateProjectPopupTest, IconsSpreadAcrossTheCardAndOneIsSelected) {
    for (const Size& frame : {kPhoneFrame, kTabletFrame}) {
        // The frame is set before the card is made, as the card's width follows from it.
        useFrame(frame);
        CreateProjectPopup* card = CreateProjectPopup::create(kProjectTypeTobo, Color3B::WHITE, "New", "");
        PopupHarness::openPopup(card);
        const float width = card->getCard()->getContentSize().width;
        EXPECT_EQ(width, frame.width > 320.f ? 460.f : 260.f);
        // The first and last icons sit at a tenth of the width from either edge: at 26 and 234 on
        // a card 260 wide, at 46 and 414 on one 460 wide.
        EXPECT_FLOAT_EQ(card->getIconItems().front()->getPositionX(), 0.1f * width);
        EXPECT_FLOAT_EQ(card->getIconItems().back()->getPositionX(), 0.9f * width);
        tapNode(card->getIconItems()[4]);
        EXPECT_EQ(card->getIconIndex(), 5);
        // Counts the items that show themselves as selected, which catches an earlier choice left
        // highlighted beside the new one.
        int shownSelected = 0;
        for (MenuItemSprite* item : card->getIconItems())
            shownSelected += item->isSelected();
        EXPECT_EQ(shownSelected, 1);
    }
}

TEST_F(CreateProjectPopupTest, TheKeyboardLiftsTheCardAndCancelClosesBoth) {
    CreateProjectPopup* card = openNewProjectCard(kProjectTypeBimlet);
    ASSERT_NE(card, nullptr);
    const float restY = card->getCard()->getPositionY();
    tapNode(card->getFieldItem());
    EXPECT_TRUE(card->getNameField()->isAttachedWithIME());
    EXPECT_EQ(card->getCard()->getPositionY(), 0.f);
    tapNode(card->getCancelItem());
    EXPECT_FALSE(card->getNameField()->isAttachedWithIME());
    // Checked before any time is advanced: Cancel detaches the keyboard and puts the card back
    // with the tap itself, while the popup is gone only half a second later.
    EXPECT_EQ(card->getCard()->getPositionY(), restY);
    advance(0.5f);
    EXPECT_EQ(openPopup(), nullptr);
}

TEST_F(CreateProjectPopupTest, CopyingAnExampleTakesItsEditionAndProgram) {
    ProjectManage* list = showProjectList(ProjectManage::kTabExamples);
    std::size_t bimletRow = 0;
    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(
        FileUtils::getInstance()->fullPathForFilename(ProjectManage::kExamplesDictFile));
    // Looks for the first example of the other edition by the type at position 3 of its entry. If
    // there is none the loop stops at the row count, and the ASSERT below keeps that from being
    // used as an index.
    while (bimletRow < list->getRowKeys().size() &&
           dict.at(list->getRowKeys()[bimletRow]).asValueVector().at(3).asInt() != kProjectTypeBimlet) {
        ++bimletRow;
    }
    ASSERT_LT(bimletRow, list->getRowKeys().size());
    const std::string key = list->getRowKeys()[bimletRow];
    // An example row opens the card without the chooser in between, so the edition has to come
    // from the example.
    tapRow(bimletRow);
    advance(0.5f);
    auto* card = dynamic_cast<CreateProjectPopup*>(openPopup());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getProjectType(), kProjectTypeBimlet);
    EXPECT_FALSE(CreateProjectPopup::readExampleProgram(key).empty());
    EXPECT_EQ(CreateProjectPopup::readExampleProgram("no_such_example.json"), "");
    typeName(card, "My copy");
    tapNode(card->getOkItem());
    const ValueMap index = store()->getStoringProjectsDict();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index.begin()->second.asValueVector()[SaveDataManager::kRecordTitle].asString(), "My copy");
    EXPECT_EQ(index.begin()->second.asValueVector()[SaveDataManager::kRecordProjectType].asInt(), kProjectTypeBimlet);
}

// The record comes first and the program text with the editor's opening save: a copy whose text cannot be written
// (a file-size limit that the small index passes) is listed, under its claimed empty file, and opens with its
// example's blocks held in the editor, which says it could not save them.
TEST_F(CreateProjectPopupTest, ACopyWhoseProgramCannotBeWrittenIsListedAndOpensWithItsBlocks) {
    ProjectManage* list = showProjectList(ProjectManage::kTabExamples);
    // The longest example, so that its saved copy is sure to pass the limit that the index does not reach.
    std::size_t longest = 0;
    // Row 0 is the first candidate, and a later row replaces it only if its program is strictly
    // longer.
    for (std::size_t row = 1; row < list->getRowKeys().size(); ++row)
        if (CreateProjectPopup::readExampleProgram(list->getRowKeys()[row]).size() >
            CreateProjectPopup::readExampleProgram(list->getRowKeys()[longest]).size())
            longest = row;
    const std::string key = list->getRowKeys()[longest];
    tapRow(longest);
    advance(0.5f);
    auto* card = dynamic_cast<CreateProjectPopup*>(openPopup());
    ASSERT_NE(card, nullptr);
    typeName(card, "My copy");
    {
        // The limit holds only inside these braces. The editor's opening save has to fall within
        // the tap, since by the time advance() runs the limit is gone and a save would succeed.
        ScopedFileSizeLimit limit(768);
        // Guards the premise of the test: with an example that fits into 768 bytes the save would
        // work and the checks below would fail for the wrong reason.
        ASSERT_GT(CreateProjectPopup::readExampleProgram(key).size(), 800u) << "saved, the copy is larger than the limit";
        tapNode(card->getOkItem());
    }
    advance(0.5f);

    const ValueMap index = store()->getStoringProjectsDict();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index.begin()->second.asValueVector()[SaveDataManager::kRecordTitle].asString(), "My copy");
    EXPECT_EQ(store()->loadProjectFromFilename(index.begin()->first), "");
    Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // at(0) throws on a scene without children, so the count is asked first and the ASSERT reports
    // the missing editor.
    Main* editor = running->getChildrenCount() ? dynamic_cast<Main*>(running->getChildren().at(0)) : nullptr;
    ASSERT_NE(editor, nullptr);
    // The stored file is empty at this point, so these blocks can only have come from the program
    // handed over when the copy was made.
    EXPECT_FALSE(editor->getBlockScrollView()->getHeadNodes().empty());
    // The notice hangs on the editor and not on the project list, so openPopup() would not find
    // it.
    EXPECT_NE(dynamic_cast<SaveFailedPopup*>(editor->getChildByTag(kPopupTag)), nullptr);
}

// A typed name longer than any field shows is stored whole; while typed it stays on the field's one line.
TEST_F(CreateProjectPopupTest, ALongTypedNameIsStoredWholeAndShownOnOneLine) {
    CreateProjectPopup* card = openNewProjectCard(kProjectTypeTobo);
    ASSERT_NE(card, nullptr);
    std::string typed;
    // A hundred rounds give 400 characters in 600 bytes. A limit on either count would shorten the
    // title, and so would trimming the blank it ends with.
    for (int i = 0; i < 100; ++i)
        typed += "\xc3\xa9t\xc3\xa9 "; // "été ": four characters in six bytes
    typeName(card, typed);
    EXPECT_EQ(card->getNameField()->getLabel()->getStringNumLines(), 1);
    tapNode(card->getOkItem());
    const ValueMap index = store()->getStoringProjectsDict();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index.begin()->second.asValueVector()[SaveDataManager::kRecordTitle].asString(), typed);
}
