#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The engine's language numbering, shared with the platform's helpers. Only the languages that have a text table or
// a font rule of their own are named; every other language reads as English.
enum class LanguageType : int {
    ENGLISH = 0,
    CHINESE = 1,
    FRENCH = 2,
    ITALIAN = 3,
    GERMAN = 4,
    SPANISH = 5,
    DUTCH = 6,
    KOREAN = 8,
    JAPANESE = 9,
    SWEDISH = 19,
};

// The base of the app's application object. Constructing one registers it as the process-wide instance (it is made
// on the heap at start-up and lives until the process ends); the host calls the lifecycle hooks.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance(); // null until one is made

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The process is about to end other than by a crash (the window closed, a signal asked it to end, a headless
    // run is over): the last moment the app can keep what is on screen. Main thread.
    virtual void applicationWillTerminate() {}
    // Asked before the view exists, so the attributes it sets apply to the view that will be made.
    virtual void initGLContextAttrs() {}

    virtual LanguageType getCurrentLanguage();        // the device's, from the locale unless overridden
    virtual std::string getCurrentLanguageCode();     // "en", "zh", ... from the locale
    virtual std::string getCurrentFullLanguageCode(); // the Java helper's "getCurrentLanguage"
    // Opens an http or https address in the browser; any other scheme is refused. Headless runs record the address
    // instead of opening it.
    virtual bool openURL(const std::string& url);
    virtual bool canOpenApp(const std::string& app);   // the Java helper's "canOpenApp"
    virtual bool openOtherApp(const std::string& app); // the Java helper's "openOtherApp"

    std::string getVersion() const; // the build's version text, e.g. "1.0.0"

    static bool isOpenableURL(const std::string& url);
    static LanguageType languageFromLocale(const std::string& locale);    // "zh_CN.UTF-8" -> CHINESE
    static std::string languageCodeFromLocale(const std::string& locale); // "zh_CN.UTF-8" -> "zh"
    // The first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG that is set.
    static std::string localeFromEnvironment();

    static void setLanguageOverride(std::optional<LanguageType> language);
    static void setVersionOverride(std::optional<std::string> version);
    // Headless (the default until the windowed host says otherwise) records addresses instead of opening them.
    static void setHeadless(bool headless);
    static bool isHeadless();
    static const std::vector<std::string>& getOpenedURLs();
    static void clearOpenedURLs();

private:
    static Application* _instance;
};

} // namespace engine
