#include "app/AppConstants.h"
#include "blocks/ControlType.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/FileUtils.h"
#include "tests/app/HostProcess.h"
#include "tests/app/StoredChains.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace engine;

namespace {

const std::vector<std::vector<int>> kPlacedChains = {{kControlTypeEventStart, kControlTypeLogicWait}};
// A headless run steps idle frames far faster than real time; this wait outlasts any test.
constexpr const char* kWaitOn = "wait 1000000\n";

// Every file under the folder with its bytes and its last change, to the nanosecond.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat info = {};
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        std::string state = std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
        if (entry.is_regular_file()) state += " " + FileUtils::getInstance()->getStringFromFile(entry.path());
        files[entry.path()] = state;
    }
    return files;
}

std::string hostOfUrl(const std::string& url) {
    const std::size_t start = url.find("://") + 3;
    return url.substr(start, url.find_first_of(":/", start) - start);
}

} // namespace

// The host ended from outside, as a desktop ends a program: a signal, or the end of a headless run. Each run is a
// first launch in a folder of its own.
class HostQuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HostProcess::isBuilt()) GTEST_SKIP() << "the desktop host is not built";
    }

    // A working folder for one run: it holds the script and takes what the script writes.
    std::string folderFor(const std::string& name) {
        const std::string folder = run.getPath() + name + "/";
        std::filesystem::create_directories(folder);
        return folder;
    }

    TempDataDir run;
};

// A child has placed two blocks and the project was never left: however the run ends short of a crash, the stored
// program holds them, and a signal ends it at once with status 0. A frame count that runs out before the script is a
// failed run (status 1), yet it keeps the blocks all the same.
TEST_F(HostQuitTest, EndingTheRunInTheEditorKeepsItsBlocks) {
    struct Case {
        const char* name;
        int signal;                     // sent once the blocks are down; 0: the run ends by itself
        bool scriptWaitsOn;             // the script ends with a wait in the editor that outlasts the test
        std::vector<std::string> extra; // further options
        int status;
    };
    const Case cases[] = {
        {"sigterm", SIGTERM, true, {}, 0},
        {"sigint", SIGINT, true, {}, 0},
        {"sighup", SIGHUP, true, {}, 0},
        {"script-ends", 0, false, {}, 0},
        // 9.5 s of script is 570 frames; the count runs out 2 s into the wait that follows.
        {"frames-run-out", 0, true, {"--frames", "690"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = folderFor(c.name);
        const std::string data = folder + "data";
        const std::string script = folder + "script.txt";
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
            HostProcess::readScript("place-two-blocks.txt") + (c.scriptWaitsOn ? kWaitOn : ""), script));
        std::vector<std::string> arguments = {"--headless", "--device", "phone", "--data", data, "--script", script};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        HostProcess host(arguments, folder);
        ASSERT_TRUE(host.isStarted());
        if (c.signal) {
            ASSERT_TRUE(host.waitForFile(folder + "placed.txt")) << "the script did not get to place the blocks";
            host.sendSignal(c.signal);
        }
        const HostProcess::Result result = host.wait(c.signal ? 30 : 120);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.status, c.status) << result.errors;
        if (c.signal) {
            EXPECT_LT(result.seconds, HostProcess::getPromptEndSeconds()) << "from the signal to the end";
        }
        EXPECT_EQ(readStoredChains(data), kPlacedChains) << result.errors;
    }
}

// The video list is asked for at launch; when its name lookup never answers (no name server replies), ending the
// app does not wait for the lookup.
TEST_F(HostQuitTest, ANameLookupThatNeverAnswersDoesNotHoldUpTheEnd) {
    const std::string folder = folderFor("lookup");
    const std::string script = folder + "script.txt";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(kWaitOn, script));
    const std::string started = folder + "lookup-started";
    HostProcess host({"--headless", "--device", "phone", "--data", folder + "data", "--script", script}, folder,
                     {{"LD_PRELOAD", PLINKIT_HANGING_LOOKUP_LIBRARY},
                      {"PLINKIT_TEST_HANGING_NAME", hostOfUrl(kVideoListUrl)},
                      {"PLINKIT_TEST_LOOKUP_STARTED", started},
                      // Any interface but Chinese asks for the list.
                      {"LANGUAGE", std::nullopt},
                      {"LC_ALL", "C"}});
    ASSERT_TRUE(host.waitForFile(started, 60)) << "the app never looked up the video site";
    host.sendSignal(SIGTERM);
    const HostProcess::Result result = host.wait(30);
    EXPECT_FALSE(result.timedOut) << "the end waited for the lookup";
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_LT(result.seconds, HostProcess::getPromptEndSeconds()) << "from the signal to the end";
}

// A second copy on a data folder that a running copy holds says which folder is in use and stops with status 1,
// headless or in a window, before it reads or writes anything there. The first copy runs on undisturbed.
TEST_F(HostQuitTest, ASecondCopyOnTheSameFolderSaysSoAndTouchesNothing) {
    const std::string folder = folderFor("first");
    const std::string data = folder + "data";
    const std::string script = folder + "script.txt";
    ASSERT_TRUE(
        FileUtils::getInstance()->writeStringToFile(HostProcess::readScript("place-two-blocks.txt") + kWaitOn, script));
    HostProcess first({"--headless", "--device", "phone", "--data", data, "--script", script}, folder);
    ASSERT_TRUE(first.waitForFile(folder + "placed.txt"));
    const std::map<std::string, std::string> before = snapshot(data);
    ASSERT_TRUE(before.count(data + "/" + DataFolderLock::kLockFileName));
    char resolved[PATH_MAX];
    ASSERT_TRUE(::realpath(data.c_str(), resolved));

    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        HostProcess::Environment environment;
    };
    const Case cases[] = {
        {"headless", {"--headless", "--device", "phone", "--data", data}, {}},
        // The folder is refused before a window is asked for, so no display server needs to be there.
        {"window", {"--device", "phone", "--data", data}, {{"DISPLAY", ":99"}, {"SDL_VIDEODRIVER", std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostProcess::Result second = HostProcess::run(c.arguments, folderFor(c.name), c.environment, 60);
        EXPECT_EQ(second.status, 1) << second.errors;
        EXPECT_NE(second.errors.find(std::string("the data folder ") + resolved + "/ is in use"), std::string::npos)
            << second.errors;
        EXPECT_EQ(snapshot(data), before) << "the second copy changed the folder";
    }

    first.sendSignal(SIGTERM);
    const HostProcess::Result result = first.wait(30);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(readStoredChains(data), kPlacedChains);
}
