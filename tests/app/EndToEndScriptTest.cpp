#include "blocks/ControlType.h"
#include "blocks/SaveDataManager.h"
#include "engine/backend/Image.h"
#include "engine/services/FileUtils.h"
#include "tests/app/HostProcess.h"
#include "tests/support/TempDataDir.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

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
        if (!HostProcess::isBuilt()) GTEST_SKIP() << "the desktop host is not built";
    }

    HostProcess::Result runScriptFile(const std::string& device, const std::string& script,
                                      const std::string& dataDir) {
        return HostProcess::run({"--headless", "--device", device, "--data", dataDir, "--script", script},
                                run.getPath());
    }

    int runScript(const std::string& device, const std::string& scriptName) {
        const HostProcess::Result result =
            runScriptFile(device, std::string(PLINKIT_SOURCE_DIR) + "/tests/app/scripts/" + scriptName, data);
        EXPECT_EQ(result.status, 0) << result.errors;
        return result.status;
    }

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
// Two fingers held the same way are one two-finger touch: pinching them together zooms the canvas out.
TEST_F(EndToEndScriptTest, AFingerHeldAcrossStepsCarriesABlockUntilItIsLifted) {
    ASSERT_EQ(runScript("tablet", "carry-with-held-finger.txt"), 0);

    // The top bar's left end: the trash bar is black while a block is carried, the home button's bar is not.
    const auto topLeft = [&](const char* shot) { return Image::loadFile(run.getPath() + shot).getPixel(4, 4); };
    const Color4B held = topLeft("carry-held.png");
    const Color4B dropped = topLeft("carry-dropped.png");
    EXPECT_LT(held.r + held.g + held.b, 30) << "the block is carried while the finger is down";
    EXPECT_GT(dropped.r + dropped.g + dropped.b, 150) << "the trash bar went with the lifted finger";
    // The start block's red on the canvas (right of the palette) covers less once the canvas is zoomed out.
    const auto redOnCanvas = [&](const char* shot) {
        const Image frame = Image::loadFile(run.getPath() + shot);
        int red = 0;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = frame.getWidth() * 3 / 10; x < frame.getWidth(); ++x) {
                const Color4B pixel = frame.getPixel(x, y);
                red += pixel.r > 150 && pixel.g < 100 && pixel.b < 100 ? 1 : 0;
            }
        return red;
    };
    const int unzoomed = redOnCanvas("carry-dropped.png");
    EXPECT_GT(unzoomed, 5000);
    EXPECT_LT(redOnCanvas("carry-pinched.png"), unzoomed / 2) << "the two held fingers pinched the canvas";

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

// --screenshot on a headless script run keeps the frame the script ends on, without a frame count.
TEST_F(EndToEndScriptTest, AHeadlessScriptRunKeepsItsLastFrame) {
    const std::string script = run.getPath() + "short.txt";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("wait 0.5\n", script));
    const std::string shot = run.getPath() + "end.png";
    const HostProcess::Result result = HostProcess::run(
        {"--headless", "--device", "phone", "--data", data, "--script", script, "--screenshot", shot}, run.getPath());
    ASSERT_EQ(result.status, 0) << result.errors;
    const Image frame = Image::loadFile(shot);
    EXPECT_EQ(frame.getWidth(), 640);
    EXPECT_EQ(frame.getHeight(), 960);
}

// What a tester gets wrong, and what the run then says: the file and line of the step and why, with status 2 when the
// script is refused before it runs and 1 when a step fails on the way. Scripts that should pass are in the table too.
TEST_F(EndToEndScriptTest, BadScriptsStopNamingTheLineAndFail) {
    struct Case {
        const char* script;
        int status;
        const char* message; // after "FILE:"
    };
    const Case cases[] = {
        {"tap 10", 2, "1: the step is tap X Y"},
        {"wait 0.1\nhop 1 2", 2, "2: unknown step 'hop'"},
        {"drag 1 2 3 4", 2, "1: the step is drag X1 Y1 X2 Y2 SECONDS [HOLD_SECONDS]"},
        {"wait 0.5#no-blank-before-it", 2, "1: '0.5#no-blank-before-it' is not a number"},
        {"up 10 10", 2, "1: finger 0 is not down"},
        {"down 10 10\ndown 20 20", 2, "2: finger 0 is already down"},
        {"down 10 10 1\nmove 20 20", 2, "2: finger 0 is not down"},
        {"down 10 10 10", 2, "1: a finger is a whole number from 0 to 9"},
        {"down 10 10 1.5", 2, "1: a finger is a whole number from 0 to 9"},
        {"robot-act \"Tobo 9\" clap 2", 2, "1: no robot is called 'Tobo 9' or has that identifier"},
        {"robot-report 00:00:00:00:00:00 ready \"\"", 2, "1: no robot is called '00:00:00:00:00:00'"},
        {"robot-act \"Tobo 1\" wink 2", 2, "1: robot-act wants clap, gesture, position or weight"},
        {"robot-act \"Tobo 1\" position 256", 2, "1: a position is a whole number from 0 to 255, not 256"},
        {"robot-act \"Tobo 1\" clap 0", 2, "1: a clap is a whole number from 1 to 2147483647, not 0"},
        {"robot-act \"Tobo 1\" weight 2.5", 2, "1: '2.5' is not a whole number"},
        {"robot-act \"Tobo 1\" weight 99999999999999999999", 2, "1: a weight is a whole number from 0 to"},
        {"robot-report \"Tobo 1\" sneeze 1", 2, "1: no robot report is called 'sneeze'"},
        {"robot-report \"Tobo 1\" claps three", 2, "1: 'three' is not a list of 32-bit whole numbers"},
        {"robot-report \"Tobo 1\" claps 4294967296", 2, "1: '4294967296' is not a list of 32-bit whole numbers"},
        {"wait 0.1\ntext \"hello\"", 1, "2: no text field is open to type into"},
        {"screenshot no-such-folder/shot.png", 1, "1: cannot write the screenshot no-such-folder/shot.png"},
        // The start guide of the first launch takes the first back key; the second ends the app, as on a phone.
        {"wait 0.5\nkey back\nwait 0.5\nkey back\nwait 0.5\ntap 10 10", 1,
         "5: the run ended before this step was done"},
        // Accepted: comments after steps, robots by name or identifier, a report that names no robot.
        {"# a script\ntap 10 10   # a tap\n\nwait 0.1\t#a wait\ntext \"# not a comment\" # but this is\n"
         "key back",
         1, "5: no text field is open"},
        {"robot-act \"Tobo 1\" clap 3\nrobot-act 00:1A:7D:DB:62:02 position 3\nrobot-act \"Bimlet 1\" weight 0\n"
         "robot-report \"Tobo 2\" claps 4294967295\nrobot-report \"\" scan-result 1\nwait 0.1",
         0, nullptr},
        {"down 300 200\ndown 320 220 1\ntap 10 10\nwait 0.1\nmove 340 240 1\nup 340 240 1\nup 300 200\nwait 0.1", 0,
         nullptr},
    };
    const std::string script = run.getPath() + "script.txt";
    int launch = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(c.script, script));
        // Each a first launch, as the start guide expects.
        const HostProcess::Result result = runScriptFile("phone", script, data + std::to_string(++launch));
        EXPECT_EQ(result.status, c.status) << result.errors;
        if (c.message) {
            EXPECT_NE(result.errors.find(script + ":" + c.message), std::string::npos) << result.errors;
        }
    }
}
