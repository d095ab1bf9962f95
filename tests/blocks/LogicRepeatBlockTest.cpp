/*
 * Exercises the repeat block as a runner, a container, a saved object and an editable control.
 * Helpers put a repeat on the canvas and fill it by the same drop test a drag uses, so it needs a
 * parent before it is filled. Run tests compare the marks of fixture blocks with times worked out
 * from 1.6 s for a 1 s block and its pause. The others check the body's layout, where drops
 * attach, the JSON round trip and the number pad.
 */
#include "blocks/LogicRepeatBlock.h"
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlType.h"
#include "blocks/EventStartBlock.h"
#include "blocks/LogicWaitBlock.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "tests/blocks/FixtureBlock.h"
#include "tests/blocks/KindHarness.h"
#include "tests/blocks/TriggerBlock.h"
#include "tests/support/PopupHostScene.h"
#include "ui/NumPadPopup.h"

#include <climits>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";
constexpr int kAfterMarker = 9;

} // namespace

class LogicRepeatBlockTest : public KindHarness {
protected:
    static LogicRepeatBlock* repeatBlock(int count = 1) {
        auto* block = make<LogicRepeatBlock>(kControlTypeLogicRepeat);
        block->setRepeatCount(count);
        return block;
    }

    // Puts the blocks inside the repeat as its inner chain, the way a drop on its inner line does, and lays out.
    static void fill(LogicRepeatBlock* repeat, const std::vector<ControlBlockNode*>& inner) {
        // The drop needs a block that already has a parent, since its position is worked out in
        // that parent's space. This temporary node plays that part beside the repeat; `inner` must
        // not be empty.
        Node* tray = Node::create();
        repeat->getParent()->addChild(tray);
        tray->addChild(inner.front());
        for (std::size_t i = 1; i < inner.size(); ++i)
            inner[i]->_addToBlockTail(inner[i - 1]);
        // Takes the first block out of the tray and into the repeat, and the blocks chained to it
        // come along as its children.
        dropOnInnerLine(repeat, inner.front());
        // Layout starts at the topmost block, so an outer repeat and the blocks after it also move
        // to fit the new height.
        repeat->getTopMostBlock()->alignNextBlock(false, true);
        tray->removeFromParent();
    }

    // Moves the dragged block over the repeat's inner line and drops it there.
    static std::pair<bool, bool> dropOnInnerLine(LogicRepeatBlock* repeat, ControlBlockNode* dragged) {
        placeOverInnerLine(repeat, dragged);
        return repeat->getTopMostBlock()->performAddTest(dragged, false, false);
    }

    static void placeOverInnerLine(LogicRepeatBlock* repeat, ControlBlockNode* dragged) {
        const Rect line = repeat->getInternalAttachDetectRect();
        // A fixture block's head line spans 34 to 40 units above its origin. Placed 30 below the
        // inner line's origin, it lies 4 to 10 above that origin and meets the line.
        const Vec2 world = repeat->convertToWorldSpace(line.origin + Vec2(0.f, -30.f));
        // The line is in the repeat's space and the position in the dragged block's parent's
        // space, so the point goes by way of world space.
        dragged->setPosition(dragged->getParent()->convertToNodeSpace(world));
    }

    // A repeat with these inner step times (marked 1, 2, ...) and a 1 s block after it marked kAfterMarker.
    LogicRepeatBlock* runnableRepeat(int count, const std::vector<float>& inner) {
        LogicRepeatBlock* repeat = repeatBlock(count);
        // This gives the repeat its parent, which fill relies on.
        chain(canvas, Vec2(100, 600), {repeat, FixtureBlock::create(1.f, kAfterMarker)});
        std::vector<ControlBlockNode*> blocks;
        for (std::size_t i = 0; i < inner.size(); ++i)
            blocks.push_back(FixtureBlock::create(inner[i], static_cast<int>(i) + 1));
        if (!blocks.empty()) fill(repeat, blocks);
        return repeat;
    }
};

TEST_F(LogicRepeatBlockTest, TheInnerChainRunsOnceAndOnceMoreForEachCountThenTheChainGoesOn) {
    struct Case {
        int count;
        int passes;
    };
    // A count above zero gives one pass more than the count; zero and negative counts give a
    // single pass. INT_MIN also shows that such a count isn't taken down further, which would
    // overflow.
    const Case cases[] = {{1, 2}, {3, 4}, {0, 1}, {-5, 1}, {INT_MIN, 1}};
    ToboRobot* proxy = robot(kRobot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        canvas->removeAllChildren();
        SimulatedRobotHelper::clearCallLog();
        chainEnds.clear();
        LogicRepeatBlock* repeat = runnableRepeat(c.count, {1.f});
        const double start = now();

        repeat->executeBlock(proxy);
        std::vector<std::string> labels;
        for (int pass = 0; pass < c.passes; ++pass) {
            // Read at the start of each pass, before time moves on: a count of 3 shows 3, 2, 1, 0
            // over its four passes.
            labels.push_back(repeat->getFace().getValueLabel(0)->getString());
            EXPECT_TRUE(repeat->getIsExecuting());
            advance(1.6f);
        }
        advance(2.f);

        std::vector<Mark> expected;
        std::vector<std::string> expectedLabels;
        for (int pass = 0; pass < c.passes; ++pass) {
            expected.push_back({start + 1.6 * pass, kRobot, 1});
            // Only a positive count goes down; -5 stays on the label during its one pass.
            expectedLabels.push_back(std::to_string(c.count > 0 ? c.count - pass : c.count));
        }
        // With a count of 1, the passes start at 0 and 1.6 s and the block after the repeat at 3.2
        // s.
        expected.push_back({start + 1.6 * c.passes, kRobot, kAfterMarker});
        expectMarks(expected);
        EXPECT_EQ(labels, expectedLabels);
        EXPECT_EQ(repeat->getFace().getValueLabel(0)->getString(), std::to_string(c.count)) << "its count again";
        EXPECT_FALSE(repeat->getIsExecuting());
        ASSERT_EQ(chainEnds.size(), static_cast<std::size_t>(c.passes) + 1) << "each pass, then the whole chain";
        EXPECT_EQ(chainEnds.back().lastBlock, repeat->getNextBlock());
    }
}

TEST_F(LogicRepeatBlockTest, AnEmptyRepeatWaitsItsStepTimeAndSendsNothing) {
    LogicRepeatBlock* repeat = runnableRepeat(3, {});
    const double start = now();
    repeat->executeBlock(robot(kRobot));
    EXPECT_TRUE(repeat->getIsExecuting());
    advance(3.f);
    // The count of 3 plays no part here: one step of 1 s and one pause of 0.6 s, then the chain
    // goes on.
    expectMarks({{start + 1.6, kRobot, kAfterMarker}});
}

TEST_F(LogicRepeatBlockTest, NestedRepeatsCountTheirOwnPasses) {
    LogicRepeatBlock* outer = repeatBlock(1);
    chain(canvas, Vec2(100, 700), {outer, FixtureBlock::create(1.f, kAfterMarker)});
    LogicRepeatBlock* inner = repeatBlock(1);
    // The outer repeat has to be filled first, as that gives the inner one the parent its own fill
    // needs.
    fill(outer, {FixtureBlock::create(0.4f, 5), inner});
    fill(inner, {FixtureBlock::create(1.f, 1)});
    const double start = now();

    outer->executeBlock(robot(kRobot));
    advance(15.f);

    // Each outer pass: marker 5 (1.0 s), then the inner repeat's two passes of marker 1 (1.6 s each).
    std::vector<Mark> expected;
    // A pass lasts 1.0 + 2 x 1.6 = 4.2 s, so the second begins at 4.2 s. It expects two inner
    // marks again, which holds only if the inner repeat starts its count afresh.
    for (int pass = 0; pass < 2; ++pass) {
        const double at = start + pass * 4.2;
        expected.push_back({at, kRobot, 5});
        expected.push_back({at + 1.0, kRobot, 1});
        expected.push_back({at + 2.6, kRobot, 1});
    }
    expected.push_back({start + 8.4, kRobot, kAfterMarker});
    expectMarks(expected);
}

TEST_F(LogicRepeatBlockTest, StoppingEndsTheInnerChainAndNothingAfterTheRepeatStarts) {
    LogicRepeatBlock* repeat = runnableRepeat(2, {1.f, 1.f});
    auto* innerFirst = static_cast<FixtureBlock*>(repeat->getInternalBlock());
    auto* innerSecond = static_cast<FixtureBlock*>(innerFirst->getNextBlock());
    repeat->executeBlock(robot(kRobot));
    // The second inner block started at 1.6 s and is 0.4 s into its step.
    advance(2.f);
    ASSERT_TRUE(innerSecond->getIsExecuting());
    EXPECT_EQ(repeat->getExecutingBlockInChain(), innerSecond) << "the repeat counts by its running inner block";

    repeat->stopExecute();
    advance(10.f);

    // Neither another pass nor the block marked kAfterMarker may show up in the 10 s after the
    // stop.
    expectMarks({{0.0, kRobot, 1}, {1.6, kRobot, 2}});
    EXPECT_FALSE(repeat->getIsExecuting());
    EXPECT_FALSE(innerSecond->getIsExecuting());
    EXPECT_EQ(innerSecond->getEndSteps(), std::vector<bool>{false});
    EXPECT_EQ(repeat->getExecutingBlockInChain(), nullptr);
}

TEST_F(LogicRepeatBlockTest, ABlockAfterAFinishedRepeatStillCountsAsTheChainRunningAndStops) {
    auto* head = static_cast<EventStartBlock*>(make<ControlBlockNode>(kControlTypeEventStart));
    // A count of zero gives one pass, so the repeat is finished early while the long block after
    // it still runs.
    LogicRepeatBlock* repeat = repeatBlock(0);
    FixtureBlock* after = FixtureBlock::create(3.f, kAfterMarker);
    chain(canvas, Vec2(100, 700), {head, repeat, after});
    fill(repeat, {FixtureBlock::create(1.f, 1)});
    head->setSelectedTobo(robot(kRobot));
    ASSERT_TRUE(BlockInterruptManager::sharedInstance()->startProgram({head}));
    // The head takes 1.6 s and the single pass another 1.6 s, which leaves the last block 1 s into
    // its 3 s step.
    advance(1.6f + 1.6f + 1.f);
    ASSERT_TRUE(after->getIsExecuting());
    // The search has to look past the finished repeat; were it to end there, the stop below would
    // miss this block.
    EXPECT_EQ(head->getExecutingBlockInChain(), after);

    BlockInterruptManager::sharedInstance()->stopProgram();

    EXPECT_FALSE(after->getIsExecuting());
    EXPECT_EQ(after->getEndSteps(), std::vector<bool>{false});
}

// A chain whose running block lies in a repeat's inner chain: another chain on its robot stops that inner block, the
// chain's own event is refused while it waits, and the inner block runs again when the other chain ends. The ends
// of the inner chain's passes resume nothing; only the end of the whole chain resumes the chain it stopped.
TEST_F(LogicRepeatBlockTest, AnInterruptionInsideTheInnerChainStopsWaitsAndResumesThere) {
    constexpr int kStopped = 31, kInterrupter = 21;
    TriggerBlock* first = TriggerBlock::create();
    chain(canvas, Vec2(100, 100), {first, FixtureBlock::create(5.f, kStopped)});
    TriggerBlock* looping = TriggerBlock::create();
    LogicRepeatBlock* repeat = repeatBlock(1);
    chain(canvas, Vec2(100, 400), {looping, repeat, FixtureBlock::create(1.f, kAfterMarker)});
    fill(repeat, {FixtureBlock::create(1.f, 1)});
    TriggerBlock* interrupter = TriggerBlock::create();
    chain(canvas, Vec2(100, 900), {interrupter, FixtureBlock::create(1.f, kInterrupter)});
    // All three chains share one robot, and that is what makes them interrupt each other.
    for (TriggerBlock* head : {first, looping, interrupter})
        head->setSelectedTobo(robot(kRobot));
    ASSERT_TRUE(BlockInterruptManager::sharedInstance()->startProgram({first, looping, interrupter}));
    const double t0 = now();

    first->trigger();
    advance(1.f);
    looping->trigger(); // stops the first chain and starts its first pass
    advance(0.5f);
    interrupter->trigger(); // stops the inner block in the middle of its step
    EXPECT_TRUE(repeat->getIsExecuting()) << "the repeat waits with its inner block";
    advance(0.5f);
    looping->trigger(); // refused: its chain waits to be resumed
    advance(12.f);

    // The interrupter starts at 1.5 s and takes 1.6 s, so the inner block begins again at 3.1 s
    // with its full step, not with the part that was left.
    const double resumed = t0 + 1.5 + 1.6;
    // After the resumed pass come the second at 4.7 s and the block after the repeat at 6.3 s. The
    // first chain returns only when the whole looping chain ends, at 7.9 s; a resume at the end of
    // a pass would put its mark earlier. The refused trigger at 2.0 s leaves no mark.
    expectMarks({{t0, kRobot, kStopped},
                 {t0 + 1.0, kRobot, 1},
                 {t0 + 1.5, kRobot, kInterrupter},
                 {resumed, kRobot, 1},
                 {resumed + 1.6, kRobot, 1},
                 {resumed + 3.2, kRobot, kAfterMarker},
                 {resumed + 4.8, kRobot, kStopped}});
}

TEST_F(LogicRepeatBlockTest, TheBodyGrowsWithTheInnerChain) {
    LogicRepeatBlock* repeat = repeatBlock();
    chain(canvas, Vec2(100, 600), {repeat, FixtureBlock::create()});
    const float h = repeat->getContentSize().height;
    const float w = repeat->getContentSize().width;
    const float hb = repeat->getBottomSprite()->getContentSize().height;
    ASSERT_GT(hb, 0.f);

    // Every part follows from the space kept for the inner chain. With a height of 70, a bottom
    // sprite of 35 and a space of 40, y is -75, and the body runs from there up to 70, 145 units
    // in all.
    auto expectLayout = [&](int space) {
        SCOPED_TRACE(space);
        const float y = -hb - static_cast<float>(space);
        EXPECT_FLOAT_EQ(repeat->getBottomSprite()->getPositionY(), y);
        EXPECT_FLOAT_EQ(repeat->getSpineLayer()->getScaleY(), 0.27f * h + static_cast<float>(space));
        EXPECT_FLOAT_EQ(repeat->getSpineLayer()->getPositionY(), y + hb);
        EXPECT_EQ(repeat->getBodyRect(), Rect(0.f, y, w, h + hb + static_cast<float>(space)));
        EXPECT_FLOAT_EQ(repeat->getTailAttachOffset().y, y + 0.22857143f * hb - 4.f);
        EXPECT_FLOAT_EQ(repeat->getTailAttachDetectRect().origin.y,
                        repeat->getFace().getTailAttachLine()->getPositionY());
        // The block after the repeat hangs at its tail.
        EXPECT_EQ(repeat->getNextBlock()->getPosition(),
                  repeat->getTailAttachOffset() - repeat->getNextBlock()->getHeadAttachOffset());
    };
    expectLayout(LogicRepeatBlock::kEmptySpaceHeight);

    auto* wait = make<LogicWaitBlock>(kControlTypeLogicWait);
    fill(repeat, {wait, make<LogicWaitBlock>(kControlTypeLogicWait)});
    EXPECT_EQ(wait->getPosition(), repeat->getInternalAttachOffset() - wait->getHeadAttachOffset());
    // The space is the inner chain's height plus 50, cut to a whole number as the layout works
    // with one.
    expectLayout(static_cast<int>(wait->getChainHeight() + 50.f));

    // The second wait block is a child of this one, so the whole inner chain leaves at once.
    wait->removeFromParent();
    EXPECT_EQ(repeat->getInternalBlock(), nullptr) << "losing the first inner block empties the repeat";
    // The body is checked at its empty size only after this new layout.
    repeat->alignNextBlock(false, true);
    expectLayout(LogicRepeatBlock::kEmptySpaceHeight);
}

TEST_F(LogicRepeatBlockTest, DropsGoIntoTheRepeatOnlyForChainsThatCanHangThere) {
    LogicRepeatBlock* repeat = repeatBlock();
    chain(canvas, Vec2(100, 600), {repeat});

    // Made without a head line, as an event block is, so there is nothing to attach by its top.
    FixtureBlock* eventLike = FixtureBlock::create(1.f, 0, false);
    canvas->addChild(eventLike);
    placeOverInnerLine(repeat, eventLike);
    repeat->performHitTest(eventLike, false, false);
    EXPECT_FALSE(repeat->isInternalAttachLineShown()) << "an event chain never goes inside";

    FixtureBlock* first = FixtureBlock::create();
    canvas->addChild(first);
    placeOverInnerLine(repeat, first);
    // A hit test only shows the line; the block stays on the canvas until the add test in
    // dropOnInnerLine attaches it.
    EXPECT_EQ(repeat->performHitTest(first, false, false).first, true);
    EXPECT_TRUE(repeat->isInternalAttachLineShown());
    EXPECT_EQ(dropOnInnerLine(repeat, first), std::make_pair(true, true));
    EXPECT_EQ(repeat->getInternalBlock(), first);
    EXPECT_EQ(first->getParent(), repeat);
    // The repeat is the first inner block's parent but not its previous block. Code that walks
    // upwards has to tell the two apart.
    EXPECT_EQ(first->getPreviousBlock(), nullptr);
    repeat->alignNextBlock(false, true);

    // A chain dropped above the first inner block leads the inner chain.
    FixtureBlock* above = FixtureBlock::create();
    FixtureBlock* aboveTail = FixtureBlock::create();
    // Two blocks, to show that the old first block goes below the dropped chain's last block and
    // not below its first.
    chain(canvas, Vec2::ZERO, {above, aboveTail});
    const Vec2 overHead = first->convertToWorldSpace(Vec2(0.f, 10.f));
    above->setPosition(canvas->convertToNodeSpace(overHead));
    EXPECT_TRUE(repeat->performAddTest(above, false, false).first);
    EXPECT_EQ(repeat->getInternalBlock(), above);
    EXPECT_EQ(above->getParent(), repeat);
    EXPECT_EQ(aboveTail->getNextBlock(), first);
    // A following block is a child of the one before it, so the parents now run from first through
    // aboveTail and above to the repeat.
    EXPECT_EQ(first->getParent(), aboveTail);
    EXPECT_EQ(first->getPreviousBlock(), aboveTail);

    // `above` is placed relative to the repeat, so both positions are added to get a canvas point;
    // (5, 5) then lies inside its 100 x 40 body.
    const Vec2 inside = above->getPosition() + repeat->getPosition() + Vec2(5.f, 5.f);
    EXPECT_EQ(repeat->getTouchingBlock(inside), above);
    // A point near the right edge of the repeat's own top part, away from the inner blocks, finds
    // the repeat itself.
    EXPECT_EQ(repeat->getTouchingBlock(repeat->getPosition() + Vec2(repeat->getContentSize().width - 2.f, 2.f)),
              repeat);
}

TEST_F(LogicRepeatBlockTest, TheCountAndTheWholeInnerChainAreWrittenAndReadBack) {
    LogicRepeatBlock* outer = repeatBlock(4);
    chain(canvas, Vec2(100, 700), {outer, make<LogicWaitBlock>(kControlTypeLogicWait)});
    LogicRepeatBlock* inner = repeatBlock(2);
    // The inner chain ends in a second repeat with a chain of its own, so reading back has to go
    // two levels down.
    fill(outer, {make<LogicWaitBlock>(kControlTypeLogicWait), inner});
    fill(inner, {make<LogicWaitBlock>(kControlTypeLogicWait)});
    LogicRepeatBlock* empty = repeatBlock(7);

    const std::string text = toText(outer);
    EXPECT_EQ(memberNames(text), (std::vector<std::string>{"type", "actionDuration", "posX", "posY", "nextBlock",
                                                           "repeatCount", "internalBlock"}));
    // With no block after it and none inside, both members are left out rather than written as
    // null.
    EXPECT_EQ(memberNames(toText(empty)),
              (std::vector<std::string>{"type", "actionDuration", "posX", "posY", "repeatCount"}));

    auto* loaded = static_cast<LogicRepeatBlock*>(fromText(text));
    ASSERT_NE(loaded, nullptr);
    // Comparing the two texts covers positions and durations at every level; the checks below look
    // at the parents and links the text can't show.
    EXPECT_EQ(toText(loaded), text);
    EXPECT_EQ(loaded->getRepeatCount(), 4);
    ControlBlockNode* loadedWait = loaded->getInternalBlock();
    ASSERT_NE(loadedWait, nullptr);
    EXPECT_EQ(loadedWait->getParent(), loaded);
    auto* loadedInner = dynamic_cast<LogicRepeatBlock*>(loadedWait->getNextBlock());
    ASSERT_NE(loadedInner, nullptr);
    EXPECT_EQ(loadedInner->getRepeatCount(), 2);
    ASSERT_NE(loadedInner->getInternalBlock(), nullptr);
    EXPECT_EQ(loadedInner->getInternalBlock()->getControlType(), kControlTypeLogicWait);

    // An inner block of an unknown type is dropped without losing the repeat around it, and a
    // missing count reads as 0.
    auto* bare = static_cast<LogicRepeatBlock*>(fromText(R"({"type":1001,"internalBlock":{"type":77}})"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getRepeatCount(), 0);
    EXPECT_EQ(bare->getInternalBlock(), nullptr);
}

TEST_F(LogicRepeatBlockTest, TheButtonOpensTheNumberPadAndACountBelowOneBecomesOne) {
    LogicRepeatBlock* repeat = repeatBlock(6);
    chain(canvas, Vec2(100, 600), {repeat});
    tapNode(repeat->getFace().getButton(0));
    auto* pad = dynamic_cast<NumPadPopup*>(host()->getOpenPopup());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getDelegate(), repeat);
    EXPECT_EQ(pad->getValue(), 6);
    EXPECT_EQ(pad->getTitleLabel()->getString(), "Repeat");

    // The lower limit of 1 belongs to the number pad's answer: setRepeatCount takes zero and
    // negative counts as they are in the pass test. A large number such as 12345 is kept
    // unchanged.
    for (auto [entered, count] : {std::pair{0, 1}, {-3, 1}, {12345, 12345}, {1, 1}}) {
        repeat->popupDidEnterNumber(pad, entered);
        EXPECT_EQ(repeat->getRepeatCount(), count);
        EXPECT_EQ(repeat->getFace().getValueLabel(0)->getString(), std::to_string(count));
    }
}
