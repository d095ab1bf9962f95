/*
 * Checks the layer that carries a dragged chain under the finger: how the chain follows, when the
 * trash bar counts as hit, and what becomes of the chain on release or cancel. The first fixture
 * drives the layer alone: carry puts the finger down, hands a chain over and clears the recorder,
 * which then logs what the layer reports and may move a released chain into another node. The
 * second runs whole drags in an editor layer, from a long press on the canvas or palette to the
 * drop.
 */
#include "editor/TopmostTouchLayer.h"
#include "editor/BlockScrollView.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "editor/TopmostTouchLayerDelegate.h"
#include "engine/scene/LayerColor.h"
#include "tests/editor/EditorFixtureLayer.h"
#include "tests/editor/EditorHarness.h"
#include "tests/editor/TestBlock.h"
#include "tests/support/PopupHostScene.h"
#include "ui/UiConstants.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Logs the layer's callbacks in order. With takeInto set, the released chain is moved during the
// callback itself, so it has already left the layer when the call returns.
struct DragRecorder : TopmostTouchLayerDelegate {
    std::vector<std::string> calls;
    // Whether a release hands the chain back to `takeInto` (else it is left in the layer).
    Node* takeInto = nullptr;

    void touchLayerDidDragItem(TopmostTouchLayer*, ControlBlockNode*, Touch*) override { calls.push_back("drag"); }
    void touchLayerDidReleaseItem(TopmostTouchLayer*, ControlBlockNode* block, Touch*) override {
        calls.push_back("release");
        if (takeInto) block->moveBlockToNodeWithChain(takeInto);
    }
    void touchLayerDidDestoryItem(TopmostTouchLayer*, ControlBlockNode*) override { calls.push_back("destroy"); }
};

constexpr Color3B kHitColour(147, 112, 219);

// The phone frame: the layer is 320 x 480 and its trash bar, when shown, spans y 417..480.
class TopmostTouchLayerTest : public EditorHarness {
protected:
    engine::Size getFramePreset() const override { return kPhoneFrame; }

    void SetUp() override {
        EditorHarness::SetUp();
        layer = TopmostTouchLayer::create();
        layer->delegate = &recorder;
        host()->addChild(layer, kDragLayerZOrder);
        layer->setTouchEnabled(true);
        step(0.f);
    }

    // A two-block chain (100 x 80 together) handed over at `at`, with the finger already down at `finger`; the
    // finger's first event after the hand-over, where it stands, fixes the chain's distance to it.
    ControlBlockNode* carry(const Vec2& at, const Vec2& finger) {
        touchDown(finger);
        ControlBlockNode* head = TestBlock::create();
        TestBlock::create()->addToBlockTail(head, false);
        head->setPosition(at);
        host()->addChild(head);
        layer->insertDraggingNode(head);
        // The wait gives the trash bar time to slide in. The move without a change of place then
        // fixes the distance, and its report is cleared with the earlier ones, so a test sees its
        // own calls alone.
        advance(0.25f);
        touchMove(finger);
        recorder.calls.clear();
        return head;
    }

    TopmostTouchLayer* layer = nullptr;
    DragRecorder recorder;
};

TEST_F(TopmostTouchLayerTest, CarriedChainKeepsItsDistanceToTheFinger) {
    ControlBlockNode* chain = carry(Vec2(70.f, 200.f), Vec2(100.f, 210.f));
    EXPECT_EQ(chain->getParent(), layer);
    touchMove(Vec2(130.f, 150.f));
    // The chain stood at (70, 200) with the finger at (100, 210), a distance of (30, 10), so a
    // finger at (130, 150) puts it at (100, 140).
    EXPECT_EQ(chain->getPosition(), Vec2(100.f, 140.f));
    touchMove(Vec2(200.f, 100.f));
    EXPECT_EQ(chain->getPosition(), Vec2(170.f, 90.f));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"drag", "drag"}));
    // Until that first event the finger may wander: the distance is taken where it then is.
    touchUp(Vec2(200.f, 100.f));
    ControlBlockNode* next = TestBlock::create();
    next->setPosition(10.f, 10.f);
    host()->addChild(next);
    touchDown(Vec2(50.f, 60.f));
    layer->insertDraggingNode(next);
    // This move fixes the distance at (45, 50) and leaves the chain where it is; the next one, to
    // (65, 70), gives (20, 20).
    touchMove(Vec2(55.f, 60.f));
    EXPECT_EQ(next->getPosition(), Vec2(10.f, 10.f));
    touchMove(Vec2(65.f, 70.f));
    EXPECT_EQ(next->getPosition(), Vec2(20.f, 20.f));
}

TEST_F(TopmostTouchLayerTest, TrashBarSlidesInWhileCarryingAndCountsOnlyTheHeadsBody) {
    EXPECT_FLOAT_EQ(layer->getTrashBox()->getPositionY(), 480.f);
    ControlBlockNode* chain = carry(Vec2(100.f, 200.f), Vec2(150.f, 220.f));
    EXPECT_FLOAT_EQ(layer->getTrashBox()->getPositionY(), 417.f);
    struct Case {
        float headY;
        bool hit;
    };
    // The head's body spans headY..headY + 40; its next block hangs below it.
    for (const Case& c : {Case{380.f, true}, Case{376.f, false}, Case{420.f, true}, Case{340.f, false}}) {
        chain->setPosition(100.f, c.headY);
        // The bar starts at 417: a head at 380 reaches 420 and touches, one at 376 ends at 416 and
        // does not. At 340 the head ends at 380, far short of it.
        EXPECT_EQ(layer->isTouchingTrashBox(chain), c.hit) << c.headY;
    }
    // The scale the canvas gave the chain does not count.
    chain->setScale(0.5f);
    // At half scale the head would end at 400, short of the bar, so a hit shows that the full
    // height of 40 is used.
    chain->setPosition(100.f, 380.f);
    EXPECT_TRUE(layer->isTouchingTrashBox(chain));
}

TEST_F(TopmostTouchLayerTest, ReleaseOverTheBarDeletesTheChainWithAShrink) {
    ControlBlockNode* chain = carry(Vec2(100.f, 200.f), Vec2(150.f, 220.f));
    // Keeps the chain alive after the layer drops it, so that its scale and parent can still be
    // read; the release at the end gives this hold back.
    chain->retain();
    // The finger goes up by 200 and takes the head to y 400..440, across the bar's lower edge at
    // 417.
    touchMove(Vec2(150.f, 420.f));
    // Over the bar: no drag reports, and the bar lights up.
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(layer->getTrashBox()->getColor(), kHitColour);
    touchUp(Vec2(150.f, 420.f));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"destroy"});
    // The layer stops dragging the chain at once, though it stays a child until the shrink of 0.2
    // seconds is over.
    EXPECT_EQ(layer->getDraggingNode(), nullptr);
    EXPECT_EQ(layer->getTrashBox()->getColor(), Color3B::BLACK);
    advance(0.1f);
    EXPECT_LT(chain->getScale(), 1.f);
    EXPECT_EQ(chain->getParent(), layer);
    advance(0.1f);
    EXPECT_FLOAT_EQ(chain->getScale(), 0.2f);
    EXPECT_EQ(chain->getParent(), nullptr);
    EXPECT_FLOAT_EQ(layer->getTrashBox()->getPositionY(), 480.f);
    chain->release();
}

TEST_F(TopmostTouchLayerTest, ReleaseAwayFromTheBarHandsTheChainOverOrDeletesIt) {
    Node* canvas = Node::create();
    host()->addChild(canvas);
    recorder.takeInto = canvas;
    ControlBlockNode* taken = carry(Vec2(100.f, 200.f), Vec2(150.f, 220.f));
    // The head ends at y 210..250, below the bar.
    touchUp(Vec2(160.f, 230.f));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"release"});
    EXPECT_EQ(taken->getParent(), canvas);

    // Left in the layer by the owner, or with no owner at all: the chain is deleted at once.
    for (bool withDelegate : {true, false}) {
        // The first pass reports to an owner that leaves the chain where it is, the second has no
        // owner; both must end with the chain out of the layer.
        recorder.takeInto = nullptr;
        layer->delegate = withDelegate ? &recorder : nullptr;
        ControlBlockNode* left = carry(Vec2(100.f, 200.f), Vec2(150.f, 220.f));
        left->retain();
        touchUp(Vec2(150.f, 220.f));
        EXPECT_EQ(left->getParent(), nullptr);
        EXPECT_EQ(layer->getDraggingNode(), nullptr);
        left->release();
    }
}

TEST_F(TopmostTouchLayerTest, CancelledFingerOverTheBarReleasesInsteadOfDeleting) {
    ControlBlockNode* chain = carry(Vec2(100.f, 200.f), Vec2(150.f, 220.f));
    chain->retain();
    touchMove(Vec2(150.f, 420.f));
    touchCancel(Vec2(150.f, 420.f));
    // The finger is over the bar, yet a cancel counts as a release and not as a delete request.
    // The recorder does not take the chain over, which is why the test holds its own reference.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"release"});
    EXPECT_EQ(layer->getTrashBox()->getColor(), Color3B::BLACK);
    chain->release();
}

TEST_F(TopmostTouchLayerTest, FollowsOneFingerAtATimeEvenWhileIdle) {
    touchDown(Vec2(50.f, 50.f));
    Touch* first = layer->getTrackingTouch();
    ASSERT_NE(first, nullptr);
    // A second finger neither replaces the tracked one nor ends the tracking when it lifts.
    touchesDown({2}, {Vec2(200.f, 200.f)});
    EXPECT_EQ(layer->getTrackingTouch(), first);
    touchesUp({2}, {Vec2(200.f, 200.f)});
    EXPECT_EQ(layer->getTrackingTouch(), first);
    touchUp(Vec2(50.f, 50.f));
    EXPECT_EQ(layer->getTrackingTouch(), nullptr);
    layer->setTouchEnabled(false);
    EXPECT_FALSE(layer->isTouchedEnabled());
}

class DragAndDropTest : public EditorHarness {
protected:
    engine::Size getFramePreset() const override { return kPhoneFrame; }
};

TEST_F(DragAndDropTest, LongPressedCanvasBlockIsCarriedByTheSameFingerAndDroppedBack) {
    EditorFixtureLayer* editor = EditorFixtureLayer::create(kProjectTypeTobo);
    host()->addChild(editor);
    step(0.f);
    BlockScrollView* canvas = editor->blockScrollView;
    ControlBlockNode* head = TestBlock::create();
    head->setPosition(40.f, 300.f);
    canvas->getContainer()->addChild(head);
    ControlBlockNode* lifted = TestBlock::create();
    lifted->addToBlockTail(head, false);

    // The drag layer sees the finger first and does not keep it from the canvas.
    const Vec2 finger = lifted->convertToWorldSpace(Vec2(70.f, 20.f));
    touchDown(finger);
    EXPECT_NE(editor->dragLayer->getTrackingTouch(), nullptr);
    EXPECT_EQ(canvas->getTouchedBlock(), lifted);
    advance(0.35f);
    ASSERT_EQ(editor->dragLayer->getDraggingNode(), lifted);
    EXPECT_FALSE(canvas->isTouchEnabled());

    const Vec2 there(200.f, 120.f);
    // The move in place fixes the distance; without it the second move would do so and the block
    // would stay put.
    touchMove(finger);
    touchMove(there);
    EXPECT_EQ(lifted->convertToWorldSpace(Vec2(70.f, 20.f)), there);
    touchUp(there);
    EXPECT_EQ(lifted->getParent(), canvas->getContainer());
    // The lifted block left its chain, so the canvas now has it as a second head beside the first.
    EXPECT_EQ(canvas->getHeadNodes().size(), 2u);
    EXPECT_TRUE(canvas->isTouchEnabled());
    // Both moves are reported as drags, also the one that only fixes the distance.
    EXPECT_EQ(editor->reports, (std::vector<std::string>{"blockDidPick", "touchLayerDidDragItem",
                                                         "touchLayerDidDragItem", "touchLayerDidReleaseItem"}));
}

TEST_F(DragAndDropTest, PaletteEntryLongPressedOnATabletIsDroppedOnTheTrash) {
    useFrame(kTabletFrame);
    EditorFixtureLayer* editor = EditorFixtureLayer::create(kProjectTypeTobo);
    host()->addChild(editor);
    step(0.f);
    editor->controlListView->expandCellAtIndex(1);
    editor->controlListView->setCellEnableAtIndex(true, 1);
    editor->controlListView->expandCellAtIndex(1);
    editor->controlListView->rearrangeListPosition();
    advance(0.3f);
    ControlViewCellSection* wait = editor->controlListView->getCells().at(1)->getSections().at(0);
    const Vec2 finger = wait->convertToWorldSpace(Vec2(100.f, 20.f));
    touchDown(finger);
    advance(0.35f);
    ControlBlockNode* carried = editor->dragLayer->getDraggingNode();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->getControlType(), kControlTypeLogicWait);
    EXPECT_EQ(playedSounds().back(), kClickSound);
    // This point lies over the tablet's trash bar, so the chain is destroyed and does not reach
    // the canvas.
    touchMove(Vec2(400.f, 1000.f));
    touchUp(Vec2(400.f, 1000.f));
    EXPECT_EQ(editor->reports.back(), "touchLayerDidDestoryItem");
    EXPECT_TRUE(editor->blockScrollView->getHeadNodes().empty());
}

} // namespace
