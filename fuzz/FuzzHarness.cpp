#include "fuzz/FuzzHarness.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/services/UserDefaults.h"
#include "ui/LocalizedString.h"

#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using namespace engine;

namespace {

constexpr float kFrameWidth = 320.f;
constexpr float kFrameHeight = 480.f;

// The run's writable folder, made on first use and removed when the process ends.
class FuzzDataDir {
public:
    FuzzDataDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/plinkit-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
        path = pattern + "/";
    }
    ~FuzzDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

FuzzDataDir& dataDir() {
    static FuzzDataDir dir;
    return dir;
}

} // namespace

void FuzzHarness::start() {
    static const bool started = [] {
        // The inputs are hostile by design: what the app logs about them would bury the fuzzer's own report.
        Log::setMinimumPriority(LogPriority::Error);
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        Application::setHeadless(true);
        FileUtils::getInstance()->setResourceRoot(PLINKIT_RESOURCE_DIR);
        FileUtils::getInstance()->setWritablePath(dataDir().path);
        UserDefaults::getInstance()->reloadFromWritablePath();
        Director* director = Director::getInstance();
        director->reset();
        GLView* view = GLView::createWithFrameSize("plinkit-fuzz", Size(kFrameWidth, kFrameHeight));
        view->setDesignResolutionSize(kFrameWidth, kFrameHeight, GLView::ResolutionPolicy::FIXED_WIDTH);
        director->setOpenGLView(view);
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
        {
            // fontconfig loses a few blocks, once a process, while it reads its configuration, which the first
            // label makes it do. Only that is left out of the leak check: a label that loses memory through
            // fontconfig on any input still fails the run.
            __lsan::ScopedDisabler once;
            Label::createWithSystemFont("Aa", "Arial", 12.f);
            endFrame();
        }
        return true;
    }();
    (void)started;
}

void FuzzHarness::clearWritablePath() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir().path, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void FuzzHarness::endFrame() {
    Director::getInstance()->step(0.f);
}

void FuzzHarness::showScene(Scene* scene) {
    Director* director = Director::getInstance();
    director->replaceScene(scene);
    endFrame();
    director->replaceScene(Scene::create());
    endFrame();
}

std::string FuzzHarness::toText(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void FuzzHarness::check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}
