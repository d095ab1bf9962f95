/*
 * Presses the buttons of the robot test scene and checks what it asks of simulated robots and how
 * it shows their reports. Control runs from a button through the scene to a call log, which the
 * tests read; reports go the other way, from the simulation through custom events to the scene's
 * labels and its kept robot. The log is shared by the whole simulation, so it is cleared after
 * connecting and before each command to leave only the calls of interest. Reference and listener
 * counts show that the scene gives back just what it took.
 */
#include "app/Test.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobot.h"
#include "tests/support/PopupHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kFirstTobo = "00:1A:7D:DA:71:01";

// One entry of the call log as it should appear: arguments are compared as text, so "0.0" and "0"
// differ.
struct ExpectedCall {
    std::string method;
    std::vector<std::string> arguments;
};

// A button can send several calls, and they must arrive in the order listed.
struct Button {
    const char* text;
    std::vector<ExpectedCall> calls;
};

const Button kCommandButtons[] = {
    {"Drive forward", {{"toboDrive", {kFirstTobo, "0.0", "1.0"}}}},
    {"Drive distance", {{"toboDriveDistanceByCm", {kFirstTobo, "30", "0"}}}},
    {"Forward time",
     {{"toboDriveForwardForMilliseconds", {kFirstTobo, "5000", "5"}}, {"readToboSensorWeightLevel", {kFirstTobo}}}},
    {"Backward time", {{"toboDriveBackwardForMilliseconds", {kFirstTobo, "5000", "15"}}}},
    {"Turn left",
     {{"toboTurnLeftByDegrees", {kFirstTobo, "90", "10"}},
      {"getToboClapStatus", {kFirstTobo}},
      {"setToboGestureMode", {kFirstTobo, "2"}}}},
    {"Turn right", {{"toboTurnRightByDegrees", {kFirstTobo, "90", "10"}}, {"setToboClapEnable", {kFirstTobo, "true"}}}},
};

// The robot test scene against the simulated robots: three standard and two licensed in range, none connected.
class RobotTestSceneTest : public PopupHarness {
protected:
    void SetUp() override {
        PopupHarness::SetUp();
        openScene();
    }

    // A replaced scene only takes over on the next frame, hence the step before the running scene
    // is read. Plain Test would mean gtest's own base class inside a fixture, so the scene's class
    // needs the leading colons.
    void openScene() {
        director()->replaceScene(::Test::createScene());
        step();
        Scene* scene = runningScene();
        ASSERT_FALSE(scene->getChildren().empty());
        layer = dynamic_cast<::Test*>(scene->getChildren().front());
        ASSERT_NE(layer, nullptr);
    }

    void leaveScene() {
        director()->replaceScene(Scene::create());
        step();
        // The pointer does not own the layer, which goes away with its scene, so it must not be
        // used after this.
        layer = nullptr;
    }

    // The text item of either menu of the scene.
    MenuItemLabel* item(const std::string& text) const {
        for (Node* child : layer->getChildren()) {
            auto* menu = dynamic_cast<Menu*>(child);
            if (!menu) continue;
            for (Node* entry : menu->getChildren()) {
                auto* label = dynamic_cast<MenuItemLabel*>(entry);
                if (label && label->getLabel()->getString() == text) return label;
            }
        }
        // Records the failure but does not end the test; the caller gets null and press() then
        // taps nothing.
        ADD_FAILURE() << "no item " << text;
        return nullptr;
    }

    void press(const std::string& text) {
        if (MenuItemLabel* found = item(text)) tapNode(found);
    }

    // Leaves the scene with a ready robot and an empty call log. One second is enough for the
    // scan, the connection and the ready report to go through.
    void connectFirstRobot() {
        press("Connect");
        advance(1.f);
        ASSERT_NE(layer->getRobot(), nullptr);
        SimulatedRobotHelper::clearCallLog();
    }

    size_t listenerCount(const char* name) const {
        return director()->getEventDispatcher()->getCustomEventListenerCount(name);
    }

    ::Test* layer = nullptr; // a child of the running scene
};

} // namespace

TEST_F(RobotTestSceneTest, ConnectScansAndConnectsTheFirstRobotFound) {
    // The drive menu stays hidden until there is a robot to command.
    EXPECT_FALSE(layer->getDriveMenu()->isVisible());
    press("Connect");
    advance(1.f);

    EXPECT_EQ(robotCalls("scanForTobos").size(), 1u);
    const auto registered = robotCalls("registerToCallbackConnector");
    const auto connected = robotCalls("connectToTobo");
    // Several robots are in range, so a scene that registered all it found would give more than
    // one call here.
    ASSERT_EQ(registered.size(), 1u) << "only the first robot found";
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(registered[0].arguments, std::vector<std::string>{kFirstTobo});
    EXPECT_EQ(connected[0].arguments, std::vector<std::string>{kFirstTobo});
    ASSERT_NE(layer->getRobot(), nullptr);
    EXPECT_EQ(layer->getRobot()->identifier, kFirstTobo);
    EXPECT_TRUE(layer->getDriveMenu()->isVisible());
}

TEST_F(RobotTestSceneTest, OnlyAScanReportOfFoundRobotsConnects) {
    connectFirstRobot();
    // The value of the report decides: "2" ends a scan and must do nothing, while "1" announces
    // found robots and leads to a connection, even with a robot already kept.
    ASSERT_TRUE(SimulatedRobotHelper::injectReport("", "scan-result", "2"));
    step();
    EXPECT_TRUE(robotCalls("connectToTobo").empty()) << "a finished scan connects nothing";

    ASSERT_TRUE(SimulatedRobotHelper::injectReport("", "scan-result", "1"));
    step();
    EXPECT_EQ(robotCalls("connectToTobo").size(), 1u);
}

TEST_F(RobotTestSceneTest, ScanFindingNoRobotConnectsNothing) {
    // Takes away the three standard robots, whose addresses end in 01 to 03.
    for (int i = 1; i <= 3; ++i)
        SimulatedRobotHelper::removeRobot("00:1A:7D:DA:71:0" + std::to_string(i));
    // The report still announces found robots though none is left, so the scene has to cope with
    // an empty list.
    ASSERT_TRUE(SimulatedRobotHelper::injectReport("", "scan-result", "1"));
    step();
    EXPECT_TRUE(robotCalls("registerToCallbackConnector").empty());
    EXPECT_EQ(layer->getRobot(), nullptr);
    EXPECT_FALSE(layer->getDriveMenu()->isVisible());
}

TEST_F(RobotTestSceneTest, EachCommandButtonSendsItsCommandsToTheReadyRobot) {
    connectFirstRobot();
    for (const Button& button : kCommandButtons) {
        SCOPED_TRACE(button.text);
        SimulatedRobotHelper::clearCallLog();
        press(button.text);
        step();
        // Without a name this returns the whole log, so a call too many fails the test just as a
        // missing one does.
        const std::vector<RobotHelperCall> calls = robotCalls();
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(calls.size(), button.calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].method, button.calls[i].method);
            EXPECT_EQ(calls[i].arguments, button.calls[i].arguments);
        }
    }
}

TEST_F(RobotTestSceneTest, CommandsWithoutARobotSendNothing) {
    // The callbacks are called directly because the menu holding these buttons is hidden while no
    // robot is connected. The null sender also shows that they do not depend on it.
    layer->menuDriveCallback(nullptr);
    layer->menuDriveDistanceCallback(nullptr);
    layer->menuDriveForwardForTimeCallback(nullptr);
    layer->menuDriveBackwardForTimeCallback(nullptr);
    layer->menuTurnLeftCallback(nullptr);
    layer->menuTurnRightCallback(nullptr);
    EXPECT_TRUE(robotCalls().empty());
}

TEST_F(RobotTestSceneTest, ClapsGesturesAndWeightsShowInTheReadouts) {
    // The starting texts begin with a small letter and the updated ones with a capital, so the
    // later checks cannot be met by an untouched label.
    EXPECT_EQ(layer->getClapLabel()->getString(), "clap count: 0");
    EXPECT_EQ(layer->getGestureLabel()->getString(), "gesture value: 0");
    EXPECT_EQ(layer->getWeightLabel()->getString(), "weight value: 0");
    connectFirstRobot();

    // This button also switches clap reports on, so it has to be pressed before the robot is
    // clapped at. "Turn left" does the same for gestures by setting the gesture mode.
    press("Turn right");
    advance(0.2f);
    SimulatedRobotHelper::clap(kFirstTobo, 3);
    advance(0.2f);
    EXPECT_EQ(layer->getClapLabel()->getString(), "Clap count: 3");

    press("Turn left");
    advance(0.2f);
    SimulatedRobotHelper::gesture(kFirstTobo, 16);
    advance(0.2f);
    EXPECT_EQ(layer->getGestureLabel()->getString(), "Gesture value: 16");

    // The weight is set before the press, since "Forward time" asks for the reading at once.
    SimulatedRobotHelper::setRobotWeight(kFirstTobo, 42);
    press("Forward time");
    advance(0.2f);
    EXPECT_EQ(layer->getWeightLabel()->getString(), "Weight value: 42");
}

TEST_F(RobotTestSceneTest, ALaterReadyRobotReplacesTheKeptOne) {
    connectFirstRobot();
    ToboRobot* first = layer->getRobot();
    // This extra reference keeps the robot alive after the scene drops it, so that its count can
    // still be read; the release at the end gives it back.
    first->retain();
    const unsigned before = first->getReferenceCount();
    // A second robot reports ready without any button being pressed, which is enough for the scene
    // to switch to it.
    ASSERT_TRUE(SimulatedRobotHelper::injectReport("00:1A:7D:DA:71:02", "ready", ""));
    step();
    EXPECT_EQ(layer->getRobot()->identifier, "00:1A:7D:DA:71:02");
    EXPECT_EQ(first->getReferenceCount(), before - 1) << "the scene lets go of the robot it kept, once";
    first->release();
}

TEST_F(RobotTestSceneTest, LeavingRemovesOnlyItsOwnListenersAndReleasesOnlyWhatItRetained) {
    int othersHeard = 0;
    // These listeners use the same two event names as the scene, so removing by name instead of by
    // listener would silence them as well.
    listenToRobotEvents([&](ToboRobotEventInfo&) { ++othersHeard; });
    listenToScanResults([&](int32_t) { ++othersHeard; });
    connectFirstRobot();
    ToboRobot* kept = layer->getRobot();
    kept->retain();
    const unsigned before = kept->getReferenceCount();
    // Counted while the scene is still there, so the numbers include its own listener and each
    // must drop by exactly one.
    const size_t robotListeners = listenerCount(kToboRobotEventNotification);
    const size_t scanListeners = listenerCount(kToboRobotFinderNotification);

    leaveScene();

    EXPECT_EQ(kept->getReferenceCount(), before - 1);
    kept->release();
    EXPECT_EQ(listenerCount(kToboRobotEventNotification), robotListeners - 1);
    EXPECT_EQ(listenerCount(kToboRobotFinderNotification), scanListeners - 1);
    // Connecting has already raised reports that were counted, so counting starts afresh: one
    // report for each event name makes 2.
    othersHeard = 0;
    ASSERT_TRUE(SimulatedRobotHelper::injectReport(kFirstTobo, "claps", "2"));
    ASSERT_TRUE(SimulatedRobotHelper::injectReport("", "scan-result", "1"));
    step();
    EXPECT_EQ(othersHeard, 2) << "the other listeners of both names still hear";
    EXPECT_TRUE(robotCalls("connectToTobo").empty()) << "the scene that left no longer connects";
}

TEST_F(RobotTestSceneTest, FramesOfATabletAndAPhone) {
    for (const Size& frame : {kTabletFrame, kPhoneFrame}) {
        // The frame is set before the scene is opened, so that the scene is laid out for it; this
        // replaces the one opened by the setup.
        useFrame(frame);
        openScene();
        connectFirstRobot();
        // Gives the weight readout a value other than its starting 0 in the kept picture.
        ASSERT_TRUE(SimulatedRobotHelper::injectReport(kFirstTobo, "weight", "17"));
        step();
        keepFrame(std::string("robot-test-") + (frame.width == kTabletFrame.width ? "tablet" : "phone"));
        EXPECT_TRUE(layer->getDriveMenu()->isVisible());
    }
}
