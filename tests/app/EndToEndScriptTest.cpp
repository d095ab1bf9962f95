#include "blocks/ControlType.h"
#include "blocks/SaveDataManager.h"
#include "engine/backend/Image.h"
#include "engine/services/FileUtils.h"
#include "tests/support/TempDataDir.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

extern char** environ;

using namespace engine;

namespace {

// Runs the desktop host in a folder of its own and returns its exit status (-1 when it could not start).
int runHost(const std::vector<std::string>& args, const std::string& dir) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

struct RobotCall {
    double time;
    std::string call;
};

// The robot log's lines: engine time, a tab, then the call and its arguments as the helper wrote them.
std::vector<RobotCall> readRobotLog(const std::string& text) {
    std::vector<RobotCall> calls;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        calls.push_back({std::stod(line.substr(0, tab)), line.substr(tab + 1)});
    }
    return calls;
}

const RobotCall* findCall(const std::vector<RobotCall>& calls, const std::string& call) {
    for (const RobotCall& entry : calls)
        if (entry.call == call) return &entry;
    return nullptr;
}

} // namespace

// The desktop host run headless on one of the scripts, in a folder of the test's own that also takes the
// screenshots and robot logs the script writes.
class EndToEndScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(host.c_str(), X_OK) != 0) GTEST_SKIP() << "the desktop host is not built";
    }

    int runScript(const std::string& device, const std::string& scriptName) {
        const std::string script = std::string(PLINKIT_SOURCE_DIR) + "/tests/app/scripts/" + scriptName;
        return runHost({host, "--headless", "--device", device, "--data", data, "--script", script}, run.getPath());
    }

    const std::string host = std::string(PLINKIT_BUILD_DIR) + "/host/plinkit";
    TempDataDir run;
    const std::string data = run.getPath() + "data";
};

// The whole app as a person uses it: launch, a new project from "+", the editor, and back to the list.
TEST_F(EndToEndScriptTest, CreateAProjectOpenItAndComeBack) {
    ASSERT_EQ(runScript("phone", "create-and-open.txt"), 0);

    FileUtils* files = FileUtils::getInstance();
    const ValueMap index = files->getValueMapFromFile(data + "/filesDict.txt");
    ASSERT_EQ(index.size(), 1u);
    const ValueVector& record = index.begin()->second.asValueVector();
    ASSERT_GE(record.size(), 4u);
    EXPECT_EQ(record[0].asString(), "Robot race");
    EXPECT_EQ(record[2].asString(), "res/1L.png");
    EXPECT_EQ(record[3].asInt(), 0);
    EXPECT_FALSE(files->getStringFromFile(data + "/projects/" + index.begin()->first).empty())
        << "the editor saved the project when it opened and when it was left";
    EXPECT_TRUE(files->isFileExist(run.getPath() + "e2e-editor.png"));
    EXPECT_TRUE(files->isFileExist(run.getPath() + "e2e-list.png"));
}

// A child's first program on a tablet: start and drive carried from the palette with a long press, a robot picked on
// the start block, Play, Stop and back to the list. The run is headless, so its engine times are exact.
TEST_F(EndToEndScriptTest, BuildStartAndDriveFromThePalettePickARobotAndPlay) {
    ASSERT_EQ(runScript("tablet", "build-and-play.txt"), 0);

    FileUtils* files = FileUtils::getInstance();
    const std::vector<RobotCall> calls = readRobotLog(files->getStringFromFile(run.getPath() + "play-robot-log.txt"));
    const std::string robot = "00:1A:7D:DA:71:01";
    const RobotCall* connect = findCall(calls, "connectToTobo\t" + robot);
    ASSERT_NE(connect, nullptr) << "picking the first robot in the list connects it";
    const RobotCall* drive = findCall(calls, "toboDriveDistanceByCm\t" + robot + "\t10\t0");
    ASSERT_NE(drive, nullptr) << "the drive block under the start block sent its command";
    // The script presses Play 0.6 s after the robot was picked; the start block's step and the pause come first.
    const double play = connect->time + 0.6;
    EXPECT_NEAR(drive->time - play, 1.0 + 0.6, 1.0 / 60 + 1e-3);
    int commands = 0;
    for (const RobotCall& entry : calls)
        commands += entry.call.rfind("tobo", 0) == 0 ? 1 : 0;
    EXPECT_EQ(commands, 1) << "one run of one drive block";

    const ValueMap index = files->getValueMapFromFile(data + "/filesDict.txt");
    ASSERT_EQ(index.size(), 1u);
    const ValueVector& record = index.begin()->second.asValueVector();
    ASSERT_GT(record.size(), SaveDataManager::kRecordProjectType);
    EXPECT_EQ(record[SaveDataManager::kRecordTitle].asString(), "Night drive");
    EXPECT_EQ(record[SaveDataManager::kRecordProjectType].asInt(), kProjectTypeTobo);
    rapidjson::Document program;
    program.Parse(files->getStringFromFile(data + "/projects/" + index.begin()->first).c_str());
    ASSERT_TRUE(program.IsObject() && program.HasMember("blocks") && program["blocks"].IsArray());
    const auto& heads = program["blocks"].GetArray();
    ASSERT_EQ(heads.Size(), 1u) << "the drive snapped under the start block instead of lying beside it";
    const auto& start = heads[0];
    EXPECT_EQ(start["type"].GetInt(), kControlTypeEventStart);
    ASSERT_TRUE(start.HasMember("nextBlock") && start["nextBlock"].IsObject());
    EXPECT_EQ(start["nextBlock"]["type"].GetInt(), kControlTypeMotionForwardDistance);
    EXPECT_FALSE(start["nextBlock"].HasMember("nextBlock"));

    for (const char* shot :
         {"play-editor.png", "play-events.png", "play-start.png", "play-chain.png", "play-searching.png",
          "play-robots.png", "play-running.png", "play-stopped.png", "play-list.png"}) {
        EXPECT_TRUE(files->isFileExist(run.getPath() + shot)) << shot;
    }
}

// A finger put down, moved and lifted by separate steps stays down across the steps between: the screenshot taken
// while it is down shows the block still carried (the trash bar in place of the title bar), and letting go drops it.
TEST_F(EndToEndScriptTest, AFingerHeldAcrossStepsCarriesABlockUntilItIsLifted) {
    ASSERT_EQ(runScript("tablet", "carry-with-held-finger.txt"), 0);

    // The top bar's left end: the trash bar is black while a block is carried, the home button's bar is not.
    const auto topLeft = [&](const char* shot) { return Image::loadFile(run.getPath() + shot).getPixel(4, 4); };
    const Color4B held = topLeft("carry-held.png");
    const Color4B dropped = topLeft("carry-dropped.png");
    EXPECT_LT(held.r + held.g + held.b, 30) << "the block is carried while the finger is down";
    EXPECT_GT(dropped.r + dropped.g + dropped.b, 150) << "the trash bar went with the lifted finger";

    FileUtils* files = FileUtils::getInstance();
    const ValueMap index = files->getValueMapFromFile(data + "/filesDict.txt");
    ASSERT_EQ(index.size(), 1u);
    rapidjson::Document program;
    program.Parse(files->getStringFromFile(data + "/projects/" + index.begin()->first).c_str());
    ASSERT_TRUE(program.IsObject() && program.HasMember("blocks") && program["blocks"].IsArray());
    ASSERT_EQ(program["blocks"].Size(), 1u) << "the block was let go on the canvas";
    EXPECT_EQ(program["blocks"][0]["type"].GetInt(), kControlTypeEventStart);
}

// The back key while a finger still carries a block lifted off a chain: the editor lays the block on the canvas
// before it saves and leaves, so the stored program keeps every block.
TEST_F(EndToEndScriptTest, LeavingWhileABlockIsCarriedKeepsItInTheStoredProgram) {
    ASSERT_EQ(runScript("phone", "leave-while-carrying.txt"), 0);

    const Color4B lifted = Image::loadFile(run.getPath() + "carry-lifted.png").getPixel(4, 4);
    EXPECT_LT(lifted.r + lifted.g + lifted.b, 30) << "the wait block was carried when back was pressed";
    FileUtils* files = FileUtils::getInstance();
    EXPECT_TRUE(files->isFileExist(run.getPath() + "carry-list.png"));
    const ValueMap index = files->getValueMapFromFile(data + "/filesDict.txt");
    ASSERT_EQ(index.size(), 1u);
    rapidjson::Document program;
    program.Parse(files->getStringFromFile(data + "/projects/" + index.begin()->first).c_str());
    ASSERT_TRUE(program.IsObject() && program.HasMember("blocks") && program["blocks"].IsArray());
    std::vector<int> types;
    for (const auto& head : program["blocks"].GetArray())
        for (const rapidjson::Value* block = &head; block && block->IsObject();
             block = block->HasMember("nextBlock") ? &(*block)["nextBlock"] : nullptr)
            types.push_back((*block)["type"].GetInt());
    EXPECT_EQ(types, (std::vector<int>{kControlTypeEventStart, kControlTypeLogicWait}));
}
