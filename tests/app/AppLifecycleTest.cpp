/*
 * Tests app start-up and the background cycle on the process-wide engine singletons. The layout
 * table calls a static function with a frame size and needs no launch. The tests of a launch go
 * through launch(), which resets the director, gives it a new view, runs the launch callback and
 * one step, and then read the director, the stored settings or the project list. State that
 * outlives a test, such as the language override, has to be cleared in TearDown.
 */
#include "app/AppLifecycle.h"

#include "app/AppConstants.h"
#include "app/ProjectManage.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/services/UserDefaults.h"
#include "tests/app/ProjectListHarness.h"
#include "ui/LocalizedString.h"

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
        // The cast gives null both when there is no application and when it is of another type;
        // either way startUp runs before the second lookup.
        if (auto* existing = dynamic_cast<AppLifecycle*>(Application::getInstance())) return existing;
        AppLifecycle::startUp();
        return dynamic_cast<AppLifecycle*>(Application::getInstance());
    }

    void TearDown() override {
        // The override is static, so one left set would decide the device language of later tests
        // in the same process.
        Application::setLanguageOverride(std::nullopt);
        ProjectListHarness::TearDown();
    }

    // Launches on a fresh view of the frame, as the platform does after making its view.
    void launch(const Size& frame) {
        // A test may launch several times, so the director is reset before it gets the next view.
        director()->reset();
        director()->setOpenGLView(GLView::createWithFrameSize("launch-test", frame));
        // A failed ASSERT returns from launch() only: the step is skipped, but the calling test
        // goes on.
        ASSERT_TRUE(app()->applicationDidFinishLaunching());
        step();
    }
};

} // namespace

TEST_F(AppLifecycleTest, LayoutByFrameShapeAndWidth) {
    // Several rows sit at the limits. With the phone design, a width of 768 takes hd and 769 takes
    // hdr. 320x400 is squarer than a tablet (1.25 to 1) yet keeps the phone design, while 321x428
    // (about 1.33 to 1) gets the tablet one. 2048x1536 gets the same layout as 1536x2048, so
    // turning the frame changes nothing.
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
    // Three letters are enough to tell hdr from hd, and whatever follows the folder name, such as
    // a separator, does not matter.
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
    // The device language counts only when nothing is stored: Chinese is taken over and French
    // falls back to English. A stored number is kept even if, like 42, it belongs to no language.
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
        defaults->reloadFromWritablePath();
        std::remove(defaults->getFilePath().c_str());
        // Reloads once the file is gone, so that the language stored by the previous case does not
        // carry into this one.
        defaults->reloadFromWritablePath();
        defaults->setBoolForKey(kStartGuideShownKey, true);
        if (c.stored) defaults->setIntegerForKey(kSelectedLangKey, *c.stored);
        Application::setLanguageOverride(c.device);
        launch(kPhoneFrame);
        // The default of -1 keeps a key that the launch never wrote from passing as language 0.
        EXPECT_EQ(defaults->getIntegerForKey(kSelectedLangKey, -1), c.expected);
    }
    // The texts of the chosen language are the ones loaded.
    defaults->setIntegerForKey(kSelectedLangKey, kLanguageChinese);
    // The device override is still English from the last case, so the Chinese texts must come from
    // the stored choice.
    launch(kPhoneFrame);
    EXPECT_NE(LocalizedString::create("tab_examples"), "Examples");
}

TEST_F(AppLifecycleTest, BackgroundAndBackTwiceLeavesTheFrameLoopRunning) {
    launch(kTabletFrame);
    // Runs two rounds because extra frame loops would add up with each return, and isAnimating()
    // cannot tell one loop from two; the frame count below can.
    for (int round = 0; round < 2; ++round) {
        app()->applicationDidEnterBackground();
        EXPECT_FALSE(director()->isAnimating());
        app()->applicationWillEnterForeground();
        EXPECT_TRUE(director()->isAnimating());
    }
    const unsigned long frames = director()->getTotalFrames();
    step();
    EXPECT_EQ(director()->getTotalFrames(), frames + 1) << "one frame per step, not two loops";
}

TEST_F(AppLifecycleTest, ContextAttributesAreAskedForBeforeTheView) {
    // Sets other values first, so that the sizes checked below can only come from
    // initGLContextAttrs and not from an earlier call.
    GLView::setGLContextAttrs(GLContextAttrs{5, 6, 5, 0, 16, 0});
    app()->initGLContextAttrs();
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}
