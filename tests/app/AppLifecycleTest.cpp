/*
 * Checks how the app object starts, goes to the background and comes back: the layout it picks for
 * a frame, the language it stores, the state of the frame loop, and the save made when the editor
 * loses the screen. Tests that need a running app go through launch(), which resets the director,
 * gives it a new view and runs one step before anything is looked at. The app object, director,
 * defaults and project store are shared by the whole process, so a test puts the state it depends
 * on in place before it launches.
 */
#include "app/AppLifecycle.h"

#include "app/AppConstants.h"
#include "app/ProjectManage.h"
#include "blocks/BlockInterruptManager.h"
#include "blocks/SaveDataManager.h"
#include "editor/Main.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/services/UserDefaults.h"
#include "robot/ToboRobot.h"
#include "tests/app/ProjectListHarness.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

using namespace engine;

namespace {

class AppLifecycleTest : public ProjectListHarness {
protected:
    // The app object the library's start-up hook made when Java loaded it, or one made here as the hook would.
    static AppLifecycle* app() {
        // The cast also gives null when there is no instance yet, so one test covers both a
        // missing app and an app of another type.
        if (auto* existing = dynamic_cast<AppLifecycle*>(Application::getInstance())) return existing;
        AppLifecycle::startUp();
        return dynamic_cast<AppLifecycle*>(Application::getInstance());
    }

    // The override is static and would carry over into the next test's launch, so it is cleared
    // before the harness takes its own state down.
    void TearDown() override {
        Application::setLanguageOverride(std::nullopt);
        ProjectListHarness::TearDown();
    }

    // Launches on a fresh view of the frame, as the platform does after making its view.
    void launch(const Size& frame) {
        // The director is reset before it gets the new view, so a test may launch several times. A
        // failed ASSERT here leaves only this method, not the test that called it.
        director()->reset();
        director()->setOpenGLView(GLView::createWithFrameSize("launch-test", frame));
        ASSERT_TRUE(app()->applicationDidFinishLaunching());
        step();
    }
};

} // namespace

// The shape of the frame picks the design size: 321x428 is exactly 3:4 and gets 768x1024 although
// it is tiny, while 320x400 (0.8) keeps 320x480. On the 320x480 design the step from 768 to 769
// pixels wide turns "hd" into "hdr". The content scale goes with the folder and design and is not
// frame width over design width: 1080 / 320 is 3.375, yet 4.8 is expected.
TEST_F(AppLifecycleTest, LayoutByFrameShapeAndWidth) {
    const struct {
        Size frame;
        Size design;
        std::string folder;
        float scale;
    } cases[] = {
        {{1080.f, 1920.f}, {320.f, 480.f}, "hdr", 4.8f}, {{768.f, 1024.f}, {768.f, 1024.f}, "sd", 1.0f},
        {{1536.f, 2048.f}, {768.f, 1024.f}, "hd", 2.0f}, {{320.f, 480.f}, {320.f, 480.f}, "sd", 1.0f},
        {{768.f, 1280.f}, {320.f, 480.f}, "hd", 2.4f},   {{769.f, 1280.f}, {320.f, 480.f}, "hdr", 4.8f},
        {{320.f, 400.f}, {320.f, 480.f}, "sd", 1.0f},    {{321.f, 428.f}, {768.f, 1024.f}, "sd", 1.0f},
        {{640.f, 960.f}, {320.f, 480.f}, "hd", 2.4f},    {{2048.f, 1536.f}, {768.f, 1024.f}, "hd", 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        const AppLifecycle::Layout layout = AppLifecycle::chooseLayout(c.frame);
        EXPECT_EQ(layout.designSize.width, c.design.width);
        EXPECT_EQ(layout.designSize.height, c.design.height);
        EXPECT_EQ(layout.resourceFolder, c.folder);
        EXPECT_FLOAT_EQ(layout.contentScale, c.scale);
    }
}

TEST_F(AppLifecycleTest, LaunchLaysOutTheViewAndShowsTheExamples) {
    launch(Size(1080.f, 1920.f));
    EXPECT_EQ(director()->getWinSize().width, 320.f);
    const std::vector<std::string>& folders = FileUtils::getInstance()->getSearchResolutionsOrder();
    ASSERT_EQ(folders.size(), 1u);
    // Only the first three characters are compared, so the entry may go on after the folder name,
    // for example with a slash. A plain "hd" entry still fails.
    EXPECT_EQ(folders[0].substr(0, 3), "hdr");
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 4.8f);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FLOAT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.f);
    ProjectManage* list = projectList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSelectedTabItem(), list->getExamplesTabItem());
    EXPECT_FALSE(list->getRowKeys().empty());
}

TEST_F(AppLifecycleTest, LanguageDefaultsByDeviceAndKeepsWhatIsStored) {
    const struct {
        const char* name;
        std::optional<int> stored;
        LanguageType device;
        int expected;
    } cases[] = {
        {"first launch, Chinese device", std::nullopt, LanguageType::CHINESE, kLanguageChinese},
        {"first launch, French device", std::nullopt, LanguageType::FRENCH, kLanguageEnglish},
        {"stored German, Chinese device", kLanguageGerman, LanguageType::CHINESE, kLanguageGerman},
        {"stored value no language has", 42, LanguageType::ENGLISH, 42},
    };
    UserDefaults* defaults = UserDefaults::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The defaults are read again once their file is gone, so that a language stored by the
        // preceding case does not linger in memory and spoil a first launch.
        defaults->reloadFromWritablePath();
        std::remove(defaults->getFilePath().c_str());
        defaults->reloadFromWritablePath();
        defaults->setBoolForKey(kStartGuideShownKey, true);
        // Without a stored value the key stays absent, which is what makes the case a first
        // launch. 42 belongs to no language and must still come through unchanged: the launch
        // fills in a missing value but does not correct one.
        if (c.stored) defaults->setIntegerForKey(kSelectedLangKey, *c.stored);
        Application::setLanguageOverride(c.device);
        launch(kPhoneFrame);
        // The fallback of -1 shows a launch that stored nothing, so the default language has to be
        // written to the defaults and not just used.
        EXPECT_EQ(defaults->getIntegerForKey(kSelectedLangKey, -1), c.expected);
    }
    // The texts of the chosen language are the ones loaded.
    defaults->setIntegerForKey(kSelectedLangKey, kLanguageChinese);
    // The device override is still English from the last case, so the stored Chinese has to win
    // over the device here.
    launch(kPhoneFrame);
    EXPECT_NE(LocalizedString::create("tab_examples"), "Examples");
}

TEST_F(AppLifecycleTest, BackgroundAndBackTwiceLeavesTheFrameLoopRunning) {
    launch(kTabletFrame);
    for (int round = 0; round < 2; ++round) {
        app()->applicationDidEnterBackground();
        EXPECT_FALSE(director()->isAnimating());
        app()->applicationWillEnterForeground();
        EXPECT_TRUE(director()->isAnimating());
    }
    // The count is taken after both rounds, so frames drawn during them do not matter. A loop
    // added by each return would make the next step count more than one.
    const unsigned long frames = director()->getTotalFrames();
    step();
    EXPECT_EQ(director()->getTotalFrames(), frames + 1) << "one frame per step, not two loops";
}

// A phone may kill an app in the background without warning: going there from the editor keeps what is on screen,
// as leaving would (the run stopped, the project saved), while the editor itself stays.
TEST_F(AppLifecycleTest, GoingToTheBackgroundInTheEditorStopsTheRunAndSaves) {
    launch(kTabletFrame);
    // The store is one object for the whole process, so it reads its folder again before the
    // editor opens a project from it.
    SaveDataManager::sharedInstance()->reloadFromWritablePath();
    const std::string program = R"({"blocks":[{"type":0,"posX":60.0,"posY":300.0,"nextBlock":{"type":1000}}]})";
    Scene* scene = Main::createScene(kProjectTypeTobo, "kept", "Kept", program);
    auto* editor = dynamic_cast<Main*>(scene->getChildren().at(0));
    // The new scene takes over with the next step, so the editor is used only after it.
    director()->replaceScene(scene);
    step();
    auto* robot = new ToboRobot();
    robot->identifier = "00:1A:7D:DA:71:01";
    editor->popupDidSelectRobot(nullptr, robot);
    // Gives up the reference that came with new; from here the robot lives by the references
    // others hold.
    robot->release();
    // The callback is called directly and not through a tap, so the toggle is first put in its
    // running state by hand. Index 0, expected further down, is the stopped state.
    editor->getPlayToggle()->setSelectedIndex(1);
    editor->menuPlayCallback(editor->getPlayToggle());
    ASSERT_TRUE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    // The editor was opened with the title "Kept", so finding this one in the stored text proves a
    // save made after this line.
    editor->setProjectTitle("Renamed, never left");

    // The road of a minimised window: the backend tells the view, the view the app.
    view()->handleEnterBackground();
    EXPECT_FALSE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    EXPECT_EQ(editor->getPlayToggle()->getSelectedIndex(), 0u) << "the toggle shows the run stopped";
    const std::string stored = SaveDataManager::sharedInstance()->loadProjectFromFilename("kept");
    EXPECT_NE(stored.find("\"title\":\"Renamed, never left\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"type\":1000"), std::string::npos) << stored;
    view()->handleEnterForeground();
    step();
    // Compares the scene pointer, so an editor rebuilt from the stored project would not pass.
    EXPECT_EQ(director()->getRunningScene(), scene) << "the editor is still there";
}

TEST_F(AppLifecycleTest, ContextAttributesAreAskedForBeforeTheView) {
    // Starts from values that differ from the expected ones, such as 5 red bits against 8 and a
    // 16-bit depth against 24, so the checks cannot pass on what was there before. The attributes
    // are static on the view class and need no view.
    GLView::setGLContextAttrs(GLContextAttrs{5, 6, 5, 0, 16, 0});
    app()->initGLContextAttrs();
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}
