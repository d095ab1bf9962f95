/*
 * Checks the settings popup row by row: captions, disconnecting robots, opening web pages, moving
 * on to another popup, and the highlight under a finger. Tests open the popup on the harness's
 * host, bring a row into view and touch it. They then look at what was recorded outside the popup,
 * such as robot helper calls and opened addresses, or at which popup the host now holds. Rows
 * differ in what they do to the popup: the language and guide rows close it, while the disconnect
 * and web rows leave it open.
 */
#include "ui/SettingsPopup.h"

#include "engine/scene/Label.h"
#include "engine/services/Application.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "robot/ToboRobot.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "tests/support/TableRows.h"
#include "ui/ListCard.h"
#include "ui/LocalizedString.h"
#include "ui/SelectLanguagePopup.h"
#include "ui/StartGuidePopup.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kTobo = "00:1A:7D:DA:71:01";
const std::string kOtherTobo = "00:1A:7D:DA:71:03";
const std::string kBimlet = "00:1A:7D:DB:62:01";

// The application object the app's launch would have made: the popup reaches the browser and the version through it.
class StandInApplication : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class SettingsPopupTest : public PopupHarness {
protected:
    void SetUp() override {
        PopupHarness::SetUp();
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
    }

    // The robot object lives only until this function returns, with half a second of simulated
    // time for the connection to come about. The disconnect row therefore has to find connected
    // robots without relying on this object.
    void connect(const std::string& identifier) {
        ToboRobot robot;
        robot.identifier = identifier;
        robot.connect();
        advance(0.5f);
    }

    SettingsPopup* open(int projectType = kProjectTypeTobo) {
        SettingsPopup* popup = SettingsPopup::create(projectType);
        openPopup(popup);
        return popup;
    }
    // The extra step after the tap lets the popup act on it before the test looks at the result.
    void tapRow(SettingsPopup* popup, int row) {
        tap(showTableRow(popup->getTableView(), row));
        step();
    }
    static Label* rowLabel(SettingsPopup* popup, int row) {
        return static_cast<Label*>(tableRow(popup->getTableView(), row)->getChildByTag(kListRowLabelTag));
    }
    static Node* rowBackground(SettingsPopup* popup, int row) {
        return tableRow(popup->getTableView(), row)->getChildByTag(kListRowBackgroundTag);
    }

    // Built with the fixture and destroyed after TearDown, so it exists for the whole of a test,
    // including the opening and closing of popups.
    StandInApplication application;
};

// Reduces recorded calls to their first argument, here the robot's identifier. A call without
// arguments gives an empty string, so the result has as many entries as there were calls.
std::vector<std::string> firstArguments(const std::vector<RobotHelperCall>& calls) {
    std::vector<std::string> firsts;
    for (const RobotHelperCall& call : calls)
        firsts.push_back(call.arguments.empty() ? "" : call.arguments.front());
    return firsts;
}

} // namespace

TEST_F(SettingsPopupTest, RowsReadTheirCaptionsAndTheVersionFollowsItsCaptionDirectly) {
    // Set before the popup is opened, so that the version row is filled with this text and not
    // with the real version.
    Application::setVersionOverride("1.0.3");
    SettingsPopup* popup = open();
    EXPECT_EQ(popup->getTitleLabel()->getString(), LocalizedString::create("settings"));
    ASSERT_EQ(popup->getTableView()->getNumberOfCells(), 8u);
    // Listed in row order, from row 0 to row 6; the eighth row, the version, is checked separately
    // because its text is put together from two parts.
    const char* keys[] = {"setting_disconnect_tobo",  "setting_language",      "guide_title",
                          "setting_feedback_support", "setting_get_your_tobo", "setting_download_tobo_app",
                          "setting_privacy_policy"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(rowLabel(popup, row)->getString(), LocalizedString::create(keys[row])) << row;
    // The two parts are joined without adding a space, so any gap between them has to be part of
    // the caption.
    EXPECT_EQ(rowLabel(popup, SettingsPopup::kRowAppVersion)->getString(),
              LocalizedString::create("setting_app_version") + "1.0.3");
}

TEST_F(SettingsPopupTest, DisconnectReachesEveryConnectedRobotAndKeepsThePopupOpen) {
    SettingsPopup* popup = open();
    tapRow(popup, SettingsPopup::kRowDisconnect);
    EXPECT_TRUE(robotCalls("disconnectToTobo").empty()) << "nothing is connected yet";

    connect(kTobo);
    connect(kBimlet);
    connect(kOtherTobo);
    tapRow(popup, SettingsPopup::kRowDisconnect);
    std::vector<std::string> disconnected = firstArguments(robotCalls("disconnectToTobo"));
    // Compared as sets, because the order in which the robots are disconnected does not matter.
    // The count below is needed as well, since a set would hide a robot that was disconnected
    // twice.
    EXPECT_EQ(std::set<std::string>(disconnected.begin(), disconnected.end()),
              (std::set<std::string>{kTobo, kBimlet, kOtherTobo}));
    EXPECT_EQ(disconnected.size(), 3u);

    settle();
    EXPECT_EQ(host()->getOpenPopup(), popup);
    EXPECT_FALSE(popup->isHiding());
}

TEST_F(SettingsPopupTest, WebRowsOpenTheirPagesOnTheAppsSiteAndKeepThePopupOpen) {
    SettingsPopup* popup = open();
    std::vector<std::string> expected;
    for (int row : {SettingsPopup::kRowFeedbackSupport, SettingsPopup::kRowGetYourTobo,
                    SettingsPopup::kRowDownloadToboApp, SettingsPopup::kRowPrivacyPolicy}) {
        tapRow(popup, row);
        expected.push_back(SettingsPopup::getWebAddress(row));
    }
    EXPECT_EQ(Application::getOpenedURLs(), expected);
    // A set drops duplicates, so a size of 4 means that no two rows share an address.
    EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), 4u) << "four different pages";
    const std::string site = expected.front().substr(0, expected.front().find('/', std::string("https://").size()));
    for (const std::string& address : expected) {
        EXPECT_TRUE(Application::isOpenableURL(address)) << address;
        // Searching backwards from position 0 can only match at the very start, so this tests
        // whether the address begins with the site.
        EXPECT_EQ(address.rfind(site, 0), 0u) << address << " lies on " << site;
    }

    tapRow(popup, SettingsPopup::kRowAppVersion);
    tapRow(popup, SettingsPopup::kRowDisconnect);
    EXPECT_EQ(Application::getOpenedURLs().size(), 4u) << "the other rows open nothing";
    settle();
    EXPECT_EQ(host()->getOpenPopup(), popup);
}

TEST_F(SettingsPopupTest, LanguageAndGuideRowsCloseThisPopupBeforeTheNextSlidesIn) {
    struct Case {
        int row;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        bool (*isNext)(BaseControlPopup*);
    };
    const Case cases[] = {
        {SettingsPopup::kRowLanguage,
         [](BaseControlPopup* p) { return dynamic_cast<SelectLanguagePopup*>(p) != nullptr; }},
        {SettingsPopup::kRowStartGuide,
         [](BaseControlPopup* p) { return dynamic_cast<StartGuidePopup*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SettingsPopup* popup = open();
        tapRow(popup, c.row);
        // Checked before settling, while the old popup is still sliding out: it is already
        // leaving, and the host already names the next one as open.
        EXPECT_TRUE(popup->isHiding());
        BaseControlPopup* next = host()->getOpenPopup();
        ASSERT_NE(next, popup);
        EXPECT_TRUE(c.isNext(next));
        // Held so that its leaving can be observed: the host lets go of it once it has slid out.
        popup->retain();
        settle();
        EXPECT_EQ(popup->getParent(), nullptr);
        // Gives back the reference taken above, and only after the last use of the popup, which
        // may be destroyed by this call.
        popup->release();
        EXPECT_EQ(host()->getOpenPopup(), next);
        // Closes the next popup too, so that the following case starts with none open.
        next->hidePopup(true);
        settle();
    }
}

TEST_F(SettingsPopupTest, TouchedRowShowsTheEditionsHighlight) {
    struct Case {
        int projectType;
        Color4B text;
        Color3B highlight;
        Color4B highlightedText;
    };
    // In the standard edition only the background changes and the text keeps its grey. The other
    // edition has yellow text and a yellow highlight, so its text turns black under the finger to
    // stay readable.
    const Case cases[] = {
        {kProjectTypeTobo, Color4B(100, 100, 100, 255), Color3B(200, 200, 200), Color4B(100, 100, 100, 255)},
        {kProjectTypeBimlet, Color4B(255, 220, 0, 255), Color3B(255, 220, 0), Color4B(0, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projectType);
        SettingsPopup* popup = open(c.projectType);
        const Vec2 row = showTableRow(popup->getTableView(), SettingsPopup::kRowAppVersion);
        EXPECT_FALSE(rowBackground(popup, SettingsPopup::kRowAppVersion)->isVisible());
        EXPECT_EQ(rowLabel(popup, SettingsPopup::kRowAppVersion)->getTextColor(), c.text);

        touchDown(row);
        EXPECT_TRUE(rowBackground(popup, SettingsPopup::kRowAppVersion)->isVisible());
        EXPECT_EQ(rowBackground(popup, SettingsPopup::kRowAppVersion)->getColor(), c.highlight);
        EXPECT_EQ(rowLabel(popup, SettingsPopup::kRowAppVersion)->getTextColor(), c.highlightedText);
        // Lifting the finger must restore both the hidden background and the first text colour.
        touchUp(row);
        EXPECT_FALSE(rowBackground(popup, SettingsPopup::kRowAppVersion)->isVisible());
        EXPECT_EQ(rowLabel(popup, SettingsPopup::kRowAppVersion)->getTextColor(), c.text);
        popup->hidePopup(true);
        settle();
    }
}

TEST_F(SettingsPopupTest, LooksRightInBothLayoutsAndEditions) {
    for (const Size& frame : {kPhoneFrame, kTabletFrame}) {
        for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
            // Set before the popup is created, so that it is laid out for this frame size.
            useFrame(frame);
            SettingsPopup* popup = open(projectType);
            // The finger stays down while the picture is taken, so that the highlighted row is
            // part of it.
            touchDown(showTableRow(popup->getTableView(), SettingsPopup::kRowStartGuide));
            keepFrame("SettingsPopup-" + std::to_string(static_cast<int>(frame.width)) + "-" +
                      (projectType == kProjectTypeBimlet ? "bimlet" : "tobo"));
            // The touch is cancelled and not lifted, because lifting it would count as a tap and
            // open the guide.
            touchCancel(Vec2::ZERO);
        }
    }
}
