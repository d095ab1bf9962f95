#include "blocks/ControlType.h"
#include "engine/backend/Image.h"
#include "engine/services/FileUtils.h"
#include "tests/app/HostProcess.h"
#include "tests/app/StoredChains.h"
#include "tests/app/WindowCloseButton.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

using namespace engine;

namespace {

// An X server of the test's own on a display number it picks itself, so runs at the same time never share one.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ends[2];
        if (pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1200x24", nullptr};
        const bool started = posix_spawnp(&_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd ready = {ends[0], POLLIN, 0};
        char c = 0;
        while (started && poll(&ready, 1, 20000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ends[0]);
        if (!started) _pid = 0;
        if (!number.empty()) _name = ":" + number;
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no server could be started.
    const std::string& getName() const { return _name; }

private:
    pid_t _pid = 0;
    std::string _name;
};

} // namespace

// A window run is a person at a desktop; these start the host without --headless, as `scripts/run` does.
class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HostProcess::isBuilt()) GTEST_SKIP() << "the desktop host is not built";
    }

    // A window run on the display, as a person's desktop starts it.
    static HostProcess::Environment onDisplay(const VirtualDisplay& display) {
        HostProcess::Environment environment = {{"DISPLAY", display.getName()}, {"SDL_VIDEODRIVER", std::nullopt}};
        // In the sanitizer build: the window's GL driver is unloaded before the leak check at exit, so what it keeps
        // can be neither named nor suppressed. The headless runs check the host for leaks.
        if (const char* sanitizer = std::getenv("ASAN_OPTIONS"))
            environment["ASAN_OPTIONS"] = std::string(sanitizer) + ":detect_leaks=0";
        return environment;
    }

    TempDataDir run;
    const std::string data = run.getPath() + "data";
};

// With no desktop session there is nothing to show a window on: the run says so and how to run instead, in commands
// that work from where the user stands, and stops at once instead of running unseen until killed. scripts/run names
// itself; a program started by its path is named by its real path, quoted for the shell where it needs it.
TEST_F(HostWindowTest, WithoutADisplayItSaysHowToRunAndStops) {
    const std::string program = std::filesystem::canonical(HostProcess::getPath()).string();
    const struct {
        const char* name;
        std::optional<std::string> runScript;
        std::string command;
    } cases[] = {
        {"started by its path", std::nullopt, program},
        {"started by scripts/run", "scripts/run", "scripts/run"},
        {"started by a script in a folder with a space", "/home/k/my apps/scripts/run",
         "'/home/k/my apps/scripts/run'"},
        {"started by a script in a folder with a quote", "/home/k/kid's/run", "'/home/k/kid'\\''s/run'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HostProcess::Result result = HostProcess::run({"--device", "phone", "--data", data}, run.getPath(),
                                                            {{"DISPLAY", std::nullopt},
                                                             {"WAYLAND_DISPLAY", std::nullopt},
                                                             {"SDL_VIDEODRIVER", std::nullopt},
                                                             {"PLINKIT_RUN_SCRIPT", c.runScript}},
                                                            30);
        EXPECT_FALSE(result.timedOut) << "the run went on with nothing to show";
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find("no display to open a window on"), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find("   " + c.command + " --headless "), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find("   xvfb-run -a " + c.command + "\n"), std::string::npos) << result.errors;
    }
}

// On a real X display the window opens and shows the app: the frame kept is the project list, not a blank.
TEST_F(HostWindowTest, OnADisplayTheWindowShowsTheApp) {
    const VirtualDisplay display;
    if (display.getName().empty()) GTEST_SKIP() << "no Xvfb to stand in for a display";
    const std::string shot = run.getPath() + "window.png";
    const HostProcess::Result result =
        HostProcess::run({"--device", "phone", "--data", data, "--frames", "30", "--screenshot", shot}, run.getPath(),
                         onDisplay(display), 60);
    ASSERT_EQ(result.status, 0) << result.errors;
    const Image frame = Image::loadFile(shot);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_EQ(frame.getWidth() * 3, frame.getHeight() * 2) << "the phone's 2:3 frame";
    // The list's dark title bar above its light rows.
    const Color4B bar = frame.getPixel(frame.getWidth() / 2, frame.getHeight() / 60);
    const Color4B rows = frame.getPixel(frame.getWidth() / 2, frame.getHeight() / 2);
    EXPECT_LT(bar.r + bar.g + bar.b, 300);
    EXPECT_GT(rows.r + rows.g + rows.b, 600);
}

// The window's close button while the child is in the editor with two blocks placed and the project never left: the
// stored program holds them, and the window and the process are gone at once, with status 0.
TEST_F(HostWindowTest, ClosingTheWindowInTheEditorKeepsItsBlocks) {
    const VirtualDisplay display;
    if (display.getName().empty()) GTEST_SKIP() << "no Xvfb to stand in for a display";
    const std::string script = run.getPath() + "script.txt";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(HostProcess::readScript("place-two-blocks.txt"), script));
    HostProcess host({"--device", "phone", "--data", data, "--script", script}, run.getPath(), onDisplay(display));
    ASSERT_TRUE(host.waitForFile(run.getPath() + "placed.txt")) << "the script did not get to place the blocks";
    host.restartClock();
    ASSERT_TRUE(pressWindowCloseButton(display.getName(), host.getPid()));
    const HostProcess::Result result = host.wait(30);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_LT(result.seconds, HostProcess::getPromptEndSeconds()) << "from the close button to the end";
    EXPECT_EQ(readStoredChains(data), (std::vector<std::vector<int>>{{kControlTypeEventStart, kControlTypeLogicWait}}));
}
