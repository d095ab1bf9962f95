/*
 * Checks how chains of blocks are linked, hit by a dragged chain, aligned, moved and removed, with
 * FixtureBlock standing in for the real kinds. Tests that use block(), fixture() or heads() call
 * buildCanvas() first, because these look the blocks up in the map it fills. hitTest() and
 * addTest() make the same walk over the heads: one marks the place where the dragged chain would
 * go, the other links it in there. A link exists twice, as next and previous pointers and as
 * parent and child nodes, so expectChain() compares both.
 */
#include "blocks/BlockConstants.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/blocks/BlockHarness.h"
#include "tests/blocks/FixtureBlock.h"

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every link of the chain from `head` is mirrored: each next block's previous block and parent node is the block
// above it, and the chain holds exactly these blocks.
void expectChain(ControlBlockNode* head, const std::vector<ControlBlockNode*>& blocks) {
    ControlBlockNode* block = head;
    // Only the head of a chain can be passed in, since a block with a previous one fails here.
    EXPECT_EQ(head->getPreviousBlock(), nullptr);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_EQ(block, blocks[i]) << "block " << i;
        ControlBlockNode* next = block->getNextBlock();
        // The last listed block must have no next one, so a chain that is longer than the list
        // fails as well.
        if (i + 1 == blocks.size()) {
            EXPECT_EQ(next, nullptr);
            break;
        }
        ASSERT_NE(next, nullptr) << "block " << i;
        EXPECT_EQ(next->getPreviousBlock(), block) << "block " << i + 1;
        EXPECT_EQ(next->getParent(), block) << "block " << i + 1;
        block = next;
    }
}

// The canvas's walk while a chain is dragged (the hit test) or dropped (the add test): every head in order, the
// found flag passed on from one chain to the next.
using DragTest = std::pair<bool, bool> (ControlBlockNode::*)(ControlBlockNode*, bool, bool);
std::pair<bool, bool> walk(const std::vector<ControlBlockNode*>& heads, ControlBlockNode* dragged, DragTest test) {
    bool found = false;
    bool changed = false;
    for (ControlBlockNode* head : heads) {
        auto [chainFound, chainChanged] = (head->*test)(dragged, found, false);
        // Replaced, not combined: each chain has to hand an earlier find through, or a later chain
        // would wipe it out. Changes are or-ed instead, because one chain may lose its highlight
        // while another gains one.
        found = chainFound;
        changed = changed || chainChanged;
    }
    return {found, changed};
}

std::pair<bool, bool> hitTest(const std::vector<ControlBlockNode*>& heads, ControlBlockNode* dragged) {
    return walk(heads, dragged, &ControlBlockNode::performHitTest);
}

std::pair<bool, bool> addTest(const std::vector<ControlBlockNode*>& heads, ControlBlockNode* dragged) {
    return walk(heads, dragged, &ControlBlockNode::performAddTest);
}

} // namespace

// Three chains on the canvas, all in world units: A1 over A2 at x 0, C1 over C2 at x 120 (their bodies overlap A's
// on x 100..120 only through a dragged body), and an event-like head E over E1 at x 300. Heads at y 400, blocks
// 40 high, so a head's head line covers y 434..440 and its tail line y 400..406; the lower blocks' lines sit 40
// below. The dragged chain X over Y waits in a layer of its own.
class ChainTest : public BlockHarness {
protected:
    void SetUp() override {
        BlockHarness::SetUp();
        // The layer lies outside the canvas, so a drop has to carry the blocks from one parent to
        // another.
        dragLayer = Node::create();
        runningScene()->addChild(dragLayer);
    }

    void buildCanvas(bool draggedIsEvent) {
        for (const char* name : {"A1", "A2", "C1", "C2", "E1"})
            blocks[name] = FixtureBlock::create();
        // False as the third argument makes a block that takes nothing above it. An X made the
        // same way cannot go below another block.
        blocks["E"] = FixtureBlock::create(1.f, 0, false);
        blocks["X"] = FixtureBlock::create(1.f, 0, !draggedIsEvent);
        blocks["Y"] = FixtureBlock::create();
        chain(canvas, Vec2(0, 400), {blocks["A1"], blocks["A2"]});
        chain(canvas, Vec2(120, 400), {blocks["C1"], blocks["C2"]});
        chain(canvas, Vec2(300, 400), {blocks["E"], blocks["E1"]});
        // X starts at the origin only for now: the tests that drag it set its position first, and
        // Y follows as its child.
        chain(dragLayer, Vec2::ZERO, {blocks["X"], blocks["Y"]});
    }

    // at() throws for a name that buildCanvas() has not made, where operator[] would quietly add a
    // null.
    ControlBlockNode* block(const std::string& name) { return blocks.at(name); }
    FixtureBlock* fixture(const std::string& name) { return blocks.at(name); }
    // The order is the order of the walk, and the first chain that offers a place wins, so the
    // chain listed first acts as the front-most.
    std::vector<ControlBlockNode*> heads(bool chainCFirst = false) {
        if (chainCFirst) return {block("C1"), block("A1"), block("E")};
        return {block("A1"), block("C1"), block("E")};
    }

    Node* dragLayer = nullptr;
    std::map<std::string, FixtureBlock*> blocks;
};

TEST_F(ChainTest, DropPositionsFindOnePlaceTailBeforeHeadFrontChainAndUpperBlockFirst) {
    enum Part { kNone, kHead, kTail };
    struct DropCase {
        const char* what;
        bool draggedIsEvent;
        Vec2 origin;
        bool chainCFirst;
        const char* expectedBlock;
        Part expectedPart;
    };
    // X is 40 high. At y 370 it covers 370..410 and meets the tail line of A1 at 400..406; at 430
    // it covers 430..470 and meets the head line at 434..440; at 400 it meets both. At x 50 it
    // spans 50..150 and so lies over A and C together. At y 365 an event X also covers the head
    // line of A2, 394..400, but A2 already has a block above it.
    const DropCase cases[] = {
        {"below a head", false, {0, 370}, false, "A1", kTail},
        {"above a head", false, {0, 430}, false, "A1", kHead},
        {"over both lines of one block: the tail wins", false, {0, 400}, false, "A1", kTail},
        {"below the lower block", false, {0, 330}, false, "A2", kTail},
        {"over two chains: the front-most wins", false, {50, 370}, false, "A1", kTail},
        {"over two chains in the other order", false, {50, 370}, true, "C1", kTail},
        {"above an event head: nothing goes there", false, {300, 430}, false, "", kNone},
        {"below an event head", false, {300, 370}, false, "E", kTail},
        {"an event chain over a tail line: never below a block", true, {0, 370}, false, "", kNone},
        {"an event chain over the head line of a block that has a previous one", true, {0, 365}, false, "", kNone},
        {"an event chain above a head", true, {0, 430}, false, "A1", kHead},
    };
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(drop.what);
        // Highlights stay on the blocks after a hit test. Without new blocks for each case, a mark
        // left on A1 would make the next tail hit there report no change.
        canvas->removeAllChildren();
        dragLayer->removeAllChildren();
        blocks.clear();
        buildCanvas(drop.draggedIsEvent);
        block("X")->setPosition(drop.origin);

        auto [found, changed] = hitTest(heads(drop.chainCFirst), block("X"));

        EXPECT_EQ(found, drop.expectedPart != kNone);
        EXPECT_EQ(changed, drop.expectedPart == kTail) << "only a tail place opens a gap";
        for (const char* name : {"A1", "A2", "C1", "C2", "E", "E1"}) {
            // Compares the text of the names, not the pointers. With kNone neither part matches
            // below, so all six blocks must be unmarked.
            const bool expected = drop.expectedBlock == std::string(name);
            EXPECT_EQ(fixture(name)->isTailShown(), expected && drop.expectedPart == kTail) << name;
            EXPECT_EQ(fixture(name)->isHeadShown(), expected && drop.expectedPart == kHead) << name;
            EXPECT_EQ(block(name)->getIsInsertHighlight(), expected && drop.expectedPart == kTail) << name;
        }
    }
}

TEST_F(ChainTest, HoveringReportsAHighlightChangeOnceOnEnteringAndOnceOnLeaving) {
    buildCanvas(false);
    // At 370, 372 and 374 X keeps covering the tail line of A1, so only the first of these is a
    // change. At 600 it is clear of everything, which is the second change, and 620 adds none.
    const std::vector<Vec2> path = {{0, 600}, {0, 370}, {0, 372}, {0, 374}, {0, 600}, {0, 620}};
    const std::vector<bool> expectedChanges = {false, true, false, false, true, false};
    for (std::size_t i = 0; i < path.size(); ++i) {
        block("X")->setPosition(path[i]);
        EXPECT_EQ(hitTest(heads(), block("X")).second, expectedChanges[i]) << "move " << i;
    }
    EXPECT_FALSE(block("A1")->getIsInsertHighlight());
}

TEST_F(ChainTest, TheInsertGapIsExactly50AndClosesWhenHighlightsAreCleared) {
    buildCanvas(false);
    block("X")->setPosition(0, 370);
    // Leaves the highlight on A1, which the alignment below turns into the gap.
    hitTest(heads(), block("X"));

    block("A1")->alignNextBlock(false, false);
    // The place is relative to A1: one block height of 40 plus the gap of 50 gives -90, set at
    // once without an action.
    EXPECT_EQ(block("A2")->getPosition(), Vec2(0, -40 - ControlBlockNode::kInsertGap));
    EXPECT_EQ(block("A2")->getNumberOfRunningActions(), 0u);

    // With both flags true the highlight is cleared and A2 travels back by a tagged action.
    // Halfway between -90 and -40 is -65, reached after 0.1 s; the next 0.11 s pass the end, so
    // the final place can be compared exactly.
    block("A1")->alignNextBlock(true, true);
    EXPECT_FALSE(block("A1")->getIsInsertHighlight());
    EXPECT_FALSE(fixture("A1")->isTailShown());
    EXPECT_NE(block("A2")->getActionByTag(kAlignActionTag), nullptr);
    advance(0.1f);
    EXPECT_NEAR(block("A2")->getPositionY(), -65.f, 0.01f);
    advance(0.11f);
    EXPECT_EQ(block("A2")->getPosition(), Vec2(0, -40));
}

TEST_F(ChainTest, AChainDroppedBelowABlockGoesBetweenItAndItsNextBlockInOrder) {
    buildCanvas(false);
    block("X")->setPosition(0, 370);
    // Taken before the drop, because linking gives X a new parent and with it a new local
    // position.
    const Vec2 xOnScreen = block("X")->convertToWorldSpace(Vec2::ZERO);

    EXPECT_EQ(addTest(heads(), block("X")), std::make_pair(true, true));

    // A2 has to hang under Y, the last block of the dropped chain, and not under X, or Y would be
    // lost from the chain.
    expectChain(block("A1"), {block("A1"), block("X"), block("Y"), block("A2")});
    EXPECT_EQ(block("X")->convertToWorldSpace(Vec2::ZERO), xOnScreen) << "linking moves nothing on screen";
    block("A1")->alignNextBlock(false, false);
    // Three blocks now lie above A2, so it ends at 400 - 3 * 40 = 280.
    EXPECT_EQ(block("A2")->convertToWorldSpace(Vec2::ZERO), Vec2(0, 280));
    EXPECT_EQ(block("A1")->getChainHeight(), 4 * FixtureBlock::kHeight);
}

TEST_F(ChainTest, AChainDroppedAboveAHeadTakesThatChainUnderItsLastBlock) {
    buildCanvas(false);
    block("X")->setPosition(0, 430);
    const Vec2 a1OnScreen = block("A1")->convertToWorldSpace(Vec2::ZERO);

    EXPECT_EQ(addTest(heads(), block("X")), std::make_pair(true, true));

    // The dropped chain becomes the upper part, so A1 stops being a head and gets Y as its
    // previous block.
    expectChain(block("X"), {block("X"), block("Y"), block("A1"), block("A2")});
    EXPECT_EQ(block("A1")->convertToWorldSpace(Vec2::ZERO), a1OnScreen);
    EXPECT_EQ(block("X")->getParent(), dragLayer) << "the caller puts the dropped chain into the canvas";
}

TEST_F(ChainTest, MovingAChainKeepsItOnScreenUnderAScaledAndMovedParent) {
    buildCanvas(false);
    Node* zoomed = Node::create();
    zoomed->setPosition(35, -12);
    zoomed->setScale(1.75f);
    runningScene()->addChild(zoomed);
    const Vec2 a2OnScreen = block("A2")->convertToWorldSpace(Vec2::ZERO);

    // To stay in place under this parent, A1 needs the local position ((0 - 35) / 1.75, (400 + 12)
    // / 1.75), about (-20, 235.43). The division is the reason for the tolerance below.
    block("A1")->moveBlockToNodeWithChain(zoomed);

    EXPECT_EQ(block("A1")->getParent(), zoomed);
    const Vec2 moved = block("A1")->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);
    EXPECT_NEAR(moved.y, 400.f, 1e-3f);
    // Only the head is kept in place. The offset of A2 stays 40 in local units, which is 70 on
    // screen at this scale.
    EXPECT_NE(block("A2")->convertToWorldSpace(Vec2::ZERO), a2OnScreen) << "the chain below scales with its head";
    expectChain(block("A1"), {block("A1"), block("A2")});
}

TEST_F(ChainTest, TheUpperBlockWhoseBodyHoldsThePointIsTouched) {
    buildCanvas(false);
    // A1 covers y 400..440 and A2 360..400, both 100 wide, so a point at y 300 or x 110 hits
    // neither.
    EXPECT_EQ(block("A1")->getTouchingBlock(Vec2(50, 420)), block("A1"));
    EXPECT_EQ(block("A1")->getTouchingBlock(Vec2(50, 400)), block("A1")) << "the shared edge belongs to the upper one";
    EXPECT_EQ(block("A1")->getTouchingBlock(Vec2(50, 380)), block("A2"));
    EXPECT_EQ(block("A1")->getTouchingBlock(Vec2(50, 300)), nullptr);
    EXPECT_EQ(block("A1")->getTouchingBlock(Vec2(110, 380)), nullptr);
}

TEST_F(ChainTest, NavigationFindsTheChainEndsAndTheTopMostHeadAboveAnInnerChain) {
    buildCanvas(false);
    // A first block of an inner chain: a child of a block without a previous block, as inside a repeat block.
    FixtureBlock* inner = FixtureBlock::create();
    FixtureBlock* innerNext = FixtureBlock::create();
    // The inner chain hangs under A2 as a child but is not its next block, so A2 remains the last
    // block of the outer chain.
    chain(block("A2"), Vec2(10, -30), {inner, innerNext});

    EXPECT_EQ(innerNext->getFirstBlockFromChain(), inner);
    // The first-block search stops at inner, which has no previous block; this one goes on through
    // the parent node and climbs the outer chain to its head.
    EXPECT_EQ(innerNext->getTopMostBlock(), block("A1"));
    EXPECT_EQ(block("A1")->getLastBlockFromChain(), block("A2"));
    EXPECT_EQ(block("A2")->getFirstBlockFromChain(), block("A1"));
    EXPECT_EQ(inner->getChainHeight(), 2 * FixtureBlock::kHeight);
}

TEST_F(ChainTest, RemovingAChainDestroysEveryBlockAndLeavesNoLinkToThem) {
    const int before = FixtureBlock::getLiveCount();
    // Hides the fixture's map of the same name; this test builds its own chain and does not call
    // buildCanvas().
    std::vector<ControlBlockNode*> blocks;
    for (int i = 0; i < 4; ++i)
        blocks.push_back(FixtureBlock::create());
    ControlBlockNode* head = chain(canvas, Vec2(0, 400), blocks);
    step(0.f);

    // Destroys blocks 1 to 3 within the call, so their pointers must not be used afterwards. Only
    // the head is left of the four.
    blocks[1]->removeBlock(false, Vec2::ZERO);
    EXPECT_EQ(FixtureBlock::getLiveCount(), before + 1) << "the rest of the chain goes with it";
    EXPECT_EQ(head->getNextBlock(), nullptr);
    EXPECT_EQ(head->getChildrenCount(), 0u);

    head->removeBlock(false, Vec2::ZERO);
    EXPECT_EQ(FixtureBlock::getLiveCount(), before);
    EXPECT_EQ(canvas->getChildrenCount(), 0u);
}

TEST_F(ChainTest, AnAnimatedRemovalShrinksTheChainTowardTheTargetFirst) {
    const int before = FixtureBlock::getLiveCount();
    ControlBlockNode* head = chain(canvas, Vec2(0, 400), {FixtureBlock::create(), FixtureBlock::create()});
    // Fetched before the removal, because that cuts the links at once while both blocks live on
    // until the animation ends.
    ControlBlockNode* second = head->getNextBlock();

    head->removeBlock(true, Vec2(200, 0));
    EXPECT_EQ(head->getNextBlock(), nullptr);
    EXPECT_EQ(second->getPreviousBlock(), nullptr);
    advance(0.1f);
    EXPECT_EQ(FixtureBlock::getLiveCount(), before + 2);
    EXPECT_LT(head->getScale(), 1.f);
    // After 0.2 s in total both blocks are destroyed, so head and second can no longer be used.
    advance(0.1f);
    EXPECT_EQ(FixtureBlock::getLiveCount(), before);
    EXPECT_EQ(canvas->getChildrenCount(), 0u);
}
