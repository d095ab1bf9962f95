/*
 * Checks the ToboRobot proxy: the marks computed from an identifier, the single helper call behind
 * a command, the answers to queries and the chest colour cached in the proxy. Connection and name
 * live in the helper, so two proxies with one identifier share them, while the cached colour
 * belongs to one proxy. Command tests clear the helper's call log, run a command and read the log
 * back. Proxies come from the autorelease pool, which advance() drains, so a test has to make new
 * ones after it.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/services/JavaBridge.h"
#include "robot/SimulatedRobotHelper.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotFinder.h"
#include "robot/ToboRobotSound.h"
#include "tests/support/JvmHarness.h"

#include <functional>
#include <string>
#include <vector>

using engine::Color3B;

namespace {

// The two robots differ in reported type, 0 for this one and 1 for kBimlet, which matters where a
// test needs a type other than the neutral 0.
const std::string kTobo = "00:1A:7D:DA:71:01";
const std::string kBimlet = "00:1A:7D:DB:62:01";

struct Mark {
    std::string identifier;
    int32_t number;
    Color3B color;
};

struct CommandCase {
    const char* name;
    std::function<void(ToboRobot&)> command;
    std::string method;
    std::vector<std::string> arguments; // after the identifier
};

// The autorelease pool owns the result: do not release it, and do not use it after the pool
// drains, which advance() causes.
ToboRobot* makeRobot(const std::string& identifier) {
    auto* robot = new ToboRobot();
    robot->autorelease();
    robot->identifier = identifier;
    return robot;
}

} // namespace

TEST(RobotIdentifierMarks, NumberAndColourFollowTheWrappingArithmetic) {
    const std::vector<Mark> marks = {
        {"", 0, Color3B(0, 0, 255)},
        {"a", 348, Color3B(93, 234, 87)},
        {"abc", 532, Color3B(22, 229, 193)},
        // The cube leaves 32 bits and wraps negative: blue is the signed remainder -1, so 255, not 0.
        {"FF:FF:FF:00:00:69", 1530, Color3B(0, 0, 255)},
    };
    for (const Mark& mark : marks) {
        SCOPED_TRACE(mark.identifier);
        EXPECT_EQ(ToboRobot::getToboGeneratedNumber(mark.identifier), mark.number);
        // The rows agree with a simple rule: red, green and blue are the number, its square and
        // its cube, each as the remainder by 255. For "a", 348 gives 93, 121104 gives 234 and
        // 42144192 gives 87. The empty identifier is the exception, with blue 255 where the rule
        // gives 0. In the last row the cube of 1530 is 3581577000, which wraps to -713390296.
        EXPECT_EQ(ToboRobot::getToboRepresentingColor(mark.identifier), mark.color);
    }
}

TEST(RobotIdentifierMarks, HighBytesCountWithoutSign) {
    // 0xFF read as 255: (255 + 255) * 255 / 256 = 508, colour (253, 4, 247). Read signed, the last byte + 1 would be 0.
    EXPECT_EQ(ToboRobot::getToboGeneratedNumber("\xFF"), 508);
    // 508 leaves 253, its square 258064 leaves 4, and its cube 131096512 still fits 32 bits and
    // leaves 247.
    EXPECT_EQ(ToboRobot::getToboRepresentingColor("\xFF"), Color3B(253, 4, 247));
}

// With one argument the delay is 0 and the volume -1; with two, the second is the delay. The full
// form takes file, delay and volume, the order in which they also reach the helper.
TEST(RobotSound, CreateFillsTheMissingVolumeAndDelay) {
    ToboRobotSound* plain = ToboRobotSound::create(14);
    EXPECT_EQ(plain->getSoundFile(), 14);
    EXPECT_EQ(plain->getSoundDelay(), 0);
    EXPECT_EQ(plain->getSoundVolume(), -1);
    ToboRobotSound* delayed = ToboRobotSound::create(20, 300);
    EXPECT_EQ(delayed->getSoundDelay(), 300);
    EXPECT_EQ(delayed->getSoundVolume(), -1);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(delayed));
    engine::AutoreleasePool::getInstance()->clear();
}

class RobotProxyTest : public JvmHarness {};

TEST_F(RobotProxyTest, EachCommandReachesItsHelperMethodWithItsArguments) {
    // Values go out as given: a chest colour of 300 is not cut, and a straight drive sends the
    // default angle 0. Two rows pin the sign of the enum values: 200 as a fall style is sent as
    // 200, while the gesture mode made from the same byte is sent as -56.
    const std::vector<CommandCase> cases = {
        {"register", [](ToboRobot& r) { r.registerToCallbackConnector(); }, "registerToCallbackConnector", {}},
        {"unregister", [](ToboRobot& r) { r.unregisterToCallbackConnector(); }, "unregisterToCallbackConnector", {}},
        {"connect", [](ToboRobot& r) { r.connect(); }, "connectToTobo", {}},
        {"disconnect", [](ToboRobot& r) { r.disconnect(); }, "disconnectToTobo", {}},
        {"name", [](ToboRobot& r) { r.setName("Rex"); }, "setName", {"Rex"}},
        {"drive vector", [](ToboRobot& r) { r.toboDrive(engine::Vec2(0, 1)); }, "toboDrive", {"0.0", "1.0"}},
        {"forward",
         [](ToboRobot& r) { r.toboDriveForwardForMilliseconds(5000, 5); },
         "toboDriveForwardForMilliseconds",
         {"5000", "5"}},
        {"backward",
         [](ToboRobot& r) { r.toboDriveBackwardForMilliseconds(5000, 15); },
         "toboDriveBackwardForMilliseconds",
         {"5000", "15"}},
        {"left", [](ToboRobot& r) { r.toboTurnLeftByDegrees(90, 10); }, "toboTurnLeftByDegrees", {"90", "10"}},
        {"right", [](ToboRobot& r) { r.toboTurnRightByDegrees(45, 3); }, "toboTurnRightByDegrees", {"45", "3"}},
        {"distance straight", [](ToboRobot& r) { r.toboDriveDistanceByCm(25); }, "toboDriveDistanceByCm", {"25", "0"}},
        {"distance turning",
         [](ToboRobot& r) { r.toboDriveDistanceByCm(30, -45); },
         "toboDriveDistanceByCm",
         {"30", "-45"}},
        {"fall back",
         [](ToboRobot& r) { r.toboFalloverWithStyle(kToboPositionFallBack); },
         "toboFalloverWithStyle",
         {"0"}},
        {"fall forward",
         [](ToboRobot& r) { r.toboFalloverWithStyle(kToboPositionFallForward); },
         "toboFalloverWithStyle",
         {"1"}},
        {"fall style without sign",
         [](ToboRobot& r) { r.toboFalloverWithStyle(static_cast<kToboPositionValue>(200)); },
         "toboFalloverWithStyle",
         {"200"}},
        {"head lights",
         [](ToboRobot& r) {
             // The four lights go out in this order, each as the number of its enumerator: on is
             // 1, fast blinking 3 and off 0.
             r.setToboHeadLeds(kToboHeadLedOn, kToboHeadLedOn, kToboHeadLedBlinkFast, kToboHeadLedOff);
         },
         "toboSetHeadLeds",
         {"1", "1", "3", "0"}},
        {"chest",
         [](ToboRobot& r) { r.setToboChestRGBLedWithColor(300, 20, 40, 1); },
         "toboSetChestRGBLedWithColor",
         {"300", "20", "40", "1"}},
        {"chest flash",
         [](ToboRobot& r) { r.setToboChestRGBLedFlashingWithColor(1, 2, 3, 100, 200); },
         "toboSetChestRGBLedFlashingWithColor",
         {"1", "2", "3", "100", "200"}},
        {"sound",
         [](ToboRobot& r) { r.toboPlaySound(ToboRobotSound::create(14)); },
         "toboPlaySound",
         {"14", "0", "-1"}},
        {"sound in full",
         [](ToboRobot& r) { r.toboPlaySound(ToboRobotSound::create(14, 3, 7)); },
         "toboPlaySound",
         {"14", "3", "7"}},
        {"licensed sound", [](ToboRobot& r) { r.bimletPlaySound(5); }, "playBimletToboSoundWithIndex", {"5"}},
        {"bodycon", [](ToboRobot& r) { r.bimletPlayBodycon(200); }, "playBimletToboBodycon", {"200"}},
        {"volume", [](ToboRobot& r) { r.setToboVolume(7); }, "toboSetVolumeLevel", {"7"}},
        {"volume request", [](ToboRobot& r) { r.getToboVolumeLevel(); }, "getToboVolumeLevel", {}},
        {"claps on", [](ToboRobot& r) { r.setToboClapEnable(true); }, "setToboClapEnable", {"true"}},
        {"claps off", [](ToboRobot& r) { r.setToboClapEnable(false); }, "setToboClapEnable", {"false"}},
        {"clap status", [](ToboRobot& r) { r.getToboClapStatus(); }, "getToboClapStatus", {}},
        {"clap delay", [](ToboRobot& r) { r.setToboClapDelayTime(300); }, "setToboClapDelayTime", {"300"}},
        {"gesture mode",
         [](ToboRobot& r) { r.setToboGestureMode(kToboGestureModeHandGesture); },
         "setToboGestureMode",
         {"2"}},
        {"gesture mode keeps its sign",
         [](ToboRobot& r) { r.setToboGestureMode(static_cast<kToboGestureModeValue>(static_cast<int8_t>(200))); },
         "setToboGestureMode",
         {"-56"}},
        {"gesture request", [](ToboRobot& r) { r.getToboGestureMode(); }, "getToboGestureMode", {}},
        {"weight request", [](ToboRobot& r) { r.readToboSensorWeightLevel(); }, "readToboSensorWeightLevel", {}},
        {"hardware", [](ToboRobot& r) { r.readToboHardwareVersion(); }, "readToboHardwareVersion", {}},
        {"firmware", [](ToboRobot& r) { r.readToboFirmwareVersion(); }, "readToboFirmwareVersion", {}},
        {"detection on",
         [](ToboRobot& r) { r.setToboOtherToboDetectionModeOn(200, 7); },
         "setToboOtherToboDetectionModeOn",
         {"200", "7"}},
        {"detection off",
         [](ToboRobot& r) { r.setToboOtherToboDetectionModeOff(); },
         "setToboOtherToboDetectionModeOff",
         {}},
        {"detection status",
         [](ToboRobot& r) { r.getToboOtherToboDetectionModeStatus(); },
         "getToboOtherToboDetectionModeStatus",
         {}},
        {"infrared game",
         [](ToboRobot& r) { r.toboTransmitIRGameDataWithGameType(250, 1, 65535, 255); },
         "toboTransmitIRGameDataWIthGameType",
         {"250", "1", "65535", "255"}},
        {"licensed infrared",
         [](ToboRobot& r) { r.bimletTransmitIRGameData(1, 2, 3, 4, 255); },
         "bimletTransmitIRGameData",
         {"1", "2", "3", "4", "255"}},
        {"chip status", [](ToboRobot& r) { r.readNuvotonChipStatus(); }, "readNuvotonChipStatus", {}},
        {"firmware data status", [](ToboRobot& r) { r.readFirmwareDataStatus(); }, "readFirmwareDataStatus", {}},
        {"restart chip", [](ToboRobot& r) { r.restartNuvotonChipToMode(255); }, "restartNuvotonChipToMode", {"255"}},
        {"stop transfer", [](ToboRobot& r) { r.stopTransfer(); }, "stopTransfer", {}},
        {"write firmware", [](ToboRobot& r) { r.writeFirmwareToNuvoton(); }, "writeFirmwareToNuvoton", {}},
        {"firmware data", [](ToboRobot& r) { r.sendFirmwareDataToCache("abc"); }, "sendFirmwareDataToCache", {"abc"}},
        {"firmware data, length not sent",
         [](ToboRobot& r) { r.sendFirmwareDataToCache("abc", 3); },
         "sendFirmwareDataToCache",
         {"abc"}},
        {"570 status", [](ToboRobot& r) { r.bimletGet570LdromApromStatus(); }, "getBimletTobo570LdromApromStatus", {}},
        {"imu", [](ToboRobot& r) { r.bimletGetIMUDevice(); }, "getBimletToboIMUDevice", {}},
        {"voice crc", [](ToboRobot& r) { r.bimletGetVoiceFileCRCValue(); }, "getBimletToboVoiceFileCRCValue", {}},
        {"avatar", [](ToboRobot& r) { r.bimletSetAvatarID(4); }, "setBimletToboAvatarID", {"4"}},
        {"hp", [](ToboRobot& r) { r.bimletSetHP(50); }, "setBimletToboHP", {"50"}},
    };
    ToboRobot* robot = makeRobot(kTobo);
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the log would still hold the calls of earlier rows and the count of one
        // would fail.
        SimulatedRobotHelper::clearCallLog();
        c.command(*robot);
        const std::vector<RobotHelperCall> calls = robotCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.method);
        // The identifier comes first in each of these calls, since it is what tells the helper
        // which robot is meant.
        std::vector<std::string> expected = {kTobo};
        expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(calls[0].arguments, expected);
    }
}

TEST_F(RobotProxyTest, TheUnusedFirmwareFormSendsNothing) {
    // Unlike sendFirmwareDataToCache, this form makes no helper call at all.
    makeRobot(kTobo)->sendN570FirmwareDataToCache("abc", true);
    EXPECT_TRUE(robotCalls().empty());
}

TEST_F(RobotProxyTest, QueriesPassTheHelpersAnswersThrough) {
    ToboRobot* tobo = makeRobot(kTobo);
    ToboRobot* bimlet = makeRobot(kBimlet);
    EXPECT_EQ(tobo->getName(), "Tobo 1");
    EXPECT_EQ(tobo->getToboRobotType(), 0);
    EXPECT_EQ(bimlet->getToboRobotType(), 1);
    EXPECT_EQ(tobo->getCurrentPosition(), kToboPositionUpright);
    EXPECT_EQ(bimlet->bimletGetHP(), 100);
    bimlet->bimletSetAvatarID(4);
    EXPECT_EQ(bimlet->getAvatarID(), 4);

    EXPECT_FALSE(tobo->isConnected());
    tobo->connect();
    // These frames complete the connection and drain the pool, so tobo and bimlet must not be used
    // below; the next line makes a fresh proxy.
    advance(0.5f);
    EXPECT_TRUE(makeRobot(kTobo)->isConnected()) << "connection lives in the helper, not in the proxy";
}

// A helper method that throws (the robot link failing under it) leaves no exception pending and gives the neutral
// answer; the next call answers as usual.
TEST_F(RobotProxyTest, AHelperMethodThatThrowsGivesTheNeutralAnswer) {
    // The connection makes the normal answers differ from the neutral ones: "yes" for isConnected
    // and a list that is not empty.
    makeRobot(kTobo)->connect();
    advance(0.5f);
    // Made after the frames, which drain the pool that holds them.
    ToboRobot* tobo = makeRobot(kTobo);
    // This robot answers type 1 and HP 100. The first one has type 0, which could not be told from
    // the neutral answer.
    ToboRobot* bimlet = makeRobot(kBimlet);
    struct Case {
        const char* method;
        std::function<std::string()> ask;
        std::string neutral;
    };
    const Case cases[] = {
        {"isConnected", [&] { return std::string(tobo->isConnected() ? "yes" : "no"); }, "no"},
        {"getName", [&] { return tobo->getName(); }, ""},
        {"getToboRobotType", [&] { return std::to_string(bimlet->getToboRobotType()); }, "0"},
        {"getBimletToboHP", [&] { return std::to_string(bimlet->bimletGetHP()); }, "0"},
        {"getTobosConnected",
         [&] { return std::to_string(ToboRobotFinder::sharedInstance()->getTobosConnected().size()); }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Arms one throw for the named method: the first ask() meets it and the second does not.
        SimulatedRobotHelper::throwOnNextCall(c.method);
        EXPECT_EQ(c.ask(), c.neutral);
        // Most JNI calls are not allowed while a Java exception is pending, so one left behind
        // here would break unrelated calls later.
        EXPECT_FALSE(engine::JavaBridge::getEnv()->ExceptionCheck());
        // Also shows that the neutral value came from the throw and is not what the helper
        // normally answers.
        EXPECT_NE(c.ask(), c.neutral) << "the next call is answered";
    }
    SimulatedRobotHelper::throwOnNextCall("toboDriveDistanceByCm");
    tobo->toboDriveDistanceByCm(10);
    EXPECT_FALSE(engine::JavaBridge::getEnv()->ExceptionCheck()) << "a command that throws leaves nothing pending";
    EXPECT_EQ(tobo->getName(), "Tobo 1");
}

TEST_F(RobotProxyTest, ChestColourIsCachedPerProxyCutToEightBitsAfterTheCall) {
    ToboRobot* robot = makeRobot(kTobo);
    EXPECT_EQ(robot->getLastLEDColor(), Color3B(0, 255, 0));
    // The helper is sent the full 300, but the cache keeps the low 8 bits: 300 - 256 = 44.
    robot->setToboChestRGBLedWithColor(300, 20, 40, 1);
    EXPECT_EQ(robot->getLastLEDColor(), Color3B(44, 20, 40));
    // -1 wraps to 255 and 256 to 0. The flashing form updates the same cached colour as the steady
    // one.
    robot->setToboChestRGBLedFlashingWithColor(-1, 256, 7, 100, 100);
    EXPECT_EQ(robot->getLastLEDColor(), Color3B(255, 0, 7));
    EXPECT_EQ(makeRobot(kTobo)->getLastLEDColor(), Color3B(0, 255, 0)) << "a new proxy starts green again";
}

TEST_F(RobotProxyTest, TextCrossesAsRealUtf8) {
    ToboRobot* robot = makeRobot(kTobo);
    // JNI's modified UTF-8 writes NUL as two bytes and the emoji as a surrogate pair, so passing
    // these names through it unconverted would change them. The second string states its length, 3
    // + 1 + 6 = 10, since a bare literal would end at the NUL.
    const std::vector<std::string> names = {"Grüße 机器人 🤖", std::string("nul\0inside", 10)};
    for (const std::string& name : names) {
        robot->setName(name);
        EXPECT_EQ(robot->getName(), name);
    }
    // Bytes that are not UTF-8 arrive as replacement characters instead of breaking the text around them.
    robot->setName("a\xFF"
                   "b\xE2\x82");
    // Each broken spot becomes one U+FFFD, written EF BF BD: the lone FF gives one, and the
    // cut-off pair E2 82 gives one as well, not two. The literals are split before b because it is
    // a hex digit and would be read as part of the escape.
    EXPECT_EQ(robot->getName(), "a\xEF\xBF\xBD"
                                "b\xEF\xBF\xBD");
}
