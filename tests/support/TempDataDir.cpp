#include "tests/support/TempDataDir.h"

#include "engine/services/Application.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UserDefaults.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// The folders of the TempDataDirs alive now, innermost last.
std::vector<std::string>& openDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

void useWritablePath(const std::string& path) {
    FileUtils::getInstance()->setWritablePath(path);
    UserDefaults::getInstance()->reloadFromWritablePath();
}

// Besides the data folders, every test starts with empty audio and open-address records and no overrides, and
// ends with no request of the shared HTTP client in flight.
class FreshServicesPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        FileUtils::getInstance()->setResourceRoot(PLINKIT_RESOURCE_DIR);
        _programDir = std::make_unique<TempDataDir>();
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        _testDir = std::make_unique<TempDataDir>();
        AudioEngine::getInstance()->clearRecord();
        AudioEngine::getInstance()->setEffectsVolume(1.0f);
        Application::clearOpenedURLs();
        Application::setHeadless(true);
        Application::setLanguageOverride(std::nullopt);
        Application::setVersionOverride(std::nullopt);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // A completion left over from this test must not reach into the next one.
        HttpClient::getInstance()->cancelAllRequests();
        _testDir.reset();
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { _programDir.reset(); }

private:
    std::unique_ptr<TempDataDir> _programDir;
    std::unique_ptr<TempDataDir> _testDir;
};

} // namespace

TempDataDir::TempDataDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/plinkit-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
    _path = pattern + "/";
    openDirs().push_back(_path);
    useWritablePath(_path);
}

TempDataDir::~TempDataDir() {
    auto& dirs = openDirs();
    std::erase(dirs, _path);
    if (!dirs.empty()) useWritablePath(dirs.back());
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

::testing::TestEventListener* TempDataDir::createListener() {
    return new FreshServicesPerTest();
}
