/*
 * Checks the application object's registration, language detection, web address opening, version
 * text and Java helper queries. Many tests build a short-lived app on the stack, while settings
 * such as the language override and the headless switch belong to the class and are set through
 * static functions. Language tests work on the process environment through a scope guard that
 * undoes the changes. The opener test starts a real child process and waits for the file it
 * writes.
 */
#include "engine/services/Application.h"

#include "engine/services/FileUtils.h"
#include "tests/support/JvmHarness.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <thread>

using namespace engine;

namespace {

// Supplies lifecycle hooks that do nothing but report a successful launch, so a test can construct
// an application without any game behind it.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    void set(const char* name, const char* value) {
        // The old value is copied into a string because a later setenv may invalidate the pointer
        // from getenv. An empty optional records that the variable was absent, which is different
        // from being set to empty text.
        const char* old = std::getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        // A null value means that the variable is to be removed.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() {
        // Goes backwards so that the oldest saved value is written last. If LC_ALL is first
        // removed and then set, undoing the second change removes it and undoing the first brings
        // back the original.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it)
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

} // namespace

TEST(Application, ConstructionRegistersTheInstance) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The inner scope ends the object's life, so the check after it sees that destruction
        // clears the registration.
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, LanguageFromLocale) {
    // Only the language part decides: the region, the codeset and the choice of "_" or "-" make no
    // difference. Languages without an entry of their own, such as pt, end up as English, as do C,
    // POSIX and an empty locale.
    const std::pair<const char*, LanguageType> cases[] = {
        {"zh_CN.UTF-8", LanguageType::CHINESE},
        {"zh_TW", LanguageType::CHINESE},
        {"zh-Hant", LanguageType::CHINESE},
        {"en_US.UTF-8", LanguageType::ENGLISH},
        {"fr_FR.UTF-8", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},
        {"de_AT", LanguageType::GERMAN},
        {"es_MX", LanguageType::SPANISH},
        {"nl_BE", LanguageType::DUTCH},
        {"ko_KR", LanguageType::KOREAN},
        {"ja_JP.eucJP", LanguageType::JAPANESE},
        {"sv_SE", LanguageType::SWEDISH},
        {"pt_BR", LanguageType::ENGLISH},
        {"C", LanguageType::ENGLISH},
        {"C.UTF-8", LanguageType::ENGLISH},
        {"POSIX", LanguageType::ENGLISH},
        {"", LanguageType::ENGLISH},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Application::languageFromLocale(locale), language) << locale;
    EXPECT_EQ(Application::languageCodeFromLocale("zh_CN.UTF-8"), "zh");
    EXPECT_EQ(Application::languageCodeFromLocale("C"), "en");
}

TEST(Application, DeviceLanguageFollowsTheEnvironmentUnlessOverridden) {
    TestApp app;
    ScopedEnv env;
    // Removes the two variables that outrank LC_MESSAGES, since a value from the machine running
    // the test would decide the first check.
    env.set("LANGUAGE", nullptr);
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", "de_DE.UTF-8");
    env.set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::GERMAN);
    // Each step sets a variable that outranks the ones before: LC_MESSAGES beats LANG, LC_ALL
    // beats LC_MESSAGES, and LANGUAGE beats LC_ALL.
    env.set("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::CHINESE);
    EXPECT_EQ(app.getCurrentLanguageCode(), "zh");
    // LANGUAGE holds a list separated by colons, and its first entry wins.
    env.set("LANGUAGE", "sv:en");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::SWEDISH);

    // The override goes before the whole environment and also changes the code, so the enum value
    // and the text stay in step.
    Application::setLanguageOverride(LanguageType::JAPANESE);
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::JAPANESE);
    EXPECT_EQ(app.getCurrentLanguageCode(), "ja");
}

TEST(Application, OpensOnlyWebAddressesAndRecordsThemWhenHeadless) {
    TestApp app;
    // The scheme is matched without regard to case and from the very first character. A leading
    // space is enough to refuse an address, and "httpx" shows that merely beginning with "http"
    // does not count.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/support", true}, {"HTTP://EXAMPLE.ORG", true},   {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},         {"ftp://example.org/", false},  {"mailto:someone@example.org", false},
        {" https://example.org", false},       {"httpx://example.org", false}, {"", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(app.openURL(url), allowed) << url;
    // Accepted addresses are recorded in order and with their spelling unchanged; refused ones
    // leave no trace.
    EXPECT_EQ(Application::getOpenedURLs(),
              (std::vector<std::string>{"https://example.org/support", "HTTP://EXAMPLE.ORG"}));
}

TEST(Application, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener that writes the arguments it received, one per line.
    auto* files = FileUtils::getInstance();
    std::string bin = files->getWritablePath() + "bin/";
    std::string record = files->getWritablePath() + "opened.txt";
    ASSERT_TRUE(files->createDirectory(bin));
    // The script writes to a ".part" file and then renames it, so the waiting loop below cannot
    // find a half-written record.
    ASSERT_TRUE(files->writeStringToFile("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record + ".part\"\nmv \"" + record +
                                             ".part\" \"" + record + "\"\n",
                                         bin + "xdg-open"));
    // Without the execute bit the script could not be started as a program.
    ASSERT_EQ(chmod((bin + "xdg-open").c_str(), 0755), 0);
    ScopedEnv env;
    env.set("PATH", (bin + ":" + std::getenv("PATH")).c_str());

    TestApp app;
    // While headless, an address is only recorded and no opener is started.
    Application::setHeadless(false);
    // The text contains a semicolon, a space, $( ) and backticks. A shell would split it and
    // create the "pwned" file, while a direct start passes it on as one piece.
    std::string hostile = "https://example.org/?q=1;touch " + files->getWritablePath() + "pwned&x=$(id)`id`";
    ASSERT_TRUE(app.openURL(hostile));
    EXPECT_FALSE(app.openURL("file:///etc/passwd"));

    // The script may still be running when openURL returns, so the test polls for the record,
    // giving up after five seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!files->isFileExist(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The script ends each argument with a newline, so the whole address followed by a single
    // newline means that exactly one argument arrived.
    EXPECT_EQ(files->getStringFromFile(record), hostile + "\n");
    EXPECT_FALSE(files->isFileExist(files->getWritablePath() + "pwned"));
    EXPECT_TRUE(Application::getOpenedURLs().empty());
}

TEST(Application, VersionTextComesFromTheBuild) {
    TestApp app;
    EXPECT_EQ(app.getVersion(), PLINKIT_VERSION);
    // Once set, the override replaces the text that came from the build.
    Application::setVersionOverride("1.0.3");
    EXPECT_EQ(app.getVersion(), "1.0.3");
}

TEST(Application, JavaHelperQueriesGiveItsAnswersOrNeutralValues) {
    ASSERT_TRUE(JvmHarness::startJavaVM());
    TestApp app;
    // The expected tag depends on whether the helper class is available in the started Java VM:
    // some text with it, an empty string without it.
    std::string tag = app.getCurrentFullLanguageCode();
    if (JvmHarness::hasRobotHelper())
        EXPECT_FALSE(tag.empty());
    else
        EXPECT_EQ(tag, "");
    // The result is false in both cases, whether the helper answers or the neutral value is used.
    EXPECT_FALSE(app.canOpenApp("org.example.robot"));
    EXPECT_FALSE(app.openOtherApp("org.example.robot"));
}
