/*
 * Checks how a start block keeps its chosen robot and passes it down the chain, on simulated time
 * and simulated robots. A test puts the block on the canvas, chooses a robot directly or through
 * the picker, then starts the program through the shared BlockInterruptManager and advances the
 * clock. Fixture blocks leave a mark with time, robot and number when control reaches them, and
 * finished chains collect in chainEnds. The start block hands over 1.6 s after Play and later
 * blocks 0.6 s after their own duration, which gives the expected times.
 */
#include "blocks/BlockConstants.h"
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/EventStartBlock.h"
#include "blocks/LogicWaitBlock.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/TextureCache.h"
#include "engine/widgets/TableView.h"
#include "robot/ToboRobot.h"
#include "tests/blocks/BlockHarness.h"
#include "tests/blocks/FixtureBlock.h"
#include "tests/support/PopupHostScene.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/SelectRobotPopup.h"
#include "ui/UiConstants.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Injected reports and recorded marks name a robot by its identifier. The second one lets a test
// show that news of one robot leaves a block that chose the other alone.
const std::string kTobo1 = "00:1A:7D:DA:71:01";
const std::string kTobo2 = "00:1A:7D:DA:71:02";

} // namespace

class StartBlockTest : public BlockHarness {
protected:
    EventStartBlock* startBlock(int projectType = kProjectTypeTobo) {
        auto* block =
            static_cast<EventStartBlock*>(ControlBlockNode::createBlockWithType(projectType, kControlTypeEventStart));
        block->setPosition(100, 500);
        canvas->addChild(block);
        return block;
    }

    // Counts by tag instead of looking up the first match, so an old icon left under a new one
    // shows up as 2.
    static std::size_t iconCount(EventStartBlock* block) {
        std::size_t count = 0;
        for (Node* child : block->getRobotButton()->getChildren())
            if (child->getTag() == kRobotIconTag) ++count;
        return count;
    }

    // Null while no robot is chosen, so callers choose one before they read the icon's texture or
    // colour.
    static Sprite* icon(EventStartBlock* block) {
        return static_cast<Sprite*>(block->getRobotButton()->getChildByTag(kRobotIconTag));
    }

    static BlockInterruptManager* runner() { return BlockInterruptManager::sharedInstance(); }
};

TEST_F(StartBlockTest, PlayHighlightsTheBlockAtOnceAndHandsOver1_6sLater) {
    EventStartBlock* start = startBlock();
    FixtureBlock* first = FixtureBlock::create(1.f, 1);
    chain(canvas, Vec2(100, 500), {start, first});
    start->setSelectedTobo(robot(kTobo1));

    ASSERT_TRUE(runner()->startProgram({start}));
    EXPECT_EQ(start->getBlockSprite()->getColor(), start->getExecutingColour());
    // The checks at 1.59 s and 1.61 s close in on the hand-over from both sides: nothing may be
    // marked before 1.6 s, and the mark must be there just after.
    advance(1.59f);
    EXPECT_TRUE(marks().empty());
    advance(0.02f);

    expectMarks({{1.6, kTobo1, 1}});
    EXPECT_EQ(start->getBlockSprite()->getColor(), start->getBlockColour());
    EXPECT_EQ(start->getExecutingBlockInChain(), first) << "the event block never counts itself";
}

TEST_F(StartBlockTest, ALoneStartBlockPostsItsOwnChainEndAfter1_6s) {
    EventStartBlock* start = startBlock();
    start->setSelectedTobo(robot(kTobo1));
    runner()->startProgram({start});
    advance(2.f);

    // With no next block to take over, the start block itself is reported as the last block, at
    // the moment it would have handed over.
    ASSERT_EQ(chainEnds.size(), 1u);
    EXPECT_NEAR(chainEnds[0].time, 1.6, 1e-4);
    EXPECT_EQ(chainEnds[0].lastBlock, start);
    EXPECT_EQ(start->getBlockSprite()->getColor(), start->getBlockColour());
}

TEST_F(StartBlockTest, OneReferenceIsHeldWhateverTheProxiesOfTheRobot) {
    EventStartBlock* start = startBlock();
    ToboRobot* first = robot(kTobo1);
    ToboRobot* sameRobot = robot(kTobo1);

    start->setSelectedTobo(first);
    start->setSelectedTobo(first);
    // The block adds one reference to the one the robot already has. Choosing the same object
    // again must leave the count at 2, or the robot would outlive its release.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(iconCount(start), 1u);

    // A second object for the same identifier still has to replace the first: the block drops its
    // reference to the old one and takes one on the new, so comparing identifiers alone would fail
    // here.
    start->setSelectedTobo(sameRobot);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(sameRobot->getReferenceCount(), 2u);
    EXPECT_EQ(iconCount(start), 1u);

    start->popupDidSelectRobot(nullptr, nullptr);
    EXPECT_EQ(sameRobot->getReferenceCount(), 1u) << "the picker's disconnect button clears the choice";
    EXPECT_EQ(start->getSelectedTobo(), nullptr);
    EXPECT_EQ(iconCount(start), 0u);
}

TEST_F(StartBlockTest, ADisconnectReportForgetsOnlyTheChosenRobot) {
    EventStartBlock* start = startBlock();
    start->setSelectedTobo(robot(kTobo1));

    // The report names the other robot, so the choice and its icon must survive it.
    SimulatedRobotHelper::injectReport(kTobo2, "disconnect", "");
    step();
    ASSERT_NE(start->getSelectedTobo(), nullptr);
    EXPECT_EQ(start->getSelectedTobo()->identifier, kTobo1);
    EXPECT_EQ(iconCount(start), 1u);

    SimulatedRobotHelper::injectReport(kTobo1, "disconnect", "");
    step();
    EXPECT_EQ(start->getSelectedTobo(), nullptr);
    EXPECT_EQ(iconCount(start), 0u);
    // Without a chosen robot the program does not start at all.
    EXPECT_FALSE(runner()->startProgram({start}));
}

TEST_F(StartBlockTest, ARefusedHandOverLeavesTheBlockHighlightedUntilTheRunStops) {
    EventStartBlock* start = startBlock();
    chain(canvas, Vec2(100, 500), {start, FixtureBlock::create(1.f, 1)});
    start->setSelectedTobo(robot(kTobo1));
    runner()->startProgram({start});
    advance(0.5f);
    // The robot goes at 0.5 s, inside the 1.6 s before the hand-over, and the clock then runs on
    // to 2.5 s so that the hand-over time has passed.
    SimulatedRobotHelper::injectReport(kTobo1, "disconnect", "");
    advance(2.f);

    EXPECT_TRUE(marks().empty()) << "a chain without a robot is not handed over";
    EXPECT_TRUE(start->getIsExecuting());
    runner()->stopProgram();
    EXPECT_FALSE(start->getIsExecuting());
}

TEST_F(StartBlockTest, TheIconShowsTheRobotByItsNumberOrItsColour) {
    const std::string seven = "\x01" + std::string(11, 'z') + "\xff";
    // Guards the premise: the licensed icon below depends on this identifier giving 7.
    ASSERT_EQ(ToboRobot::getToboGeneratedNumber(seven), 7);
    EventStartBlock* licensed = startBlock(kProjectTypeBimlet);
    EventStartBlock* standard = startBlock(kProjectTypeTobo);

    licensed->setSelectedTobo(robot(seven));
    standard->setSelectedTobo(robot(kTobo2));

    TextureCache* textures = TextureCache::getInstance();
    // Comparing pointers works because the texture cache returns the same texture for the same
    // path.
    EXPECT_EQ(icon(licensed)->getTexture(), textures->addImage("res/bimlet/start_icon_03.png"));
    EXPECT_EQ(icon(standard)->getTexture(), textures->addImage("res/StartHead.png"));
    EXPECT_EQ(icon(standard)->getColor(), ToboRobot::getToboRepresentingColor(kTobo2));
    const Size button = standard->getRobotButton()->getContentSize();
    EXPECT_EQ(icon(standard)->getPosition(), Vec2(button.width / 2, button.height / 2));
}

TEST_F(StartBlockTest, TheRobotButtonOpensThePickerOrWithoutPermissionThePrompt) {
    EventStartBlock* start = startBlock();
    step();

    SimulatedRobotHelper::setPermissionGranted(false);
    tapNode(start->getRobotButton());
    EXPECT_NE(dynamic_cast<DetailSettingsPopup*>(host()->getOpenPopup()), nullptr);
    EXPECT_TRUE(robotCalls("scanForTobosForDuration").empty());
    // The prompt has to be gone before the second tap, or getOpenPopup could still report it in
    // place of the picker.
    pressBack();
    settle();

    SimulatedRobotHelper::setPermissionGranted(true);
    tapNode(start->getRobotButton());
    auto* picker = dynamic_cast<SelectRobotPopup*>(host()->getOpenPopup());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getDelegate(), static_cast<SelectRobotPopupDelegate*>(start));
}

TEST_F(StartBlockTest, AProgramRunsOnTheRobotChosenThroughThePicker) {
    EventStartBlock* start = startBlock();
    auto* shortWait = static_cast<LogicWaitBlock*>(ControlBlockNode::createBlockWithType(0, kControlTypeLogicWait));
    auto* longWait = static_cast<LogicWaitBlock*>(ControlBlockNode::createBlockWithType(0, kControlTypeLogicWait));
    shortWait->setDelayTime(1);
    longWait->setDelayTime(2);
    FixtureBlock* probe = FixtureBlock::create(0.f, 99);
    chain(canvas, Vec2(100, 500), {start, shortWait, longWait, probe});
    step();

    tapNode(start->getRobotButton());
    auto* picker = static_cast<SelectRobotPopup*>(host()->getOpenPopup());
    // Gives the picker's scan time to list a robot, since its first row is tapped next.
    advance(1.f);
    ASSERT_GE(picker->getTableView()->getNumberOfCells(), 1u);
    tapNode(picker->getTableView()->cellAtIndex(0));
    advance(0.5f);
    ASSERT_NE(start->getSelectedTobo(), nullptr);
    EXPECT_EQ(start->getSelectedTobo()->identifier, kTobo1);
    settle();

    // The picker steps have already used up time, so the expected times count from this moment and
    // not from zero.
    const double play = now();
    ASSERT_TRUE(runner()->startProgram({start}));
    // The short wait runs from 1.6 s to 3.2 s and the long one from 3.2 s to 5.8 s, so looking at
    // 2 s and 4 s catches each in the middle.
    advance(2.f);
    EXPECT_TRUE(shortWait->getIsExecuting());
    advance(2.f);
    EXPECT_TRUE(longWait->getIsExecuting());
    advance(4.f);

    // 1.6 s for the start block, 1 + 0.6 for the short wait and 2 + 0.6 for the long one put the
    // probe at 5.8 s. The probe lasts 0 s, so the chain ends 0.6 s later, at 6.4 s.
    expectMarks({{play + 1.6 + 1.6 + 2.6, kTobo1, 99}});
    ASSERT_EQ(chainEnds.size(), 1u);
    EXPECT_NEAR(chainEnds[0].time, play + 1.6 + 1.6 + 2.6 + 0.6, 1e-4);
    EXPECT_EQ(chainEnds[0].lastBlock, probe);
}
