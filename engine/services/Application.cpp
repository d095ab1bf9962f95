/*
 * Answers questions about language and version and opens web addresses and other apps. Language
 * and version use an override when one is set, then the environment or the compiled-in version;
 * the full language code and the app calls go through JavaBridge. Overrides, the headless flag and
 * the recorded addresses live in one static State, independent of any Application instance.
 */
#include "engine/services/Application.h"

#include "engine/base/Log.h"
#include "engine/services/JavaBridge.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program; it is passed on so that the child inherits the
// environment.
extern char** environ;

namespace engine {

namespace {

constexpr const char* kLogTag = "Application";

struct LanguageByCode {
    const char* code;
    LanguageType language;
};

// Codes are lower case to match languageCodeFromLocale. Each language appears once, so the table
// can be searched in both directions.
constexpr LanguageByCode kLanguages[] = {
    {"en", LanguageType::ENGLISH}, {"zh", LanguageType::CHINESE}, {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN}, {"de", LanguageType::GERMAN},  {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},   {"ko", LanguageType::KOREAN},  {"ja", LanguageType::JAPANESE},
    {"sv", LanguageType::SWEDISH},
};

struct State {
    std::optional<LanguageType> languageOverride;
    std::optional<std::string> versionOverride;
    bool headless = true;
    std::vector<std::string> openedURLs;
};

State& state() {
    // Built on first use, so it is ready even when called during static initialisation elsewhere.
    static State s;
    return s;
}

// Only `text` is lowered, so the prefix must be given in lower case. A text shorter than the
// prefix fails before it is read past its end.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The browser runs on its own; a thread waits for the opener so it leaves no zombie behind.
void spawnDetached(const char* program, const std::string& argument) {
    // No shell is involved, so characters such as & in the argument stay part of it.
    const char* argv[] = {program, argument.c_str(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program, nullptr, nullptr, const_cast<char**>(argv), environ);
    if (error != 0) {
        Log::printf(LogPriority::Warn, kLogTag, "cannot start %s", program);
        return;
    }
    // The pid is captured by value because the thread can outlive this call.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

} // namespace

Application* Application::_instance = nullptr;

Application::Application() {
    _instance = this;
}

Application::~Application() {
    // A newer instance may have taken over; destroying an older one must not clear it.
    if (_instance == this) _instance = nullptr;
}

Application* Application::getInstance() {
    return _instance;
}

std::string Application::localeFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (!value || !value[0]) continue;
        std::string locale(value);
        // The value can be a list: "sv:de" gives "sv". Without a colon the whole value is kept.
        return locale.substr(0, locale.find(':'));
    }
    return "";
}

std::string Application::languageCodeFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // Stops at the first non-letter: "de_DE.UTF-8" gives "de", and "C.UTF-8" gives "c", which
        // becomes "en" below.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

LanguageType Application::languageFromLocale(const std::string& locale) {
    std::string code = languageCodeFromLocale(locale);
    auto found = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                              [&](const LanguageByCode& entry) { return code == entry.code; });
    // Unlisted languages become ENGLISH here, though the code function still reports them: "pt_BR"
    // gives "pt" there.
    return found == std::end(kLanguages) ? LanguageType::ENGLISH : found->language;
}

LanguageType Application::getCurrentLanguage() {
    if (state().languageOverride) return *state().languageOverride;
    return languageFromLocale(localeFromEnvironment());
}

std::string Application::getCurrentLanguageCode() {
    // An override without a table entry falls through to the environment.
    if (state().languageOverride) {
        for (const auto& entry : kLanguages)
            if (entry.language == *state().languageOverride) return entry.code;
    }
    return languageCodeFromLocale(localeFromEnvironment());
}

std::string Application::getCurrentFullLanguageCode() {
    return JavaBridge::callStaticStringMethod(JavaBridge::kEngineHelperClassName, "getCurrentLanguage");
}

bool Application::canOpenApp(const std::string& app) {
    return JavaBridge::callStaticBooleanMethod(JavaBridge::kEngineHelperClassName, "canOpenApp", app);
}

bool Application::openOtherApp(const std::string& app) {
    return JavaBridge::callStaticBooleanMethod(JavaBridge::kEngineHelperClassName, "openOtherApp", app);
}

bool Application::isOpenableURL(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

bool Application::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        Log::printf(LogPriority::Warn, kLogTag, "refused to open an address that is not http or https");
        return false;
    }
    // Headless is the default: the address is recorded and reported as opened, and no process
    // starts.
    if (state().headless) {
        state().openedURLs.push_back(url);
        return true;
    }
    spawnDetached("xdg-open", url);
    // True means the address was accepted; a failed start shows only in the log.
    return true;
}

std::string Application::getVersion() const {
    return state().versionOverride.value_or(PLINKIT_VERSION);
}

void Application::setLanguageOverride(std::optional<LanguageType> language) {
    state().languageOverride = language;
}

void Application::setVersionOverride(std::optional<std::string> version) {
    // An empty optional removes the override.
    state().versionOverride = std::move(version);
}

void Application::setHeadless(bool headless) {
    state().headless = headless;
}

bool Application::isHeadless() {
    return state().headless;
}

const std::vector<std::string>& Application::getOpenedURLs() {
    // A reference to the live list: later openURL and clearOpenedURLs calls change what the caller
    // sees.
    return state().openedURLs;
}

void Application::clearOpenedURLs() {
    state().openedURLs.clear();
}

} // namespace engine
