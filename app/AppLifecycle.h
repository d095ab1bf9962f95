#pragma once

#include "engine/base/Size.h"
#include "engine/services/Application.h"

namespace engine {
class GLView;
} // namespace engine

// The app itself: made by the native start-up hook when the platform loads the library, asked for the rendering
// context, then launched, and told when it goes to the background and comes back. It lives until the process ends.
// Going to the background and the end of the process both save the open project as leaving the editor does: a
// backgrounded app may be killed without warning.
class AppLifecycle : public engine::Application {
public:
    // Their widths are the frame widths that pick the picture folder, and the numerators of the content scale.
    static constexpr engine::Size kSmallResolutionSize{320.f, 480.f};
    static constexpr engine::Size kMediumResolutionSize{768.f, 1024.f};
    static constexpr engine::Size kLargeResolutionSize{1536.f, 2048.f};
    // Frames at least this wide for their height are laid out as tablets.
    static constexpr float kTabletAspect = 0.75f;
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr const char* kViewName = "Plinkit";
    static constexpr const char* kLogTag = "main";

    // What launch sets up for a frame size in pixels.
    struct Layout {
        engine::Size designSize;
        const char* resourceFolder;
        float contentScale;
    };
    static Layout chooseLayout(const engine::Size& framePixels);
    // Gives the view the design resolution, and the engine the picture folder and content scale, of its frame.
    static void layOutView(engine::GLView* view);
    // The interface language at launch: the stored one, else Chinese on a Chinese device and English elsewhere.
    // The value is written back, so later launches keep it whatever the device says.
    static int chooseLanguage(engine::LanguageType deviceLanguage);
    // The start-up hook's own work.
    static void startUp();

    AppLifecycle() = default;
    ~AppLifecycle() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    void initGLContextAttrs() override;
};
