#include "app/AppLifecycle.h"
#include "app/Test.h"
#include "engine/backend/Display.h"
#include "engine/backend/Image.h"
#include "engine/backend/SystemFontResolver.h"
#include "engine/base/Log.h"
#include "engine/services/Application.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/QuitSignals.h"
#include "engine/services/Scheduler.h"
#include "host/BlockProgramScene.h"
#include "host/EditorSceneLauncher.h"
#include "host/HostPopupScene.h"
#include "host/PickerGalleryScene.h"
#include "host/ScriptRunner.h"
#include "host/UiKitScene.h"
#include "robot/SimulatedRobotHelper.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

constexpr int kDefaultFrameWidth = 768;
constexpr int kDefaultFrameHeight = 1024;
constexpr float kDesignWidth = 768.f;
constexpr double kFrameSeconds = 1.0 / 60.0;

struct DevicePreset {
    const char* name;
    int frameWidth;
    int frameHeight;
};

// Frames in pixels of the shapes the app lays out for: phones (small layout) and tablets (large layout).
constexpr DevicePreset kDevicePresets[] = {
    {"phone", 640, 960},   {"phone-small", 320, 480}, {"phone-tall", 720, 1280},
    {"tablet", 768, 1024}, {"tablet-hd", 1536, 2048},
};

struct Options {
    bool headless = false;
    int frameWidth = kDefaultFrameWidth;
    int frameHeight = kDefaultFrameHeight;
    // 0: until the window closes (a headless run draws one frame, or runs its script to the end).
    long frames = 0;
    std::string screenshot;
    std::string dataDir;
    std::string script;
    std::string scene;
};

void printUsage() {
    std::fprintf(stderr,
                 "usage: plinkit [--headless] [--frame WxH | --device NAME] [--frames N] [--screenshot FILE.png]\n"
                 "               [--data DIR] [--script FILE]\n"
                 "               [--scene robot-picker|block-program|pickers|robot-test|editor|editor-bimlet]\n"
                 "devices:");
    for (const DevicePreset& preset : kDevicePresets) {
        std::fprintf(stderr, " %s (%dx%d)", preset.name, preset.frameWidth, preset.frameHeight);
    }
    std::fprintf(stderr, "\n");
}

bool applyDevicePreset(const std::string& name, Options& options) {
    for (const DevicePreset& preset : kDevicePresets) {
        if (name != preset.name) continue;
        options.frameWidth = preset.frameWidth;
        options.frameHeight = preset.frameHeight;
        return true;
    }
    return false;
}

bool parseFrameSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w <= 0 || h <= 0 || w > Image::kMaxSidePixels || h > Image::kMaxSidePixels) return false;
    width = w;
    height = h;
    return true;
}

bool parseCount(const std::string& text, long& count) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 0) return false;
    count = value;
    return true;
}

// False (after saying why) when the command line cannot be used.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frame" && hasValue) {
            if (!parseFrameSize(argv[++i], options.frameWidth, options.frameHeight)) {
                std::fprintf(stderr, "plinkit: --frame wants WIDTHxHEIGHT in pixels\n");
                return false;
            }
        } else if (arg == "--frames" && hasValue) {
            if (!parseCount(argv[++i], options.frames)) {
                std::fprintf(stderr, "plinkit: --frames wants a count\n");
                return false;
            }
        } else if (arg == "--device" && hasValue) {
            if (!applyDevicePreset(argv[++i], options)) {
                std::fprintf(stderr, "plinkit: unknown device %s\n", argv[i]);
                printUsage();
                return false;
            }
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--script" && hasValue) {
            options.script = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            printUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "plinkit: unknown option %s\n", arg.c_str());
            printUsage();
            return false;
        }
    }
    if (options.headless && options.frames == 0 && options.script.empty()) options.frames = 1;
    // A headless script run keeps its last frame; any other run needs to be told which frame to keep.
    const bool headlessScript = options.headless && !options.script.empty();
    if (!options.screenshot.empty() && options.frames == 0 && !headlessScript) {
        std::fprintf(stderr, "plinkit: --screenshot in a window needs --frames N (the frame to keep)\n");
        return false;
    }
    return true;
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Without a desktop session SDL falls back to an off-screen window nobody sees, and the app would run unseen until
// killed. So a window run finds the session itself and lets SDL use only the drivers that show a window there,
// unless SDL_VIDEODRIVER already names one. False when there is no display at all.
bool chooseWindowDrivers() {
    if (isSet("SDL_VIDEODRIVER")) return true;
    std::string drivers;
    if (isSet("DISPLAY")) drivers = "x11";
    if (isSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) return false;
    setenv("SDL_VIDEODRIVER", drivers.c_str(), 1);
    return true;
}

// A word the shell reads back as it is.
std::string shellWord(const std::string& text) {
    const bool plain = !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                               "0123456789@%+=:,./_-") == std::string::npos;
    if (plain) return text;
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What the user can type where they stand to start this again: scripts/run names itself as it was typed (nothing
// called plinkit is on the PATH), else the program's own path.
std::string commandToRunAgain() {
    if (const char* script = std::getenv("PLINKIT_RUN_SCRIPT"); script && *script) return shellWord(script);
    std::string program = "plinkit";
    if (char* self = realpath("/proc/self/exe", nullptr)) {
        program = self;
        std::free(self);
    }
    return shellWord(program);
}

void explainNoWindow(const char* why) {
    const std::string command = commandToRunAgain();
    std::fprintf(stderr,
                 "plinkit: %s.\n"
                 "Run it without a window:   %s --headless --device phone --screenshot /tmp/frame.png\n"
                 "or in a virtual display:   xvfb-run -a %s\n",
                 why, command.c_str(), command.c_str());
}

std::unique_ptr<Display> makeDisplay(const Options& options) {
    if (options.headless) {
        // Nothing may reach for a real screen or sound card in a headless run.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return Display::createHeadless(options.frameWidth, options.frameHeight);
    }
    return Display::createWindow("Plinkit", options.frameWidth, options.frameHeight);
}

void setUpDirector(const Display& display) {
    Size frame = display.getFrameSize();
    GLView* view = GLView::createWithFrameSize("Plinkit", frame);
    view->setDesignResolutionSize(kDesignWidth, frame.height * kDesignWidth / frame.width,
                                  GLView::ResolutionPolicy::FIXED_WIDTH);
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    director->setAnimationInterval(kFrameSeconds);
    // Until the app's launch picks the content scale by device, text is drawn at the frame's density.
    director->setContentScaleFactor(view->getScaleX());
    FileUtils::getInstance()->setResourceRoot(PLINKIT_RESOURCE_DIR);
}

// The robot link's own debugging scene, which nothing in the app opens.
bool runRobotTestScene(const std::string& name) {
    if (name != "robot-test") return false;
    HostPopupScene::runLikeLaunch([] { return Test::createScene(); });
    return true;
}

bool saveScreenshot(Display& display, const std::string& path) {
    if (display.captureFrame().savePng(path)) return true;
    std::fprintf(stderr, "plinkit: cannot write the screenshot %s\n", path.c_str());
    return false;
}

// The Java layer: the VM with the platform jar, and the host activity, which loads libplinkit into it so the
// robot helper's reports reach our natives. Without it the app runs on, and robot calls give neutral answers.
// The VM maps the build's class-data archive, where the JDK's start-up classes and ours lie parsed and verified;
// without one (or with one the VM refuses) it reads them as any VM does. Its heap starts small: the Java side holds
// little, and setting up the default first heap (a sixty-fourth of the machine's memory) costs the start time.
void startJava() {
    std::vector<std::string> vmOptions = {"-Xms8m"};
    if (::access(PLINKIT_PLATFORM_ARCHIVE, R_OK) == 0)
        vmOptions.push_back(std::string("-XX:SharedArchiveFile=") + PLINKIT_PLATFORM_ARCHIVE);
    if (!JavaBridge::createJavaVM(PLINKIT_PLATFORM_JAR, PLINKIT_LIBRARY_DIR, vmOptions)) {
        std::fprintf(stderr, "plinkit: no Java VM; the simulated robots are missing\n");
        return;
    }
    JavaBridge::callStaticVoidMethod(JavaBridge::kAppActivityClassName, "onCreate");
}

void useDataDir(const std::string& dir) {
    if (dir.empty()) return;
    FileUtils::getInstance()->setWritablePath(dir.back() == '/' ? dir : dir + '/');
}

std::string absoluteFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved)) return folder;
    return std::string(resolved) + (resolved[1] ? "/" : "");
}

// One running app per data folder: two copies would each rewrite the index from their own memory, and the last one
// to write would win. Taken before anything reads or writes the folder (the Java VM's start included). False, after
// saying which folder is in use, when another copy holds it. A folder whose lock cannot be made at all (read-only,
// say) is used without it, as before.
bool lockDataFolder(const std::string& dataDir, DataFolderLock& lock) {
    const std::string folder = dataDir.empty() ? FileUtils::getDefaultWritablePath() : dataDir;
    switch (lock.acquire(folder)) {
    case DataFolderLock::Outcome::Held:
        return true;
    case DataFolderLock::Outcome::InUse:
        std::fprintf(stderr,
                     "plinkit: the data folder %s is in use by another Plinkit that is running.\n"
                     "Use that one, or close it first; a second copy can run on another folder with --data DIR.\n",
                     absoluteFolder(folder).c_str());
        return false;
    case DataFolderLock::Outcome::Unavailable:
        std::fprintf(stderr, "plinkit: the data folder %s cannot be locked (%s); running without the lock\n",
                     absoluteFolder(folder).c_str(), lock.getError().c_str());
        return true;
    }
    return true;
}

// However the run ended short of a crash (the window closed, a signal, the end of a headless run or its script),
// the open project is kept as leaving the editor keeps it.
void keepWhatIsOnScreen(Application* app) {
    if (app) {
        app->applicationWillTerminate();
        return;
    }
    // The trial scenes have no app object; the editor's trial keeps its project all the same.
    EditorSceneLauncher::keepShownEditor();
}

// Work handed over from other threads, then the robot reports that are due, then the frame itself.
void stepFrame(Director* director) {
    director->getScheduler()->runFunctionsQueued();
    SimulatedRobotHelper::pump();
    director->step(static_cast<float>(director->getAnimationInterval()));
}

// Input, tick, draw, present, paced to the frame interval in a window; as fast as possible headless, where each
// frame still advances the engine by exactly one interval. A headless script run ends with its script. A frame in
// which nothing on screen may have changed is neither drawn nor presented (the clock steps all the same), so a still
// screen costs next to nothing. A window's back buffer is undefined after a present, so there a frame that is read
// back (the screenshot frame, any frame while a script runs) is always drawn; headless, the target keeps the last
// drawn frame, which is what drawing again would give. Once a window's script is done, only changes are drawn.
int runFrameLoop(Display& display, const Options& options, ScriptRunner* script) {
    Director* director = Director::getInstance();
    director->setRenderer(&display.getRenderer());
    auto next = std::chrono::steady_clock::now();
    bool screenshotSaved = false;
    for (long frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
        if (QuitSignals::getReceived() != 0) break;
        if (frame == 2) HttpClient::getInstance()->setHeld(false);
        if (!display.pumpEvents(*director->getOpenGLView())) break;
        if (script) script->beforeFrame(*director->getOpenGLView(), director->getTotalTime());
        const bool keptFrame =
            (script && !script->isFinished()) || (!options.screenshot.empty() && frame == options.frames);
        if (keptFrame && !options.headless) director->setNeedsRedraw();
        stepFrame(director);
        if (director->isEnded()) break;
        if (script) script->afterFrame(display);
        if (script && script->hasFailed()) return 1;
        const bool scriptDone = script && script->isFinished() && options.headless;
        if (!options.screenshot.empty() && (frame == options.frames || (scriptDone && options.frames == 0))) {
            screenshotSaved = saveScreenshot(display, options.screenshot);
            if (!screenshotSaved) return 1;
        }
        if (director->didDrawLastFrame()) display.present();
        if (scriptDone) break;
        if (!options.headless) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(director->getAnimationInterval()));
            std::this_thread::sleep_until(next);
        }
    }
    // Asked to end from outside: the run ends as asked, whatever its script or screenshot had left to do.
    if (const int signal = QuitSignals::getReceived()) {
        Log::printf(LogPriority::Info, "host", "ending on %s", strsignal(signal));
        return 0;
    }
    if (script && !script->isFinished()) {
        script->failUnfinished();
        return 1;
    }
    if (!options.screenshot.empty() && !screenshotSaved) {
        std::fprintf(stderr, "plinkit: the run ended before the screenshot frame\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    QuitSignals::install();
    if (!options.headless && !chooseWindowDrivers()) {
        explainNoWindow("there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
        return 1;
    }
    std::unique_ptr<ScriptRunner> script;
    if (!options.script.empty()) {
        script = ScriptRunner::createFromFile(options.script);
        if (!script) return 2;
    }
    DataFolderLock dataFolderLock;
    if (!lockDataFolder(options.dataDir, dataFolderLock)) return 1;
    useDataDir(options.dataDir);
    // The first scene's labels need fontconfig, whose start (reading its configuration and every font cache) needs
    // nothing of the VM's: it runs meanwhile.
    SystemFontResolver::startInBackground();
    startJava();
    if (script && !script->checkAgainstRobots()) return 2;
    // Loading the library into Java made the app; a run without Java makes it here, as the platform's hook would.
    if (options.scene.empty() && !Application::getInstance()) AppLifecycle::startUp();
    Application* app = options.scene.empty() ? Application::getInstance() : nullptr;
    if (app) app->initGLContextAttrs();
    std::unique_ptr<Display> display = makeDisplay(options);
    if (!display && options.headless) {
        std::fprintf(stderr, "plinkit: the headless display could not be made\n");
        return 1;
    }
    if (!display) {
        explainNoWindow("no window could be opened on this display");
        return 1;
    }
    // A window run is a person at a desktop: links really open. Headless runs only record them.
    Application::setHeadless(options.headless);
    setUpDirector(*display);
    // What the first scene asks of the network (the project list's video list) goes once the first frame is on
    // screen: loading libcurl and its libraries would only share the first frame's time.
    HttpClient::getInstance()->setHeld(true);
    if (app) {
        app->applicationDidFinishLaunching();
    } else if (!UiKitScene::runNamed(options.scene) && !BlockProgramScene::runNamed(options.scene) &&
               !PickerGalleryScene::runNamed(options.scene) && !runRobotTestScene(options.scene) &&
               !EditorSceneLauncher::runNamed(options.scene)) {
        std::fprintf(stderr, "plinkit: unknown scene %s\n", options.scene.c_str());
        return 2;
    }
    int status = runFrameLoop(*display, options, script.get());
    keepWhatIsOnScreen(app);
    Director::getInstance()->setRenderer(nullptr);
    Director::getInstance()->reset();
    AudioEngine::getInstance()->end();
    return status;
}
