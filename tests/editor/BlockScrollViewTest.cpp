#include "editor/BlockScrollView.h"
#include "editor/CanvasScrollBars.h"
#include "editor/EditorConstants.h"
#include "engine/scene/NineSliceSprite.h"
#include "tests/editor/EditorFixtureLayer.h"
#include "tests/editor/EditorHarness.h"
#include "tests/editor/TestBlock.h"
#include "tests/support/PopupHostScene.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// On the phone frame the canvas is 320 x 417 at the screen's lower-left corner; its margin is 80.
class BlockScrollViewTest : public EditorHarness {
protected:
    engine::Size getFramePreset() const override { return kPhoneFrame; }

    // Also called by a test that needs a new editor for each zoom, so it sets both pointers again.
    void SetUp() override {
        EditorHarness::SetUp();
        editor = EditorFixtureLayer::create(kProjectTypeTobo);
        host()->addChild(editor);
        canvas = editor->blockScrollView;
        step(0.f);
    }

    // A chain of `count` test blocks, each linked below the one before and laid out.
    static ControlBlockNode* makeChain(int count) {
        ControlBlockNode* head = TestBlock::create();
        ControlBlockNode* last = head;
        for (int i = 1; i < count; ++i) {
            ControlBlockNode* next = TestBlock::create();
            // Linking to the last block keeps the chain in order: makeChain(3) gives head, second,
            // third from top to bottom.
            next->addToBlockTail(last, false);
            last = next;
        }
        return head;
    }
    // A chain as loaded: straight into the container at container point `at`.
    ControlBlockNode* loadChain(const Vec2& at, int count = 1) {
        ControlBlockNode* head = makeChain(count);
        head->setPosition(at);
        canvas->getContainer()->addChild(head);
        return head;
    }
    // A chain let go of at a world point, as the drag layer hands it over, then taken by the canvas.
    ControlBlockNode* dropChain(const Vec2& worldAt, int count = 1) {
        ControlBlockNode* head = makeChain(count);
        head->setPosition(worldAt);
        host()->addChild(head);
        canvas->addBlockNode(head);
        return head;
    }
    // World position of the block's own origin, which allows comparison before and after the
    // container moves or is scaled.
    static Vec2 onScreen(const ControlBlockNode* block) { return block->convertToWorldSpace(Vec2::ZERO); }
    static std::vector<ControlBlockNode*> blocksOf(ControlBlockNode* head) {
        std::vector<ControlBlockNode*> blocks;
        for (ControlBlockNode* b = head; b; b = b->getNextBlock())
            blocks.push_back(b);
        return blocks;
    }

    EditorFixtureLayer* editor = nullptr;
    BlockScrollView* canvas = nullptr;
};

TEST_F(BlockScrollViewTest, HeadNodesComeFrontToBackWithTiesInLoadOrder) {
    ControlBlockNode* a = loadChain(Vec2(40.f, 300.f), 2);
    ControlBlockNode* b = loadChain(Vec2(40.f, 200.f));
    ControlBlockNode* c = loadChain(Vec2(40.f, 100.f), 3);
    EXPECT_EQ(canvas->getHeadNodes(), (std::vector<ControlBlockNode*>{a, b, c}));

    // The next drop hands out distinct z-orders once things settle, front chain first, keeping that order.
    ControlBlockNode* d = dropChain(Vec2(200.f, 150.f));
    // The drop alone changes no z-order; that waits for the delayed adjustment.
    EXPECT_EQ(a->getLocalZOrder(), 0);
    advance(0.25f);
    EXPECT_EQ(canvas->getHeadNodes(), (std::vector<ControlBlockNode*>{a, b, c, d}));
    std::vector<int> zs;
    for (ControlBlockNode* head : canvas->getHeadNodes())
        for (ControlBlockNode* block : blocksOf(head))
            zs.push_back(block->getLocalZOrder());
    // The seven blocks are numbered downwards from front to back: a gets 4 and 3, b gets 2, c gets
    // 1, 0 and -1, and d gets -2. Within a chain the head lies above the blocks under it.
    EXPECT_EQ(zs, (std::vector<int>{4, 3, 2, 1, 0, -1, -2}));

    // Now 10 beats a's 4, so c moves to the front and the others keep their order among
    // themselves.
    c->setLocalZOrder(10);
    EXPECT_EQ(canvas->getHeadNodes(), (std::vector<ControlBlockNode*>{c, a, b, d}));
}

TEST_F(BlockScrollViewTest, CarriedChainPreviewsItsSnapAndJoinsTheChainItIsDroppedOn) {
    ControlBlockNode* target = loadChain(Vec2(50.f, 200.f));
    ControlBlockNode* carried = makeChain(2);
    host()->addChild(carried);
    // Its top edge over the target's bottom edge.
    carried->setPosition(60.f, 163.f);
    // Only previews: the target is highlighted while the carried chain still belongs to the host.
    // The top edge is at 163 + 40 = 203, close to the target's bottom edge at 200.
    canvas->examineBlockOnView(carried);
    EXPECT_TRUE(target->getIsInsertHighlight());
    // The top edge is now at 60, far below the target, so the highlight must go out again.
    carried->setPosition(60.f, 20.f);
    canvas->examineBlockOnView(carried);
    EXPECT_FALSE(target->getIsInsertHighlight());

    carried->setPosition(60.f, 163.f);
    canvas->addBlockNode(carried);
    // The link is made on the drop itself, and the joined chain no longer counts as a head of its
    // own.
    EXPECT_EQ(target->getNextBlock(), carried);
    EXPECT_EQ(canvas->getHeadNodes(), std::vector<ControlBlockNode*>{target});
    advance(0.3f);
    // Its position is now relative to the target: one block height of 40 straight down, so the 10
    // units it was off to the side are gone.
    EXPECT_EQ(carried->getPosition(), Vec2(0.f, -40.f));
}

TEST_F(BlockScrollViewTest, DropsInQuickSuccessionLeadToOneAdjustment) {
    ControlBlockNode* first = dropChain(Vec2(100.f, 300.f));
    advance(0.15f);
    dropChain(Vec2(100.f, 100.f));
    advance(0.15f);
    // 0.3 s after the first drop, but the second restarted the delay.
    EXPECT_EQ(first->getLocalZOrder(), 0);
    // This is 0.25 s after the second drop, so the restarted delay has run out.
    advance(0.1f);
    EXPECT_NE(first->getLocalZOrder(), 0);
}

TEST_F(BlockScrollViewTest, DropNearTheLeftEdgeGrowsTheContentLeftwardsWithoutMovingAnythingOnScreen) {
    for (float zoom : {1.f, 0.5f}) {
        SCOPED_TRACE(zoom);
        // Gives each zoom an untouched editor, since the pass before has changed the content size
        // and the zoom.
        SetUp();
        canvas->setZoomScale(zoom);
        advance(0.1f);
        ControlBlockNode* stays = loadChain(Vec2(100.f, 50.f));
        const Size before = canvas->getContentSize();
        // 10 units from the content's left edge.
        const Vec2 at = canvas->getContainer()->convertToWorldSpace(Vec2(10.f, 180.f));
        ControlBlockNode* dropped = dropChain(at);
        const Vec2 droppedOnScreen = onScreen(dropped);
        const Vec2 staysOnScreen = onScreen(stays);
        advance(0.25f);
        // The margin is 80 and the block has 10, so 70 is added on the left. Both chains move by
        // that much in the container: 10 becomes 80 and 100 becomes 170.
        EXPECT_FLOAT_EQ(canvas->getContentSize().width, before.width + 70.f);
        EXPECT_FLOAT_EQ(dropped->getPositionX(), 80.f);
        EXPECT_FLOAT_EQ(stays->getPositionX(), 170.f);
        // To hide that shift the container has to move left by 70 times the zoom: 70 on screen at
        // zoom 1, 35 at zoom 0.5.
        EXPECT_NEAR(onScreen(dropped).x, droppedOnScreen.x, 1e-3f);
        EXPECT_NEAR(onScreen(dropped).y, droppedOnScreen.y, 1e-3f);
        EXPECT_NEAR(onScreen(stays).x, staysOnScreen.x, 1e-3f);
        // Takes this pass's editor away so that it does not stay on the host beside the next one.
        editor->removeFromParent();
    }
}

TEST_F(BlockScrollViewTest, DropNearTheTopRightGrowsTheContentToKeepAMargin) {
    ControlBlockNode* chain = dropChain(Vec2(250.f, 330.f), 2);
    advance(0.25f);
    const Size content = canvas->getContentSize();
    // The chain spans x 250..350 and y 290..370 (its second block hangs below).
    EXPECT_FLOAT_EQ(content.width, 350.f + 80.f);
    EXPECT_FLOAT_EQ(content.height, 370.f + 80.f);
    // Growth at the top and right leaves the container's origin alone, so the positions do not
    // change, unlike growth on the left.
    EXPECT_EQ(chain->getPosition(), Vec2(250.f, 330.f));
    ControlBlockNode* high = dropChain(Vec2(100.f, 380.f));
    advance(0.25f);
    // The new block reaches y 380 + 40 = 420, above the 370 of the first chain, so the highest
    // block decides the height.
    EXPECT_FLOAT_EQ(canvas->getContentSize().height, 420.f + 80.f);
    EXPECT_EQ(high->getPosition(), Vec2(100.f, 380.f));
}

TEST_F(BlockScrollViewTest, LoadSpreadOverTwoThousandUnitsIsFittedAndCentred) {
    ControlBlockNode* left = loadChain(Vec2(0.f, 0.f));
    ControlBlockNode* right = loadChain(Vec2(1900.f, 0.f), 3);
    canvas->clipEmptySpace();
    const Size content = canvas->getContentSize();
    EXPECT_FLOAT_EQ(content.width, 2000.f + 80.f);
    EXPECT_FLOAT_EQ(content.height, 417.f);
    // Chains span 2000 x 120 (the three-block chain hangs down from its head at y 0).
    EXPECT_FLOAT_EQ(left->getPositionX(), 40.f);
    EXPECT_FLOAT_EQ(right->getPositionX(), 1940.f);
    // Centred to a whole unit: the margins below and above differ by the odd unit of 417 - 120 at most.
    const float bottom = right->getPositionY() - 80.f;
    const float top = right->getPositionY() + 40.f;
    EXPECT_EQ(bottom, std::floor(bottom));
    EXPECT_LE(std::abs(bottom - (content.height - top)), 1.f);

    // An empty canvas keeps its size.
    left->removeFromParent();
    right->removeFromParent();
    canvas->clipEmptySpace();
    EXPECT_EQ(canvas->getContentSize(), content);
}

TEST_F(BlockScrollViewTest, LongPressLiftsTheBlockWithTheBlocksBelowIt) {
    ControlBlockNode* head = loadChain(Vec2(50.f, 300.f), 4);
    std::vector<ControlBlockNode*> blocks = blocksOf(head);
    // The middle of the third block, so the press cannot be taken for one on a neighbour.
    const Vec2 third = blocks[2]->convertToWorldSpace(Vec2(50.f, 20.f));
    touchDown(third);
    advance(0.25f);
    EXPECT_TRUE(editor->reports.empty());
    // The press fires somewhere between 0.25 s and 0.35 s.
    advance(0.1f);
    ASSERT_EQ(editor->reports, std::vector<std::string>{"blockDidPick"});
    EXPECT_EQ(editor->lastBlock, blocks[2]);
    // The chain is cut above the pressed block: the first two stay together, and the third takes
    // the fourth along.
    EXPECT_EQ(blocks[1]->getNextBlock(), nullptr);
    EXPECT_EQ(blocks[2]->getPreviousBlock(), nullptr);
    EXPECT_EQ(blocks[2]->getNextBlock(), blocks[3]);
    touchUp(third);
    // The fired press is not also a tap.
    EXPECT_EQ(std::count(editor->reports.begin(), editor->reports.end(), "blockDidPress"), 0);
}

TEST_F(BlockScrollViewTest, TapReportsAPressWhileMovingOrASecondFingerCancelsIt) {
    // Larger than the view in both directions, so that a drag has room to scroll.
    canvas->setContentSize(Size(1000.f, 1000.f));
    ControlBlockNode* head = loadChain(Vec2(100.f, 200.f));
    const Vec2 point = head->convertToWorldSpace(Vec2(50.f, 20.f));

    tap(point);
    EXPECT_EQ(editor->reports, std::vector<std::string>{"blockDidPress"});
    EXPECT_EQ(editor->lastBlock, head);
    editor->reports.clear();

    const Vec2 offset = canvas->getContentOffset();
    touchDown(point);
    touchMove(point + Vec2(-40.f, 0.f));
    // Moving 40 units makes the touch a scroll. The pending long press has to be dropped at once,
    // or it would lift the block during the 0.4 s that follow.
    EXPECT_FALSE(canvas->isLongPressScheduled());
    advance(0.4f);
    touchUp(point + Vec2(-40.f, 0.f));
    EXPECT_TRUE(editor->reports.empty());
    EXPECT_NE(canvas->getContentOffset(), offset);

    // A second finger turns the press into a pinch, held between the zoom limits.
    touchDown(point);
    touchesDown({2}, {point + Vec2(60.f, 0.f)});
    EXPECT_EQ(canvas->getTouchedBlock(), nullptr);
    // The fingers go from 60 apart to 10 apart, which would shrink the zoom to a sixth, so it
    // stops at 0.5.
    touchesMove({1, 2}, {point + Vec2(25.f, 0.f), point + Vec2(35.f, 0.f)});
    EXPECT_FLOAT_EQ(canvas->getZoomScale(), 0.5f);
    // Now they are 400 apart, which would go far past full size, so the zoom stops at 1.
    touchesMove({1, 2}, {point + Vec2(-200.f, 0.f), point + Vec2(200.f, 0.f)});
    EXPECT_FLOAT_EQ(canvas->getZoomScale(), 1.0f);
    touchesUp({1, 2}, {point, point});
    advance(0.5f);
    // Neither a tap nor a long press may come out of the pinch after the fingers lift.
    EXPECT_TRUE(editor->reports.empty());
}

TEST_F(BlockScrollViewTest, ScrollBarsShowWhereTheViewIsAndFadeAfterTheLastScroll) {
    NineSliceSprite* vertical = editor->scrollBars.getVerticalBar();
    NineSliceSprite* horizontal = editor->scrollBars.getHorizontalBar();
    EXPECT_EQ(vertical->getOpacity(), 0);
    // Twice the 320 x 417 view each way. The vertical bar is then 208.5 - 40 = 168.5 long and the
    // horizontal one 160 - 40 = 120.
    canvas->setContentSize(Size(640.f, 834.f));
    // Half the content is seen each way: the bars are half their tracks, less the end margins.
    EXPECT_FLOAT_EQ(vertical->getPreferredSize().height, 417.f / 2 - 40.f);
    EXPECT_FLOAT_EQ(horizontal->getPreferredSize().width, 320.f / 2 - 40.f);

    // The lowest offset pulls the container furthest down and left.
    canvas->setContentOffset(canvas->minContainerOffset());
    EXPECT_EQ(vertical->getOpacity(), 255);
    EXPECT_EQ(horizontal->getOpacity(), 255);
    // Showing the top right corner: the bars end 20 before the ends of their tracks.
    EXPECT_FLOAT_EQ(vertical->getPositionY() + vertical->getPreferredSize().height / 2, 417.f - 20.f);
    EXPECT_FLOAT_EQ(horizontal->getPositionX() + horizontal->getPreferredSize().width / 2, 320.f - 20.f);
    canvas->setContentOffset(Vec2::ZERO);
    EXPECT_FLOAT_EQ(vertical->getPositionY() - vertical->getPreferredSize().height / 2, 20.f);
    EXPECT_FLOAT_EQ(horizontal->getPositionX() - horizontal->getPreferredSize().width / 2, 20.f);

    advance(0.45f);
    // Scrolling again restarts the wait. At 0.9 s after the first scroll the bars are still fully
    // shown, and they are gone 0.6 s after the second.
    canvas->setContentOffset(Vec2(-10.f, -10.f));
    advance(0.45f);
    EXPECT_EQ(vertical->getOpacity(), 255);
    advance(0.15f);
    EXPECT_EQ(vertical->getOpacity(), 0);
    EXPECT_EQ(horizontal->getOpacity(), 0);

    // A content far larger than the view still gets bars as long as their two caps.
    canvas->setContentSize(Size(100000.f, 100000.f));
    // The usual sum would give 417 x 417 / 100000 - 40, which is below zero, so the minimum length
    // has to take over.
    EXPECT_FLOAT_EQ(vertical->getPreferredSize().height, CanvasScrollBars::kMinimumLength);
    EXPECT_FLOAT_EQ(horizontal->getPreferredSize().width, CanvasScrollBars::kMinimumLength);
}

TEST_F(BlockScrollViewTest, ZoomingOutOnASmallProgramGrowsTheContentToFillTheView) {
    loadChain(Vec2(100.f, 200.f));
    canvas->setZoomScale(0.2f);
    // 0.2 is below the lower limit and is held at 0.5.
    EXPECT_FLOAT_EQ(canvas->getZoomScale(), 0.5f);
    // At half size the view shows 320 / 0.5 = 640 by 417 / 0.5 = 834 units, and a smaller content
    // would leave part of it empty.
    EXPECT_GE(canvas->getContentSize().width, 640.f);
    EXPECT_GE(canvas->getContentSize().height, 834.f);
    // The bar's length uses the content height as it looks on screen, so the zoom counts: a height
    // of 834 at 0.5 fills the view and gives 417 - 40 = 377.
    EXPECT_FLOAT_EQ(editor->scrollBars.getVerticalBar()->getPreferredSize().height,
                    417.f * 417.f / (0.5f * canvas->getContentSize().height) - 40.f);
    canvas->setZoomScale(3.f);
    EXPECT_FLOAT_EQ(canvas->getZoomScale(), 1.f);
}

} // namespace
