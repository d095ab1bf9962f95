/*
 * Opens the robot picker against simulated robots and checks its list, its scanning and connecting
 * displays and what it tells its delegate. Opening lists the robots already connected and starts a
 * scan, whose first result replaces that list. Touching a connected robot reports it at once;
 * another must connect and become ready first. Tests step the clock by set amounts to land before
 * or after the scan result and the overtime, read the log of calls made to the robot helper, and
 * inject reports to stand for robot events.
 */
#include "ui/SelectRobotPopup.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/TextureCache.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotFinder.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/SelectRobotPopupDelegate.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// These match the robots the simulation offers, and the scan returns the Tobos in this order.
const std::string kTobo1 = "00:1A:7D:DA:71:01";
const std::string kTobo2 = "00:1A:7D:DA:71:02";
const std::string kTobo3 = "00:1A:7D:DA:71:03";
const std::string kBimlet1 = "00:1A:7D:DB:62:01";
// Recorded for a null robot, so that a report of no robot differs from no report at all.
constexpr const char* kNoRobot = "<none>";

// Keeps what it is given, as an event block does: it retains the robot and lets go of the one before.
class KeepingDelegate : public SelectRobotPopupDelegate {
public:
    ~KeepingDelegate() override {
        // Gives back the last reference taken in popupDidSelectRobot().
        if (kept) kept->release();
    }
    void popupDidSelectRobot(SelectRobotPopup*, ToboRobot* robot) override {
        reports.push_back(robot ? robot->identifier : kNoRobot);
        // Retained before the old one is released: if the same robot is reported twice and this is
        // its last reference, releasing first would destroy it before it could be kept again.
        if (robot) robot->retain();
        if (kept) kept->release();
        kept = robot;
    }
    std::vector<std::string> reports;
    ToboRobot* kept = nullptr;
};

class SelectRobotPopupTest : public PopupHarness {
protected:
    // Connects a simulated robot the way a person would have earlier, then forgets that it was asked.
    void connectBeforehand(const std::string& identifier) {
        ToboRobotFinder* finder = ToboRobotFinder::sharedInstance();
        // The identifier may belong to either edition, so both are scanned for.
        for (int edition : {0, 1}) {
            edition == 0 ? finder->scanForTobosForDuration(1) : finder->scanForBimletsForDuration(1);
            // A scan result arrives about half a second after the scan starts, so 0.6 s is enough
            // to have it.
            advance(0.6f);
            for (ToboRobot* robot : finder->getTobosFound()) {
                if (robot->identifier == identifier) robot->connect();
            }
        }
        // Lets the connection complete before the scan is stopped.
        advance(1.f);
        finder->stopScanForTobos();
        // Leaves the connection as the one trace: with the found list and the call log emptied,
        // the counts in a test cover the picker's own calls.
        finder->clearFoundToboList();
        SimulatedRobotHelper::clearCallLog();
    }

    SelectRobotPopup* open(int projectType = kProjectTypeTobo, ToboRobot* current = nullptr) {
        SelectRobotPopup* popup = SelectRobotPopup::create(current, projectType);
        popup->setDelegate(&delegate);
        postPopup(popup);
        // Stops just short of the first scan result, so a test sees the opening list first and
        // chooses when to let the result in.
        advance(0.45f);
        return popup;
    }

    static std::vector<std::string> rowIdentifiers(const SelectRobotPopup* popup) {
        std::vector<std::string> identifiers;
        for (ToboRobot* robot : popup->getRobots())
            identifiers.push_back(robot->identifier);
        return identifiers;
    }

    void touchRow(SelectRobotPopup* popup, std::size_t index) {
        TableViewCell* cell = popup->getTableView()->cellAtIndex(index);
        // A fatal failure leaves just this helper, not the test that called it, but it does keep a
        // missing cell from being tapped.
        ASSERT_NE(cell, nullptr);
        tapNode(cell);
    }

    // Every row has this button; whether it is offered shows in its visibility, not in its
    // presence.
    static Node* disconnectButton(SelectRobotPopup* popup, std::size_t index) {
        TableViewCell* cell = popup->getTableView()->cellAtIndex(index);
        return cell->getChildByTag(SelectRobotPopup::kRowMenuTag)->getChildByTag(SelectRobotPopup::kRowDisconnectTag);
    }

    std::size_t customListeners() const {
        // The picker listens for two kinds of event. Tests compare this sum with the one taken
        // before opening, so listeners from elsewhere don't matter.
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        return dispatcher->getCustomEventListenerCount(kToboRobotEventNotification) +
               dispatcher->getCustomEventListenerCount(kToboRobotFinderNotification);
    }

    KeepingDelegate delegate;
};

TEST_F(SelectRobotPopupTest, ListsConnectedRobotsUntilTheFirstScanResultReplacesThem) {
    connectBeforehand(kBimlet1);
    SelectRobotPopup* popup = open(kProjectTypeTobo);
    // A connected Bimlet is listed even though the popup was opened for Tobos; the edition matters
    // for the scan.
    EXPECT_EQ(rowIdentifiers(popup), std::vector<std::string>{kBimlet1});
    EXPECT_EQ(robotCalls("clearFoundToboList").size(), 1u);
    ASSERT_EQ(robotCalls("scanForTobosForDuration").size(), 1u);
    // The picker scans for 5 seconds; the log keeps arguments as strings.
    EXPECT_EQ(robotCalls("scanForTobosForDuration")[0].arguments, std::vector<std::string>{"5"});

    // 0.45 s from open() and 0.1 s here make 0.55 s, just past the scan result. The connected
    // Bimlet is not part of it and drops out.
    advance(0.1f);
    EXPECT_EQ(rowIdentifiers(popup), (std::vector<std::string>{kTobo1, kTobo2, kTobo3}));
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 3u);
    EXPECT_FALSE(popup->getNoDeviceLabel()->isVisible());
    // Row 1 is the second robot, so its name shows that rows follow the order of the list.
    auto* name =
        static_cast<Label*>(popup->getTableView()->cellAtIndex(1)->getChildByTag(SelectRobotPopup::kRowNameTag));
    EXPECT_EQ(name->getString(), "Tobo 2");
}

TEST_F(SelectRobotPopupTest, LicensedEditionScansForItsOwnRobots) {
    open(kProjectTypeBimlet);
    EXPECT_EQ(robotCalls("scanForBimletsForDuration").size(), 1u);
    EXPECT_TRUE(robotCalls("scanForTobosForDuration").empty());
}

TEST_F(SelectRobotPopupTest, ConnectedRobotTouchedIsReportedAtOnceWithoutConnecting) {
    connectBeforehand(kTobo2);
    SelectRobotPopup* popup = open();
    // Before the scan result the connected robot is alone in the list, which makes it row 0 for
    // the touch below.
    ASSERT_EQ(rowIdentifiers(popup), std::vector<std::string>{kTobo2});

    touchRow(popup, 0);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{kTobo2});
    EXPECT_TRUE(popup->isHiding());
    // A connected robot is registered for callbacks, where another would get a connect call.
    EXPECT_EQ(robotCalls("registerToCallbackConnector").size(), 1u);
    EXPECT_TRUE(robotCalls("connectToTobo").empty());
}

TEST_F(SelectRobotPopupTest, TouchedRobotConnectsAndIsReportedWhenReady) {
    SelectRobotPopup* popup = open();
    // 0.75 s after opening, so the scan result is in and has filled the rows.
    advance(0.3f);
    ASSERT_EQ(popup->getTableView()->getNumberOfCells(), 3u);
    EXPECT_EQ(popup->getScanningBox()->getOpacity(), 0) << "the scan result fades the scanning box at once";

    touchRow(popup, 2);
    ASSERT_EQ(robotCalls("connectToTobo").size(), 1u);
    EXPECT_EQ(robotCalls("connectToTobo")[0].arguments, std::vector<std::string>{kTobo3});
    EXPECT_TRUE(popup->getConnectingBox()->isVisible());
    // Touching alone reports nothing; the delegate hears of the robot when it is ready.
    EXPECT_TRUE(delegate.reports.empty());

    // Long enough for the simulated connection to report ready.
    advance(0.25f);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{kTobo3});
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
}

TEST_F(SelectRobotPopupTest, AnyReadyRobotIsReportedOnceAndLaterEventsAreIgnored) {
    open();
    // No row was touched and the robot is of the other edition, yet its ready event is accepted.
    SimulatedRobotHelper::injectReport(kBimlet1, "ready", "");
    // An injected report is handled on the next step, not at the call.
    step();
    EXPECT_EQ(delegate.reports, std::vector<std::string>{kBimlet1});

    SimulatedRobotHelper::injectReport(kTobo1, "ready", "");
    step();
    EXPECT_EQ(delegate.reports, std::vector<std::string>{kBimlet1}) << "nothing more while it slides out";
}

TEST_F(SelectRobotPopupTest, OvertimeShowsTheNoDeviceTextWhenNothingWasFound) {
    SelectRobotPopup* popup = open();
    // Stopped behind the popup's back: no result will come, while the popup's own overtime keeps
    // running.
    ToboRobotFinder::sharedInstance()->stopScanForTobos();
    // Together with open() this is 5.35 s, shortly before the overtime; the next 0.2 s pass it.
    advance(4.9f);
    EXPECT_FALSE(popup->getNoDeviceLabel()->isVisible());
    EXPECT_EQ(popup->getScanningBox()->getOpacity(), 255);

    advance(0.2f);
    EXPECT_TRUE(popup->getNoDeviceLabel()->isVisible());
    // The label appears at once, but the scanning box needs this time to fade out.
    advance(0.25f);
    EXPECT_EQ(popup->getScanningBox()->getOpacity(), 0);
    EXPECT_TRUE(popup->getRobots().empty());
}

TEST_F(SelectRobotPopupTest, OvertimeAfterAResultOnlySetsTheLabel) {
    SelectRobotPopup* popup = open();
    advance(5.2f);
    const std::size_t callsBefore = robotCalls().size();
    ASSERT_EQ(popup->getScanningBox()->getOpacity(), 0);
    advance(0.5f);
    // Three robots were found, so the overtime has no reason to show the text.
    EXPECT_FALSE(popup->getNoDeviceLabel()->isVisible());
    EXPECT_EQ(popup->getRobots().size(), 3u);
    EXPECT_EQ(popup->getScanningBox()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(robotCalls().size(), callsBefore) << "the overtime asks the robot helper nothing";
}

TEST_F(SelectRobotPopupTest, EmptyScanResultShowsTheNoDeviceText) {
    // Without these three the scan of the popup itself cannot fill the list either.
    for (const std::string& id : {kTobo1, kTobo2, kTobo3})
        SimulatedRobotHelper::removeRobot(id);
    SelectRobotPopup* popup = open();
    // Brings a result in right away instead of waiting for the scan.
    SimulatedRobotHelper::injectReport("", "scan-result", "2");
    step();
    EXPECT_TRUE(popup->getNoDeviceLabel()->isVisible());
    EXPECT_EQ(popup->getTableView()->getNumberOfCells(), 0u);
}

TEST_F(SelectRobotPopupTest, DisconnectButtonOnlyOnTheCurrentRobotsRowReportsNoRobot) {
    connectBeforehand(kTobo2);
    ToboRobot* current = ToboRobotFinder::sharedInstance()->firstConnectedTobo();
    ASSERT_NE(current, nullptr);
    // The test plays the opener, which holds a reference of its own to the robot.
    current->retain();
    SelectRobotPopup* popup = open(kProjectTypeTobo, current);
    advance(0.3f);
    ASSERT_EQ(rowIdentifiers(popup), (std::vector<std::string>{kTobo1, kTobo2, kTobo3}));
    // The opener letting go of its robot meanwhile changes nothing: the picker kept its identifier.
    current->release();
    // Builds the rows again after the release, so that the buttons checked below depend on what
    // the picker kept.
    popup->getTableView()->reloadData();
    EXPECT_FALSE(disconnectButton(popup, 0)->isVisible());
    EXPECT_TRUE(disconnectButton(popup, 1)->isVisible());
    EXPECT_FALSE(disconnectButton(popup, 2)->isVisible());

    tapNode(disconnectButton(popup, 1));
    // Disconnecting is reported as a null robot, and the picker makes no disconnect call itself:
    // acting on it is left to the delegate.
    EXPECT_EQ(delegate.reports, std::vector<std::string>{kNoRobot});
    EXPECT_TRUE(robotCalls("disconnectToTobo").empty());
    EXPECT_TRUE(robotCalls("connectToTobo").empty());
    EXPECT_TRUE(popup->isHiding());
}

TEST_F(SelectRobotPopupTest, WithoutACurrentRobotNoRowHasADisconnectButton) {
    SelectRobotPopup* popup = open();
    advance(0.3f);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(disconnectButton(popup, i)->isVisible()) << i;
}

// An identifier whose generated number passes the test, or "" (the number is the character sum times the first
// character, over the last character plus one).
template <class Wanted> std::string identifierWithNumber(Wanted wanted, char fill, int minLength, int maxLength) {
    // The first character, 1, makes the factor 1, and the last, 127, makes the divisor 128. Seven
    // 'x' of 120 each give (1 + 840 + 127) * 1 / 128 = 968 / 128, which is 7 in whole numbers. The
    // shortest match is returned.
    for (int length = minLength; length <= maxLength; ++length) {
        std::string id = "\x01" + std::string(static_cast<std::size_t>(length), fill) + "\x7f";
        if (wanted(ToboRobot::getToboGeneratedNumber(id))) return id;
    }
    return "";
}

TEST_F(SelectRobotPopupTest, LicensedRowsShowTheNumberedMarkAndStandardRowsTheRobotsColour) {
    const std::string seven = identifierWithNumber([](int32_t n) { return n == 7; }, 'x', 0, 20);
    ASSERT_FALSE(seven.empty());
    // 7 leaves 2 when divided by 5, and the marks are numbered from 1, hence 03.
    EXPECT_EQ(SelectRobotPopup::getBimletIconFile(seven), "res/bimlet/start_icon_03.png");
    // A number that wraps negative still picks one of the five marks.
    std::string negative(150000, 'x');
    // 150000 'x' sum to 18,000,000; times 120 that is 2,160,000,000, past the int32 limit of
    // 2,147,483,647. A multiple of 5 would leave 0 whatever its sign and prove nothing, so the
    // string grows until there is a remainder.
    while (ToboRobot::getToboGeneratedNumber(negative) % 5 == 0)
        negative += 'x';
    ASSERT_LT(ToboRobot::getToboGeneratedNumber(negative), 0);
    const std::string file = SelectRobotPopup::getBimletIconFile(negative);
    // The names have equal length and differ in their two digits, so comparing them as text
    // compares the numbers.
    EXPECT_GE(file, "res/bimlet/start_icon_01.png");
    EXPECT_LE(file, "res/bimlet/start_icon_05.png");

    // Takes the simulation's own Bimlets away, so that the robot added next is alone in row 0.
    for (const std::string& id : {kBimlet1, std::string("00:1A:7D:DB:62:02")})
        SimulatedRobotHelper::removeRobot(id);
    SimulatedRobotHelper::addRobot(seven, "Seven", SimulatedRobotHelper::kEditionBimlet);
    SelectRobotPopup* licensed = open(kProjectTypeBimlet);
    advance(0.3f);
    ASSERT_EQ(rowIdentifiers(licensed), std::vector<std::string>{seven});
    auto* icon = static_cast<Sprite*>(licensed->getTableView()->cellAtIndex(0)->getChildByTag(1));
    // A standard row's picture, checked further down, is tinted instead; both are the child with
    // tag 1.
    EXPECT_EQ(icon->getTexture(), TextureCache::getInstance()->addImage("res/bimlet/start_icon_03.png"));

    // The first popup must be gone before the second one opens on the same host.
    licensed->hidePopup(true);
    settle();
    SelectRobotPopup* standard = open(kProjectTypeTobo);
    advance(0.3f);
    auto* head = static_cast<Sprite*>(standard->getTableView()->cellAtIndex(0)->getChildByTag(1));
    EXPECT_EQ(head->getColor(), ToboRobot::getToboRepresentingColor(kTobo1));
}

TEST_F(SelectRobotPopupTest, GoneItStopsTheScanDropsItsListenersAndReleasesEachRobotOnce) {
    // Counted before the popup exists, as the level to return to once it is gone.
    const std::size_t listenersBefore = customListeners();
    // Connected in advance, so that touching its row hands it over without waiting for a
    // connection.
    connectBeforehand(kTobo1);
    SelectRobotPopup* popup = open();
    EXPECT_EQ(customListeners(), listenersBefore + 2);
    advance(0.3f);
    ToboRobot* listed = popup->getRobots().at(0);
    // Keeps the robot valid for the count at the end, after the picker has let go of it.
    listed->retain();
    // The test's own reference is taken off; what remains includes the picker's.
    const unsigned int heldByPicker = listed->getReferenceCount() - 1;
    EXPECT_GE(heldByPicker, 1u);

    touchRow(popup, 0);
    ASSERT_EQ(delegate.kept, listed) << "a connected robot is handed over from the list";
    // Emptied here so that the stop counted below is the one made while closing.
    SimulatedRobotHelper::clearCallLog();
    settle();
    step();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
    EXPECT_EQ(robotCalls("stopScanForTobos").size(), 1u);
    EXPECT_EQ(customListeners(), listenersBefore);
    EXPECT_EQ(listed->getReferenceCount(), 2u) << "the test's and the delegate's references remain";
    listed->release();

    // A ready event was enough for a report while a picker was open; now the count must stay at 1.
    SimulatedRobotHelper::injectReport(kTobo2, "ready", "");
    step();
    EXPECT_EQ(delegate.reports.size(), 1u);
}

TEST_F(SelectRobotPopupTest, TapOutsideClosesWithoutAReport) {
    open();
    tap(Vec2(2.f, 2.f));
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
    // Closing this way gives no report at all, unlike the disconnect button, which reports no
    // robot.
    EXPECT_TRUE(delegate.reports.empty());
}

} // namespace
