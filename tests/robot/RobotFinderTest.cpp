/*
 * Checks how the helper's text answers turn into reference-counted robot proxies. A list answer is
 * split at commas, each piece becomes an autoreleased ToboRobot, and the RefVector retains it, so
 * a proxy has two holders until the pool drains. Tests connect robots first, since running frames
 * drains the pool, and then fetch the lists to compare identifiers, pointers and counts.
 */
#include "engine/base/AutoreleasePool.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotFinder.h"
#include "robot/ToboRobotJNI.h"
#include "tests/support/JvmHarness.h"

#include <string>
#include <vector>

using engine::AutoreleasePool;
using engine::RefVector;

namespace {

const std::string kFirst = "00:1A:7D:DA:71:01";
const std::string kSecond = "00:1A:7D:DA:71:02";

std::vector<std::string> identifiersOf(const RefVector<ToboRobot*>& robots) {
    std::vector<std::string> identifiers;
    for (ToboRobot* robot : robots)
        identifiers.push_back(robot->identifier);
    return identifiers;
}

} // namespace

// The delimiter ends a piece as a newline ends a line: "a,b," has two pieces and "," has one empty
// piece, while empty text has none. Spaces are kept.
TEST(RobotListSplit, ReadsPiecesLikeLinesEndedByTheDelimiter) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},          {"a", {"a"}}, {"a,b", {"a", "b"}},       {"a,b,", {"a", "b"}}, {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}}, {",", {""}},  {" a , b", {" a ", " b"}},
    };
    for (const auto& [text, pieces] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(split(text, ','), pieces);
    }
}

TEST(RobotListSplit, AppendsToTheGivenList) {
    std::vector<std::string> pieces = {"x"};
    // The result is the caller's own list, with "x" still in front: the call appends and does not
    // clear.
    EXPECT_EQ(&split("a,b", ',', pieces), &pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"x", "a", "b"}));
}

class RobotFinderTest : public JvmHarness {
protected:
    // The proxy dies at the end of this function, but the connection stays with the helper. The
    // simulated half second lets it complete and also drains the autorelease pool, so fetch
    // proxies after this call.
    void connect(const std::string& identifier) {
        ToboRobot robot;
        robot.identifier = identifier;
        robot.connect();
        advance(0.5f);
    }
};

TEST_F(RobotFinderTest, SharedInstanceIsOneObject) {
    EXPECT_EQ(ToboRobotFinder::sharedInstance(), ToboRobotFinder::sharedInstance());
}

TEST_F(RobotFinderTest, ConnectedListHoldsTheOnlyReferenceOnceThePoolHasDrained) {
    connect(kFirst);
    connect(kSecond);
    RefVector<ToboRobot*> robots = ToboRobotFinder::sharedInstance()->getTobosConnected();
    ASSERT_EQ(identifiersOf(robots), (std::vector<std::string>{kFirst, kSecond}));
    // Drops the pool's references; before this, the counts would include them besides the list's
    // own.
    AutoreleasePool::getInstance()->clear();
    for (ToboRobot* robot : robots)
        EXPECT_EQ(robot->getReferenceCount(), 1u);

    // A caller that keeps a robot retains it; dropping the list then leaves exactly that reference.
    ToboRobot* kept = robots.at(1);
    kept->retain();
    robots.clear();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->identifier, kSecond);
    kept->release();
}

TEST_F(RobotFinderTest, TheSameRobotInBothListsIsTwoProxies) {
    connect(kFirst);
    ToboRobotFinder::sharedInstance()->scanForTobos();
    advance(1.f);
    RefVector<ToboRobot*> found = ToboRobotFinder::sharedInstance()->getTobosFound();
    RefVector<ToboRobot*> connected = ToboRobotFinder::sharedInstance()->getTobosConnected();
    ASSERT_FALSE(found.empty());
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(found.at(0)->identifier, connected.at(0)->identifier);
    // Both lists are still alive, so different pointers mean two objects and not one address used
    // twice.
    EXPECT_NE(found.at(0), connected.at(0));
}

TEST_F(RobotFinderTest, FirstConnectedIsAnAutoreleasedProxyOrNull) {
    EXPECT_EQ(ToboRobotFinder::sharedInstance()->firstConnectedTobo(), nullptr);
    connect(kSecond);
    ToboRobot* first = ToboRobotFinder::sharedInstance()->firstConnectedTobo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->identifier, kSecond);
    // The pool owns the sole reference, so a caller must not release the proxy and must retain it
    // to keep it past the next drain.
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(first));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    AutoreleasePool::getInstance()->clear();
}

TEST_F(RobotFinderTest, FirstConnectedTakesTheHelpersTextWhole) {
    // An identifier with a comma in it is not split here, unlike in the lists.
    SimulatedRobotHelper::addRobot("a,b", "Comma", SimulatedRobotHelper::kEditionTobo);
    connect("a,b");
    EXPECT_EQ(ToboRobotFinder::sharedInstance()->firstConnectedTobo()->identifier, "a,b");
    // The list path splits the same text and makes two proxies from it.
    EXPECT_EQ(identifiersOf(ToboRobotFinder::sharedInstance()->getTobosConnected()),
              (std::vector<std::string>{"a", "b"}));
    AutoreleasePool::getInstance()->clear();
}

TEST_F(RobotFinderTest, PermissionFollowsTheHelpersSetting) {
    EXPECT_TRUE(ToboRobotFinder::sharedInstance()->isAllPermissionGranted());
    SimulatedRobotHelper::setPermissionGranted(false);
    EXPECT_FALSE(ToboRobotFinder::sharedInstance()->isAllPermissionGranted());
}

TEST_F(RobotFinderTest, EachOperationIsOneHelperCall) {
    ToboRobotFinder* finder = ToboRobotFinder::sharedInstance();
    finder->scanForTobosForDuration(5);
    finder->scanForBimletsForDuration(5);
    finder->scanForBimlets();
    finder->stopScanForTobos();
    finder->clearFoundToboList();
    std::vector<std::string> methods;
    // Just the first argument is added, here the duration; a call without arguments gives the bare
    // method name. Comparing the whole vector also checks the order and rules out extra calls.
    for (const RobotHelperCall& call : robotCalls()) {
        methods.push_back(call.method + (call.arguments.empty() ? "" : " " + call.arguments[0]));
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"scanForTobosForDuration 5", "scanForBimletsForDuration 5",
                                                 "scanForBimlets", "stopScanForTobos", "clearFoundToboList"}));
}
