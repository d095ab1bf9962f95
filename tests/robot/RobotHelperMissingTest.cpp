#include "engine/base/AutoreleasePool.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotFinder.h"
#include "robot/ToboRobotJNI.h"
#include "robot/ToboRobotSound.h"
#include "tests/support/JvmHarness.h"

// These run in a process whose VM lacks the helper class (the robot tests registered a second time with an empty
// class path); in the ordinary run the helper is there and they have nothing to show.
class HelperMissingTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        ASSERT_TRUE(JvmHarness::startJavaVM());
        if (JvmHarness::hasRobotHelper()) GTEST_SKIP() << "the helper class is on the class path";
    }
};

TEST_F(HelperMissingTest, QueriesGiveTheirNeutralResults) {
    ToboRobotFinder* finder = ToboRobotFinder::sharedInstance();
    EXPECT_FALSE(finder->isAllPermissionGranted());
    EXPECT_TRUE(finder->getTobosFound().empty());
    EXPECT_TRUE(finder->getTobosConnected().empty());
    EXPECT_EQ(finder->firstConnectedTobo(), nullptr);

    ToboRobot robot;
    robot.identifier = "00:1A:7D:DA:71:01";
    EXPECT_FALSE(robot.isConnected());
    EXPECT_EQ(robot.getName(), "");
    EXPECT_EQ(robot.getToboRobotType(), 0);
    EXPECT_EQ(robot.getCurrentPosition(), 0);
    EXPECT_EQ(robot.getAvatarID(), 0);
    EXPECT_EQ(robot.bimletGetHP(), 0);
    EXPECT_EQ(SimulatedRobotHelper::getCallLog(), "");
}

TEST_F(HelperMissingTest, CommandsDoNothingButStillKeepTheChestColour) {
    ToboRobotFinder::sharedInstance()->scanForTobosForDuration(5);
    ToboRobotFinder::sharedInstance()->stopScanForTobos();
    ToboRobot robot;
    robot.identifier = "x";
    robot.connect();
    robot.toboDriveDistanceByCm(25);
    robot.toboPlaySound(ToboRobotSound::create(14));
    robot.setToboChestRGBLedWithColor(300, 20, 40, 1);
    EXPECT_EQ(robot.getLastLEDColor(), engine::Color3B(44, 20, 40));
    SimulatedRobotHelper::pump();
    advance(1.f);
    engine::AutoreleasePool::getInstance()->clear();
}
