#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/SaveDataManager.h"
#include "editor/BlockScrollView.h"
#include "editor/Main.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "tests/editor/EditorSceneHarness.h"
#include "tests/support/WriteFailureRoads.h"
#include "ui/LocalizedString.h"
#include "ui/SaveFailedPopup.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using namespace engine;

namespace {

const std::string kProgram = R"({"blocks":[{"type":0,"posX":60.0,"posY":300.0,"nextBlock":{"type":2000}},)"
                             R"({"type":0,"posX":60.0,"posY":80.0}],"title":"Stored"})";

} // namespace

class EditorSaveFailureTest : public EditorSceneHarness {
protected:
    void SetUp() override {
        EditorSceneHarness::SetUp();
        countProjectListsBuilt();
    }
    void TearDown() override {
        files()->setWriteFault(0);
        EditorSceneHarness::TearDown();
    }
    static FileUtils* files() { return FileUtils::getInstance(); }
    // The notices on the editor, the one in front first.
    std::vector<SaveFailedPopup*> notices() const {
        std::vector<SaveFailedPopup*> found;
        for (Node* child : editor()->getChildren())
            if (auto* notice = dynamic_cast<SaveFailedPopup*>(child); notice && child->getTag() == kPopupTag)
                found.insert(found.begin(), notice);
        return found;
    }
    void addWaitBlock(Main* main) {
        ControlBlockNode* wait = ControlBlockNode::createBlockWithType(kProjectTypeTobo, kControlTypeLogicWait);
        wait->setPosition(200.f, 200.f);
        main->getBlockScrollView()->getContainer()->addChild(wait);
    }
};

// The opening save fails: the editor opens with every block, one notice on it says why however many frames pass, and
// the stored text stays as it was.
TEST_F(EditorSaveFailureTest, AFailedOpeningSaveKeepsTheBlocksAndSaysWhyOnce) {
    for (const WriteFailureRoad& road : writeFailureRoads()) {
        SCOPED_TRACE(road.what);
        storeText("p", kProgram);
        road.start();
        Main* main = openEditor(kProjectTypeTobo, "p");
        advance(1.f);
        road.stop();

        EXPECT_EQ(main->getBlockScrollView()->getHeadNodes().size(), 2u);
        ASSERT_EQ(notices().size(), 1u);
        EXPECT_EQ(notices()[0]->getRoad(), SaveFailedPopup::Road::EDITOR);
        const std::string message = notices()[0]->getMessageLabel()->getString();
        EXPECT_EQ(message,
                  LocalizedString::create(road.reasonKey) + "\n" + LocalizedString::create("save_failed_kept"));
        EXPECT_EQ(storedText("p"), kProgram);
    }
}

// Leaving takes the blocks out of memory, so a leave whose save fails stays, with a notice each time; the first
// leave that saves leaves, and what it stored holds the edit. A language change stays the same way.
TEST_F(EditorSaveFailureTest, AnEditorWhoseSaveFailsStaysOpenUntilASaveSucceeds) {
    storeText("p", kProgram);
    Main* main = openEditor(kProjectTypeTobo, "p");
    const std::string opened = storedText("p");
    addWaitBlock(main);
    files()->setWriteFault(ENOSPC);

    for (int attempt = 0; attempt < 2; ++attempt) {
        main->menuHomeCallback(nullptr);
        advance(0.5f);
        EXPECT_EQ(projectListsBuilt, 0);
        EXPECT_EQ(runningEditor(), main);
        ASSERT_EQ(notices().size(), 1u) << "attempt " << attempt;
        pressBack();
        advance(0.5f);
        EXPECT_TRUE(notices().empty()) << "the back key closes the notice and does nothing else";
    }
    director()->getEventDispatcher()->dispatchCustomEvent(kChangeLanguageNotification);
    advance(0.5f);
    EXPECT_EQ(runningEditor(), main);
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_EQ(storedText("p"), opened);

    files()->setWriteFault(0);
    main->menuHomeCallback(nullptr);
    EXPECT_EQ(projectListsBuilt, 1);
    Main* reopened = openEditor(kProjectTypeTobo, "p");
    EXPECT_EQ(reopened->getBlockScrollView()->getHeadNodes().size(), 3u);
}

// A text that did not load whole is written over only once its copy is kept: while the copy cannot be written the
// save fails too, and the first save that can writes the copy first.
TEST_F(EditorSaveFailureTest, ATextThatDidNotLoadWholeIsNotWrittenOverBeforeItsCopyIsKept) {
    const std::string original = R"({"blocks":[{"type":0,"note":"mine"}],"title":"T"})";
    storeText("p", original);
    files()->setWriteFault(ENOSPC);
    openEditor(kProjectTypeTobo, "p");
    step();
    EXPECT_EQ(notices().size(), 1u);
    EXPECT_EQ(storedText("p"), original);
    const std::string bak = SaveDataManager::sharedInstance()->getProjectsDir() + "p.bak";
    EXPECT_FALSE(files()->isFileExist(bak));

    files()->setWriteFault(0);
    editor()->menuHomeCallback(nullptr);
    EXPECT_EQ(projectListsBuilt, 1);
    EXPECT_EQ(files()->getStringFromFile(bak), original);
    EXPECT_EQ(storedText("p").find("note"), std::string::npos);
}
