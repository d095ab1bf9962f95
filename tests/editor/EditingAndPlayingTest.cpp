/*
 * Drives the whole editor scene by touch, from palette to canvas, trash and play button, and
 * checks the chains, the toggle, the popups and the simulated robot's calls. Drags share one path:
 * a finger held for 0.35 s puts a chain on the drag layer, then carryTo moves it and lets go. A
 * run needs an event chain and a robot chosen through popupDidSelectRobot before the play toggle
 * is tapped. Waits are written out as engine time, so each must outlast the press, animation or
 * program step it covers.
 */
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/EventStartBlock.h"
#include "blocks/LogicWaitBlock.h"
#include "editor/BlockScrollView.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "editor/Main.h"
#include "editor/TopmostTouchLayer.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "robot/SimulatedRobotHelper.h"
#include "robot/ToboRobot.h"
#include "tests/editor/EditorSceneHarness.h"
#include "ui/BaseControlPopup.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/NoToboConnectedPopup.h"
#include "ui/SelectRobotPopup.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";
// Start, chest light, a 1 s wait, chest light.
const std::string kLightProgram = R"({"blocks":[{"type":0,"posX":200.0,"posY":500.0,"nextBlock":{"type":2000,)"
                                  R"("nextBlock":{"type":1000,"nextBlock":{"type":2000}}}}]})";

// The same with step times as a person sets them: start 1 s, lights 0.4 s, the wait 1 s.
const std::string kTimedLightProgram =
    R"({"blocks":[{"type":0,"actionDuration":1.0,"posX":200.0,"posY":500.0,"nextBlock":{"type":2000,)"
    R"("actionDuration":0.4,"nextBlock":{"type":1000,"actionDuration":1.0,"nextBlock":{"type":2000,)"
    R"("actionDuration":0.4}}}},{"type":1000}]})";

} // namespace

// The editor as a person uses it on a tablet, where the palette is always beside the canvas.
class EditingAndPlayingTest : public EditorSceneHarness {
protected:
    Main* open(const std::string& text = "") { return openEditor(kProjectTypeTobo, "p", "Test", text, kTabletFrame); }

    BlockScrollView* canvas() const { return editor()->getBlockScrollView(); }
    // Returns a copy of the list as it is now. A drop can add, join or delete chains, so read it
    // again after each one.
    std::vector<ControlBlockNode*> heads() const { return canvas()->getHeadNodes(); }
    // Null when no popup is open, and also when the node with that tag is of another type. Tests
    // cast the result further to tell which popup it is.
    BaseControlPopup* openPopup() const { return dynamic_cast<BaseControlPopup*>(editor()->getChildByTag(kPopupTag)); }
    // The engine time of the press.
    double tapPlay() {
        // The button is a toggle, so a second call stops the run.
        tapNode(editor()->getPlayToggle());
        // Read before the extra frame, so that the frame's own time counts as part of the run when
        // call times are compared with it.
        const double pressed = director()->getTotalTime();
        step();
        return pressed;
    }

    // Unlike a person's first look at an empty canvas might suggest, only category 0 can be opened
    // then: this does not enable anything, and the others need an event chain on the canvas.
    void openCategory(int index) {
        ControlViewCell* cell = editor()->getControlListView()->getCells().at(index);
        const Size size = cell->getContentSize();
        tap(cell->convertToWorldSpace(Vec2(size.width / 2, size.height - cell->getHeaderHeight() / 2.f)));
        advance(0.3f);
    }

    // Long-presses the palette entry, carries the new block so that its head meets `target` (world), lets go.
    void dragEntryTo(int category, int entry, const Vec2& target) {
        // The category must already be open, or the entry has no place on screen to press.
        ControlViewCellSection* section =
            editor()->getControlListView()->getCells().at(category)->getSections().at(entry);
        const Vec2 finger = worldCenterOf(section);
        touchDown(finger);
        // Slightly longer than the 0.3 s after which the palette hands out an entry.
        advance(0.35f);
        ControlBlockNode* carried = editor()->getDragLayer()->getDraggingNode();
        // A failed ASSERT leaves only this helper and the calling test goes on, so callers check
        // the canvas themselves afterwards.
        ASSERT_NE(carried, nullptr) << "the long press hands a block to the drag layer";
        const Vec2 head = editor()->getDragLayer()->convertToWorldSpace(carried->getHeadAttachPoint());
        // The finger holds the block somewhere other than at its head, so it travels by the head's
        // remaining distance. With the head at (300, 400) and the target at (250, 600) the finger
        // moves by (-50, 200) from wherever it is.
        carryTo(finger, finger + (target - head));
    }

    // The drag layer takes the finger's distance to the chain at the first event after the hand-over.
    void carryTo(const Vec2& from, const Vec2& to) {
        touchMove(from);
        step();
        // One jump: a finger that passes near the canvas's edges would scroll it under the chain.
        touchMove(to);
        step();
        touchUp(to);
        // Lets the drop run its course before the caller looks at the canvas.
        advance(0.5f);
    }

    // Searches everything played since the last clearSounds, so clear just before the action whose
    // sound is meant.
    bool played(const char* sound) const {
        const std::vector<std::string> sounds = playedSounds();
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
};

TEST_F(EditingAndPlayingTest, ABlockFromThePaletteLandsOnTheCanvasAndTheNextSnapsBelowIt) {
    open();
    EXPECT_FALSE(editor()->getControlListView()->getCells().at(1)->getIsEnabled());
    openCategory(0);
    const Vec2 canvasSpot = canvas()->convertToWorldSpace(Vec2(250.f, 600.f));
    clearSounds();
    dragEntryTo(0, 0, canvasSpot);
    ASSERT_EQ(heads().size(), 1u);
    auto* start = dynamic_cast<EventStartBlock*>(heads()[0]);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(played(kReleaseSound));
    EXPECT_FALSE(editor()->getPlaceholder()->isVisible());
    // One event block on the canvas is enough to enable the other three categories.
    for (int i : {1, 2, 3})
        EXPECT_TRUE(editor()->getControlListView()->getCells().at(i)->getIsEnabled()) << i;

    openCategory(1);
    // Attach points are given in the coordinates of the block's parent, so the parent does the
    // conversion.
    const Vec2 tail = start->getParent()->convertToWorldSpace(start->getTailAttachPoint());
    // Let go with its top overlapping the start block's lower edge, as a finger does.
    dragEntryTo(1, 0, tail + Vec2(5.f, 10.f));
    // A block that has joined a chain is no longer a head. Two heads here would mean that the wait
    // landed beside the start block.
    ASSERT_EQ(heads().size(), 1u) << "the wait joined the chain";
    EXPECT_NE(dynamic_cast<LogicWaitBlock*>(start->getNextBlock()), nullptr);
}

TEST_F(EditingAndPlayingTest, AChainDroppedOnTheTrashIsDeletedAndTheCanvasInvitesABlockAgain) {
    open(R"({"blocks":[{"type":0,"posX":200.0,"posY":400.0,"nextBlock":{"type":1000}}]})");
    ASSERT_EQ(heads().size(), 1u);
    ControlBlockNode* start = heads()[0];
    // A block's position is also in its parent's coordinates, and the small offset puts the finger
    // inside the block instead of on its corner.
    const Vec2 finger = start->getParent()->convertToWorldSpace(start->getPosition() + Vec2(20.f, 20.f));
    touchDown(finger);
    advance(0.35f);
    ASSERT_EQ(editor()->getDragLayer()->getDraggingNode(), start) << "the lifted chain is carried";
    clearSounds();
    const float top = Director::getInstance()->getVisibleSize().height;
    // The trash is reached at the top of the screen, here 20 below the edge.
    carryTo(finger, Vec2(finger.x, top - 20.f));
    EXPECT_TRUE(heads().empty());
    // No heads could still mean that the attached wait was left behind. An empty container shows
    // that the whole chain is gone.
    EXPECT_EQ(canvas()->getContainer()->getChildrenCount(), 0u);
    EXPECT_TRUE(editor()->getPlaceholder()->isVisible());
    EXPECT_TRUE(played(kDeleteSound));
    EXPECT_FALSE(editor()->getControlListView()->getCells().at(1)->getIsEnabled()) << "no event chain is left";
}

TEST_F(EditingAndPlayingTest, AChainLetGoOverThePaletteIsDeleted) {
    open(R"({"blocks":[{"type":0,"posX":200.0,"posY":400.0}]})");
    ControlBlockNode* start = heads()[0];
    const Vec2 finger = start->getParent()->convertToWorldSpace(start->getPosition() + Vec2(20.f, 20.f));
    touchDown(finger);
    advance(0.35f);
    clearSounds();
    // This point lies over the palette, to the left of the canvas.
    carryTo(finger, Vec2(100.f, 300.f));
    EXPECT_TRUE(heads().empty());
    EXPECT_TRUE(played(kDeleteSound));
}

// A chain carried within a tenth of the view width of an edge of the canvas scrolls it 10 that way at each move.
TEST_F(EditingAndPlayingTest, CarryingAChainNearAnEdgeScrollsTheCanvasTowardsIt) {
    // The offset moves against the edge: at the left edge the content shifts right by 10, which
    // brings what lies further left into sight. The shares put the finger well inside the edge
    // band: in a view 800 wide the band is 80, and 0.99 of the width is 8 from the right edge.
    struct Case {
        const char* edge;
        Vec2 share; // where the finger goes, as a share of the view
        Vec2 step;
    };
    const Case cases[] = {{"left", Vec2(0.01f, 0.5f), Vec2(10.f, 0.f)},
                          {"right", Vec2(0.99f, 0.5f), Vec2(-10.f, 0.f)},
                          {"bottom", Vec2(0.5f, 0.01f), Vec2(0.f, 10.f)},
                          {"top", Vec2(0.5f, 0.95f), Vec2(0.f, -10.f)},
                          {"middle", Vec2(0.5f, 0.5f), Vec2::ZERO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // Opened anew each time, so the scrolling and the drop of one case do not carry over into
        // the next.
        open(kLightProgram);
        const Size view = canvas()->getViewSize();
        // Room to scroll every way, with the chain in sight.
        canvas()->setContentSize(Size(3.f * view.width, 3.f * view.height));
        // With content three views wide and high, this shows the middle third and leaves a full
        // view to scroll on each side. The start block below then appears 150 from the view's left
        // edge and 400 above its bottom.
        canvas()->setContentOffset(Vec2(-view.width, -view.height));
        heads()[0]->setPosition(Vec2(view.width + 150.f, view.height + 400.f));
        ControlBlockNode* light = heads()[0]->getNextBlock();
        const Vec2 finger = light->getParent()->convertToWorldSpace(light->getPosition() + Vec2(20.f, 10.f));
        touchDown(finger);
        advance(0.35f);
        ASSERT_EQ(editor()->getDragLayer()->getDraggingNode(), light);
        // A move on the spot lets the drag layer take its distance to the chain. It must come
        // before the offset is read, so that only the jump is measured.
        touchMove(finger);
        step();
        const Vec2 before = canvas()->getContentOffset();
        const Vec2 target = canvas()->getPosition() + Vec2(c.share.x * view.width, c.share.y * view.height);
        touchMove(target);
        // The finger rests after its single move. The offset must have changed by one step of 10
        // and no more, since time alone does not scroll.
        advance(0.3f);
        const Vec2 moved = canvas()->getContentOffset() - before;
        EXPECT_NEAR(moved.x, c.step.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.step.y, 1e-3f);
        touchUp(target);
        advance(0.5f);
    }
}

// Taking a block out of the palette leaves a run going; letting it go on the canvas stops it.
TEST_F(EditingAndPlayingTest, ADropOnTheCanvasStopsTheRun) {
    open(kLightProgram);
    // The robot is chosen first, because play without one turns itself back and no run would
    // start.
    editor()->popupDidSelectRobot(nullptr, robot(kRobot));
    tapPlay();
    ASSERT_TRUE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    openCategory(1);
    ControlViewCellSection* wait = editor()->getControlListView()->getCells().at(1)->getSections().at(0);
    const Vec2 finger = worldCenterOf(wait);
    // Pressed by hand instead of with dragEntryTo, so that the run can be checked between the
    // hand-over and the drop.
    touchDown(finger);
    advance(0.35f);
    ASSERT_NE(editor()->getDragLayer()->getDraggingNode(), nullptr);
    EXPECT_TRUE(BlockInterruptManager::sharedInstance()->getIsPlayer()) << "taking a block out changes nothing yet";
    EXPECT_EQ(editor()->getPlayToggle()->getSelectedIndex(), 1u);
    carryTo(finger, canvas()->convertToWorldSpace(Vec2(400.f, 150.f)));
    EXPECT_FALSE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    EXPECT_EQ(editor()->getPlayToggle()->getSelectedIndex(), 0u);
    // The wait was let go away from the light chain, so it stays a head of its own beside the
    // start block.
    EXPECT_EQ(heads().size(), 2u);
}

TEST_F(EditingAndPlayingTest, PlayWithoutARobotTurnsBackAndOffersToConnectOne) {
    open(kLightProgram);
    // The toggle flips on the tap and must be back by the end of the frame that follows.
    tapPlay();
    EXPECT_EQ(editor()->getPlayToggle()->getSelectedIndex(), 0u);
    auto* notice = dynamic_cast<NoToboConnectedPopup*>(openPopup());
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(BlockInterruptManager::sharedInstance()->getIsPlayer());

    // This setting belongs to the helper class, not to the editor, so the second half of the test
    // switches it on again.
    SimulatedRobotHelper::setPermissionGranted(false);
    editor()->popupDidPressConnect(notice);
    step();
    EXPECT_NE(dynamic_cast<DetailSettingsPopup*>(openPopup()), nullptr) << "a missing permission is asked for";

    SimulatedRobotHelper::setPermissionGranted(true);
    editor()->popupDidPressConnect(notice);
    step();
    EXPECT_NE(dynamic_cast<SelectRobotPopup*>(openPopup()), nullptr);
}

TEST_F(EditingAndPlayingTest, TheChosenRobotGoesToEveryEventChainAlsoOneThatHadAnother) {
    open(R"({"blocks":[{"type":0,"posX":200.0,"posY":500.0},{"type":0,"posX":200.0,"posY":100.0},{"type":1000}]})");
    auto* event = dynamic_cast<EventStartBlock*>(heads()[1]);
    ASSERT_NE(event, nullptr);
    // Gives the second chain a different robot beforehand: the choice below must replace it, not
    // just fill chains that have none.
    event->setSelectedTobo(robot("00:1A:7D:DA:71:09"));
    editor()->popupDidSelectRobot(nullptr, robot(kRobot));
    // The lone wait is a head too but not an event, so the cast skips it and two of the three
    // heads count.
    int withRobot = 0;
    for (ControlBlockNode* head : heads())
        if (auto* eventHead = dynamic_cast<EventStartBlock*>(head))
            withRobot += (eventHead->getSelectedTobo() && eventHead->getSelectedTobo()->identifier == kRobot) ? 1 : 0;
    EXPECT_EQ(withRobot, 2);
}

TEST_F(EditingAndPlayingTest, PlayRunsTheChainOnTheRobotUntilStop) {
    open(kTimedLightProgram);
    editor()->popupDidSelectRobot(nullptr, robot(kRobot));
    // Drops calls made while the robot was being chosen, leaving only those of the run.
    SimulatedRobotHelper::clearCallLog();
    const double played = tapPlay();
    EXPECT_EQ(editor()->getPlayToggle()->getSelectedIndex(), 1u);
    // Far enough for the second light at 4.2 s but short of the chain's end at 5.2 s, so Stop
    // meets a run still in progress.
    advance(4.5f);
    std::vector<double> lights;
    for (const RobotHelperCall& call : robotCalls("toboSetChestRGBLedWithColor")) {
        EXPECT_EQ(call.arguments.at(0), kRobot);
        lights.push_back(call.time - played);
    }
    // Start 1.0 s + 0.6 s; light 0.4 s + 0.6 s; wait 1.0 s + 0.6 s.
    ASSERT_EQ(lights.size(), 2u);
    // The first light comes when the start step is over, at 1.0 + 0.6 = 1.6 s. The second waits
    // for the first light's 1.0 s and the wait's 1.6 s as well: 1.6 + 1.0 + 1.6 = 4.2 s.
    EXPECT_NEAR(lights[0], 1.6, 1e-3);
    EXPECT_NEAR(lights[1], 4.2, 1e-3);

    tapPlay();
    EXPECT_EQ(editor()->getPlayToggle()->getSelectedIndex(), 0u);
    EXPECT_FALSE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    // Cleared after Stop, so the two lights already recorded do not count against it.
    SimulatedRobotHelper::clearCallLog();
    advance(3.f);
    EXPECT_TRUE(robotCalls("toboSetChestRGBLedWithColor").empty()) << "nothing runs after Stop";
}

TEST_F(EditingAndPlayingTest, LiftingABlockDuringARunStopsIt) {
    open(kLightProgram);
    editor()->popupDidSelectRobot(nullptr, robot(kRobot));
    tapPlay();
    ASSERT_TRUE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    ControlBlockNode* light = heads()[0]->getNextBlock();
    const Vec2 finger = light->getParent()->convertToWorldSpace(light->getPosition() + Vec2(20.f, 10.f));
    touchDown(finger);
    advance(0.35f);
    EXPECT_EQ(editor()->getDragLayer()->getDraggingNode(), light);
    // Lifting a placed block takes it out of the running chain, so the run must already be over
    // while the finger is still down. A block taken from the palette stops it only when dropped.
    EXPECT_EQ(editor()->getPlayToggle()->getSelectedIndex(), 0u);
    EXPECT_FALSE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    touchUp(finger);
}
