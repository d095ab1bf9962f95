/*
 * Checks the robot classes end to end by sending commands to a simulated helper and stepping
 * engine frames until its answers come back as events. Each frame pumps the helper first, and the
 * listeners set in SetUp copy what arrives into heard and statuses, which the tests then compare.
 * A test can also react from inside a callback through onRobotEvent or onScanResult. Nothing is
 * expected to arrive without a step, so each test advances time before it looks for events.
 */
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotFinder.h"
#include "robot/ToboRobotReceiveGestureEventInfo.h"
#include "robot/ToboRobotReceiveNumOfClapsEventInfo.h"
#include "robot/ToboRobotReceivePositionEventInfo.h"
#include "robot/ToboRobotReceiveWeightReadingEventInfo.h"
#include "tests/support/JvmHarness.h"

#include <string>
#include <vector>

using engine::Director;
using engine::EventCustom;
using engine::RefVector;

namespace {

const std::string kTobo = "00:1A:7D:DA:71:01";

struct Heard {
    kToboEventType type;
    std::string identifier;
    int value;
};

// The event type decides which subclass the record is cast to, so a case must name the class that
// really carries that type. Events without a number, such as a disconnect, give 0.
int valueOf(ToboRobotEventInfo& info) {
    switch (info.getToboEventType()) {
    case kToboEventTypeReceiveNumOfClaps:
        return static_cast<ToboRobotReceiveNumOfClapsEventInfo&>(info).getNumClaps();
    case kToboEventTypeReceiveGesture:
        return static_cast<ToboRobotReceiveGestureEventInfo&>(info).getGestureValue();
    case kToboEventTypeReceivePosition:
        return static_cast<ToboRobotReceivePositionEventInfo&>(info).getPosition();
    case kToboEventTypeReceiveWeightReading:
        return static_cast<ToboRobotReceiveWeightReadingEventInfo&>(info).getWeight();
    default:
        return 0;
    }
}

} // namespace

// The robot link against the simulated helper, driven frame by frame as the app drives it.
class RobotRoadTest : public JvmHarness {
protected:
    void SetUp() override {
        JvmHarness::SetUp();
        // The fields are copied out because the record does not outlive the callback. Recording
        // comes before the hook, so a hook already finds its own event in heard, and the hook is
        // looked up per event, so a test may set it after SetUp.
        listenToRobotEvents([this](ToboRobotEventInfo& info) {
            heard.push_back({info.getToboEventType(), info.getTobo()->identifier, valueOf(info)});
            if (onRobotEvent) onRobotEvent(info);
        });
        listenToScanResults([this](int32_t status) {
            statuses.push_back(status);
            if (onScanResult) onScanResult();
        });
        robot = new ToboRobot();
        robot->identifier = kTobo;
    }

    void TearDown() override {
        // Gives up the reference taken by new in SetUp, while the director has not yet been reset.
        robot->release();
        JvmHarness::TearDown();
    }

    // Registers before connecting so the robot can be told how the connection went. Half a second
    // is 30 frames at 60 fps, and clearing heard afterwards drops the connection events, so a test
    // counts from zero.
    void connectRobot() {
        robot->registerToCallbackConnector();
        robot->connect();
        advance(0.5f);
        heard.clear();
    }

    ToboRobot* robot = nullptr; // owned: the frames drain the pool
    std::vector<Heard> heard;
    std::vector<int32_t> statuses;
    std::function<void(ToboRobotEventInfo&)> onRobotEvent;
    std::function<void()> onScanResult;
};

TEST_F(RobotRoadTest, ScanListConnectAndDrive) {
    ToboRobotFinder* finder = ToboRobotFinder::sharedInstance();
    RefVector<ToboRobot*> found;
    onScanResult = [&] {
        // Status 1 comes with the list of robots and status 2 with the end of the scan, so
        // connecting happens once, on the list. The hook relies on the status having been pushed
        // before it runs.
        if (statuses.back() != 1) return;
        found = finder->getTobosFound();
        ToboRobot* first = found.at(0);
        first->registerToCallbackConnector();
        first->connect();
    };
    double readyTime = -1;
    onRobotEvent = [&](ToboRobotEventInfo& info) {
        // The drive command is sent from inside the ready event, the earliest moment the app could
        // send it, and the engine time is noted just before for comparison with the call log.
        if (info.getToboEventType() != kToboEventTypeDeviceReady) return;
        readyTime = Director::getInstance()->getTotalTime();
        info.getTobo()->toboDriveDistanceByCm(25);
    };

    finder->clearFoundToboList();
    finder->scanForTobosForDuration(5);
    advance(1.f);
    ASSERT_EQ(statuses, std::vector<int32_t>{1});
    ASSERT_EQ(found.size(), 3u) << "the standard-edition robots only";
    EXPECT_EQ(found.at(0)->identifier, kTobo);
    ASSERT_GE(readyTime, 0.0);
    // Only the ready event is expected: scan results travel through the other listener and land in
    // statuses.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].identifier, kTobo);

    const std::vector<RobotHelperCall> drives = robotCalls("toboDriveDistanceByCm");
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].arguments, (std::vector<std::string>{kTobo, "25", "0"}));
    EXPECT_NEAR(drives[0].time, readyTime, 1e-4);
    EXPECT_NE(SimulatedRobotHelper::getRobotState(kTobo).find("connected=true"), std::string::npos);

    // Together with the first second this makes 5.5 seconds, just past the 5 second scan.
    advance(4.5f);
    EXPECT_EQ(statuses, (std::vector<int32_t>{1, 2})) << "the scan reports its end";
}

TEST_F(RobotRoadTest, AStoppedScanReportsNothing) {
    ToboRobotFinder::sharedInstance()->scanForBimletsForDuration(5);
    ToboRobotFinder::sharedInstance()->stopScanForTobos();
    // Six seconds outlast the 5 second scan, so a stop that failed to cancel it would show up as a
    // status here.
    advance(6.f);
    EXPECT_TRUE(statuses.empty());
    EXPECT_TRUE(ToboRobotFinder::sharedInstance()->getTobosFound().empty());
}

TEST_F(RobotRoadTest, ClapsAndGesturesAreReportedOnlyOnceEnabled) {
    connectRobot();
    SimulatedRobotHelper::clap(kTobo, 2);
    SimulatedRobotHelper::gesture(kTobo, kToboGestureRight);
    // The same clap and gesture are sent before and after enabling, so the only difference between
    // the two halves is the robot's settings. This step proves the first pair is dropped and not
    // held back for later.
    step();
    EXPECT_TRUE(heard.empty());

    robot->setToboClapEnable(true);
    robot->setToboGestureMode(kToboGestureModeHandGesture);
    SimulatedRobotHelper::clap(kTobo, 2);
    SimulatedRobotHelper::gesture(kTobo, kToboGestureRight);
    step();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].type, kToboEventTypeReceiveNumOfClaps);
    EXPECT_EQ(heard[0].value, 2);
    EXPECT_EQ(heard[1].type, kToboEventTypeReceiveGesture);
    EXPECT_EQ(heard[1].value, kToboGestureRight);
}

TEST_F(RobotRoadTest, AWeightRequestIsAnsweredWithTheSignedReading) {
    connectRobot();
    SimulatedRobotHelper::setRobotWeight(kTobo, 200);
    robot->readToboSensorWeightLevel();
    step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, kToboEventTypeReceiveWeightReading);
    // The reading is a signed byte: 200 does not fit in -128 to 127 and comes back as 200 - 256 =
    // -56.
    EXPECT_EQ(heard[0].value, -56);
}

TEST_F(RobotRoadTest, FallingOverReportsTheNewPosition) {
    connectRobot();
    robot->toboFalloverWithStyle(kToboPositionFallForward);
    // Half a second is allowed here, where other answers need a single step, and exactly one
    // position event may arrive in it.
    advance(0.5f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, kToboEventTypeReceivePosition);
    EXPECT_EQ(heard[0].value, kToboPositionFallForward);
}

TEST_F(RobotRoadTest, DisconnectingOrLeavingRangeReportsTheDisconnect) {
    connectRobot();
    robot->disconnect();
    step();
    EXPECT_FALSE(robot->isConnected());
    // Connecting again clears heard, so the single event checked below belongs to the robot
    // leaving range and not to the earlier disconnect.
    connectRobot();
    SimulatedRobotHelper::removeRobot(kTobo);
    step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, kToboEventTypeDeviceDisconnected);
}

// The robot exists but was neither registered nor connected, since the test skips connectRobot.
TEST_F(RobotRoadTest, AnUnconnectedRobotAnswersNoRequest) {
    robot->readToboSensorWeightLevel();
    robot->getToboVolumeLevel();
    advance(0.5f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(RobotRoadTest, CommandsAreLoggedAtEngineTime) {
    advance(1.f);
    robot->toboTurnLeftByDegrees(90, 10);
    const std::vector<RobotHelperCall> turns = robotCalls("toboTurnLeftByDegrees");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(turns[0].time, Director::getInstance()->getTotalTime(), 1e-4);
    // Sixty frames of 1/60 second add up with rounding, so the comparison with 1.0 is looser than
    // the one with the director's own clock.
    EXPECT_NEAR(turns[0].time, 1.0, 1e-3);
}
