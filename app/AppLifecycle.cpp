/*
 * Carries the app from library load to its first scene, and in and out of the background. A static
 * initialiser registers the hook that creates the one AppLifecycle object. Launch then readies the
 * view, the layout, the strings and last the project list scene, because that scene is measured in
 * the layout's units and captioned in the chosen language. The way into the background and the end
 * of the app both begin by having Main save the open editor.
 */
#include "app/AppLifecycle.h"

#include "app/AppConstants.h"
#include "app/ProjectManage.h"
#include "editor/Main.h"
#include "engine/base/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefaults.h"
#include "ui/LocalizedString.h"

using namespace engine;

namespace {

// In place before the platform can load the library.
const bool kStartupHookRegistered = [] {
    JavaBridge::setStartupHook(&AppLifecycle::startUp);
    return true;
}();

} // namespace

void AppLifecycle::startUp() {
    Log::write(LogPriority::Debug, kLogTag, "AppLifecycle::startUp");
    // The engine's application base registers the new object as the process-wide instance, which owns it from now.
    new AppLifecycle();
}

// Picks the design size by shape and the picture folder by width, then divides the folder's
// reference width by the design width. A 1080 x 1920 frame has aspect 0.5625, so it gets the 320
// design, "hdr" and 1536 / 320 = 4.8; a 1536 x 2048 frame has 0.75, so it gets the 768 design,
// "hd" and 2. A height of zero counts as a phone, which avoids the division.
AppLifecycle::Layout AppLifecycle::chooseLayout(const Size& framePixels) {
    const float width = framePixels.width;
    const bool tabletShaped = framePixels.height > 0.f && width / framePixels.height >= kTabletAspect;
    const Size design = tabletShaped && width > kSmallResolutionSize.width ? kTabletDesignSize : kPhoneDesignSize;
    const char* folder = "sd";
    float numerator = kSmallResolutionSize.width;
    if (width > kMediumResolutionSize.width) {
        folder = tabletShaped ? "hd" : "hdr";
        numerator = kLargeResolutionSize.width;
    } else if (width > kSmallResolutionSize.width) {
        folder = tabletShaped ? "sd" : "hd";
        numerator = kMediumResolutionSize.width;
    }
    return {design, folder, numerator / design.width};
}

void AppLifecycle::layOutView(GLView* view) {
    const Layout layout = chooseLayout(view->getFrameSize());
    // The width is the fixed side, so layouts can count on 320 or 768 units across, while the
    // visible height follows the frame's shape.
    view->setDesignResolutionSize(layout.designSize.width, layout.designSize.height,
                                  GLView::ResolutionPolicy::FIXED_WIDTH);
    FileUtils::getInstance()->setSearchResolutionsOrder({layout.resourceFolder});
    Director::getInstance()->setContentScaleFactor(layout.contentScale);
}

int AppLifecycle::chooseLanguage(LanguageType deviceLanguage) {
    UserDefaults* defaults = UserDefaults::getInstance();
    const int fallback = deviceLanguage == LanguageType::CHINESE ? kLanguageChinese : kLanguageEnglish;
    const int language = defaults->getIntegerForKey(kSelectedLangKey, fallback);
    defaults->setIntegerForKey(kSelectedLangKey, language);
    return language;
}

AppLifecycle::~AppLifecycle() = default;

void AppLifecycle::initGLContextAttrs() {
    GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool AppLifecycle::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLView::create(kViewName);
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameSeconds);

    layOutView(view);

    // The strings must be loaded before the scene below is built, since its captions are looked up
    // during construction.
    LocalizedString::loadLocalizedContent(chooseLanguage(getCurrentLanguage()));

    director->runWithScene(ProjectManage::createScene(ProjectManage::kTabExamples));
    AudioEngine::getInstance()->setEffectsVolume(1.f);
    return true;
}

void AppLifecycle::applicationDidEnterBackground() {
    Main::stopAndSaveShownEditor();
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppLifecycle::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance()->resumeBackgroundMusic();
}

void AppLifecycle::applicationWillTerminate() {
    Main::stopAndSaveShownEditor();
}
