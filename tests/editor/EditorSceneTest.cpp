/*
 * Drives the whole editor scene through touches, keys and notifications, then checks what is on
 * screen and what the store holds. A test opens an editor on a phone or tablet frame, acts on it,
 * and lets time pass with advance or step where an animation or a scene change needs it. Leaving
 * is seen through projectListsBuilt, and saving through the stored text. Several tests open a new
 * editor for each case in a loop, so their helpers look the editor up when they are called.
 */
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "editor/BlockScrollView.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "editor/HintsBoxView.h"
#include "editor/Main.h"
#include "editor/TopmostTouchLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "tests/editor/EditorSceneHarness.h"
#include "ui/BaseControlPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

// Two chains, so two head nodes: type 0 at y 300 followed by 2000 and 1000, and type 0 at y 80
// followed by 2004. The tests count on these two heads and on just one chain being three blocks
// long.
const std::string kSmallProgram =
    R"({"blocks":[{"type":0,"posX":60.0,"posY":300.0,"nextBlock":{"type":2000,"nextBlock":{"type":1000}}},)"
    R"({"type":0,"posX":60.0,"posY":80.0,"nextBlock":{"type":2004}}]})";

} // namespace

class EditorSceneTest : public EditorSceneHarness {
protected:
    // Without the counting factory, leaving would build the real project list; with it, a leave
    // shows up as projectListsBuilt going from 0 to 1.
    void SetUp() override {
        EditorSceneHarness::SetUp();
        countProjectListsBuilt();
    }

    // Null both when no child carries the popup tag and when the tagged child is not a
    // BaseControlPopup.
    BaseControlPopup* openPopup() const { return dynamic_cast<BaseControlPopup*>(editor()->getChildByTag(kPopupTag)); }
    // The chest light of the small program, below its start block.
    static ControlBlockNode* lightUnderStart(Main* main) {
        // Picks the second block of a chain that has a third: 0, 2000, 1000 matches and gives the
        // 2000 block, while 0, 2004 ends too early and is passed over. Call it before the chain is
        // lifted, since it starts from the heads on the canvas.
        for (ControlBlockNode* head : main->getBlockScrollView()->getHeadNodes())
            if (ControlBlockNode* next = head->getNextBlock(); next && next->getNextBlock()) return next;
        return nullptr;
    }
};

TEST_F(EditorSceneTest, ThePaletteSitsBesideTheCanvasOnATabletAndSlidesInOnAPhone) {
    struct Case {
        Size frame;
        bool tablet;
    };
    for (const Case& c : {Case{kPhoneFrame, false}, Case{kTabletFrame, true}}) {
        SCOPED_TRACE(c.tablet ? "tablet" : "phone");
        Main* main = openEditor(kProjectTypeTobo, "p", "T", "", c.frame);
        const float width = Director::getInstance()->getVisibleSize().width;
        EXPECT_EQ(main->getIsTablet(), c.tablet);
        EXPECT_EQ(main->getControlPanel()->isVisible(), c.tablet);
        EXPECT_EQ(main->getMenuButton()->isVisible(), !c.tablet);
        EXPECT_EQ(main->getCloseListButton() != nullptr, !c.tablet);
        EXPECT_EQ(main->getMenuButton()->getActionByTag(kMenuButtonPulseActionTag) != nullptr, !c.tablet);
        // The tablet's canvas starts where the panel ends, at 220, and loses that much width; the
        // phone's starts at 0 and has the whole width, because its palette slides over it.
        const float canvasX = c.tablet ? Main::kPanelWidth : 0.f;
        EXPECT_EQ(main->getTopBar()->getPositionX(), canvasX);
        EXPECT_EQ(main->getBlockScrollView()->getPositionX(), canvasX);
        EXPECT_EQ(main->getBlockScrollView()->getViewSize().width, width - canvasX);
        EXPECT_EQ(main->getPlayToggle()->getSelectedIndex(), 0u);
        EXPECT_TRUE(main->getPlaceholder()->isVisible());
    }
}

TEST_F(EditorSceneTest, OnAPhoneTheBackKeyClosesThePaletteThenLeavesAfterStoppingAndSaving) {
    Main* main = openEditor(kProjectTypeTobo, "p", "T", kSmallProgram);
    tapNode(main->getMenuButton());
    advance(0.3f);
    ASSERT_TRUE(main->getControlPanel()->isVisible());
    EXPECT_EQ(main->getControlPanel()->getPositionX(), 0.f);

    // The first back press is used up by the open palette, so the count of project lists must
    // still be 0; the second one, below, leaves.
    pressBack();
    advance(0.3f);
    EXPECT_FALSE(main->getControlPanel()->isVisible());
    EXPECT_EQ(projectListsBuilt, 0);

    main->popupDidSelectRobot(nullptr, robot("00:1A:7D:DA:71:01"));
    ASSERT_TRUE(BlockInterruptManager::sharedInstance()->startProgram(main->getBlockScrollView()->getHeadNodes()));
    // The title changes after opening, so finding it in the stored text proves that leaving saved
    // again and that the text is not left from the opening.
    main->setProjectTitle("Renamed");
    pressBack();
    EXPECT_EQ(projectListsBuilt, 1);
    EXPECT_FALSE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    EXPECT_NE(storedText("p").find("\"title\":\"Renamed\""), std::string::npos);
}

TEST_F(EditorSceneTest, OnATabletTheBackKeyNeverLeaves) {
    openEditor(kProjectTypeTobo, "p", "T", "", kTabletFrame);
    // Pressed twice, so that a first press spent on closing something could not hide a second one
    // that leaves.
    pressBack();
    pressBack();
    advance(0.5f);
    EXPECT_EQ(projectListsBuilt, 0);
}

TEST_F(EditorSceneTest, TheMenuKeyOpensSettingsOnceAndTheBackKeyClosesOnlyThePopup) {
    openEditor(kProjectTypeTobo, "p", "T", "", kTabletFrame);
    pressMenu();
    advance(0.5f);
    BaseControlPopup* settings = openPopup();
    ASSERT_NE(dynamic_cast<SettingsPopup*>(settings), nullptr);
    pressMenu();
    advance(0.5f);
    // The same pointer means the second press neither replaced the popup nor closed and reopened
    // it.
    EXPECT_EQ(openPopup(), settings);
    // Looking up by tag returns a single child, so a second popup stacked on the first would be
    // missed; counting the tagged children finds it.
    int popups = 0;
    for (Node* child : editor()->getChildren())
        popups += child->getTag() == kPopupTag ? 1 : 0;
    EXPECT_EQ(popups, 1);

    pressBack();
    advance(1.f);
    EXPECT_EQ(openPopup(), nullptr);
    EXPECT_EQ(projectListsBuilt, 0);
}

TEST_F(EditorSceneTest, ScrollBarsShowWhileTheCanvasScrollsAndFadeAfterwards) {
    Main* main = openEditor(kProjectTypeTobo, "p", "T", "", kTabletFrame);
    // Gives bars shown by the opening itself time to fade, so the opacity seen later comes from
    // the scroll below.
    advance(1.f);
    EXPECT_EQ(main->getVerticalScrollBar()->getOpacity(), 0);
    BlockScrollView* canvas = main->getBlockScrollView();
    // Content twice the size of the view leaves a full view of room to scroll each way, so the
    // offset of -100 is a real move.
    canvas->setContentSize(Size(canvas->getViewSize().width * 2, canvas->getViewSize().height * 2));
    canvas->setContentOffset(Vec2(-100.f, -100.f));
    EXPECT_EQ(main->getVerticalScrollBar()->getOpacity(), 255);
    EXPECT_EQ(main->getHorizontalScrollBar()->getOpacity(), 255);
    // The bars are still fully opaque 0.4 seconds after the scroll and gone by 0.7, so both the
    // wait and the fade must fit in that time.
    advance(0.4f);
    EXPECT_EQ(main->getHorizontalScrollBar()->getOpacity(), 255);
    advance(0.3f);
    EXPECT_EQ(main->getVerticalScrollBar()->getOpacity(), 0);
    EXPECT_EQ(main->getHorizontalScrollBar()->getOpacity(), 0);
}

TEST_F(EditorSceneTest, ZoomingOutGrowsTheContentToFillTheView) {
    Main* main = openEditor(kProjectTypeTobo, "p", "T", kSmallProgram, kTabletFrame);
    BlockScrollView* canvas = main->getBlockScrollView();
    // At half scale the content covers the view only if it is twice as large: a view 400 wide
    // needs content 800 wide, since 800 * 0.5 = 400.
    canvas->setZoomScale(0.5f);
    EXPECT_GE(canvas->getContentSize().width, canvas->getViewSize().width * 2);
    EXPECT_GE(canvas->getContentSize().height, canvas->getViewSize().height * 2);
}

TEST_F(EditorSceneTest, ALanguageChangeDuringARunStopsItAndReopensOnPlay) {
    Main* main = openEditor(kProjectTypeTobo, "p", "T", kSmallProgram);
    main->popupDidSelectRobot(nullptr, robot("00:1A:7D:DA:71:01"));
    tapNode(main->getPlayToggle());
    ASSERT_TRUE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    director()->getEventDispatcher()->dispatchCustomEvent(kChangeLanguageNotification);
    // Checked before a frame passes: the run has to stop within the notification itself, not when
    // the new scene takes over.
    EXPECT_FALSE(BlockInterruptManager::sharedInstance()->getIsPlayer());
    step();
    // The old pointer is only compared from here on, never followed, because the scene that owned
    // it has been replaced.
    Main* rebuilt = runningEditor();
    ASSERT_NE(rebuilt, main);
    EXPECT_EQ(rebuilt->getPlayToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(rebuilt->getProjectTitle(), "T");
    // Both chains come back although the program text was given only to the first editor, so the
    // rebuild carries the blocks over.
    EXPECT_EQ(rebuilt->getBlockScrollView()->getHeadNodes().size(), 2u);
}

// The editor's own rules for the hint box: each of these closes the box a tapped palette entry opened.
TEST_F(EditorSceneTest, EveryActionThatClosesTheHintBoxClosesIt) {
    // Finds an entry of the palette's first cell in the editor open at the time of the call; a
    // section kept from an earlier case would belong to a replaced scene.
    const auto entry = [this](int index) {
        return editor()->getControlListView()->getCells().at(0)->getSections().at(static_cast<std::size_t>(index));
    };
    struct Case {
        const char* action;
        Size frame;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a header tap", kTabletFrame,
         [&] {
             // The header lies along the top of the cell and y grows upwards, so the point is
             // measured down from the cell's height.
             ControlViewCell* logic = editor()->getControlListView()->getCells().at(1);
             tap(logic->convertToWorldSpace(Vec2(100.f, logic->getContentSize().height - 23.f)));
         }},
        {"the palette scrolling", kTabletFrame,
         [&] {
             ControlListView* list = editor()->getControlListView();
             list->setContentOffset(list->getContentOffset() + Vec2(0.f, 5.f));
         }},
        {"the canvas scrolling", kTabletFrame,
         [&] {
             BlockScrollView* canvas = editor()->getBlockScrollView();
             canvas->setContentOffset(canvas->getContentOffset() + Vec2(-5.f, 0.f));
         }},
        {"a block lifted off the canvas", kTabletFrame,
         [&] {
             // The point is inside the block, and holding it for 0.35 seconds counts as a long
             // press. The check on the drag layer shows that a lift really took place, so the box
             // was not closed by a mere tap.
             ControlBlockNode* head = editor()->getBlockScrollView()->getHeadNodes().front();
             const Vec2 finger = head->getParent()->convertToWorldSpace(head->getPosition() + Vec2(20.f, 20.f));
             touchDown(finger);
             advance(0.35f);
             ASSERT_NE(editor()->getDragLayer()->getDraggingNode(), nullptr);
             touchUp(finger);
         }},
        {"an entry taken out", kTabletFrame,
         [&] {
             // Takes the second entry, while the open box belongs to the first, so the box must
             // close for a neighbour's drag too.
             const Vec2 finger = worldCenterOf(entry(1));
             touchDown(finger);
             advance(0.35f);
             ASSERT_NE(editor()->getDragLayer()->getDraggingNode(), nullptr);
             touchUp(finger);
         }},
        {"five seconds", kTabletFrame, [&] { advance(5.05f); }},
        {"the close button", kPhoneFrame, [&] { tapNode(editor()->getCloseListButton()); }},
        {"a tap beside the palette", kPhoneFrame, [&] { tap(Vec2(300.f, 200.f)); }},
        {"the back key", kPhoneFrame, [&] { pressBack(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Main* main = openEditor(kProjectTypeTobo, "p", "T", kSmallProgram, c.frame);
        // The phone's palette starts hidden and must slide in before its entries can be tapped;
        // the tablet's is already there.
        if (!main->getIsTablet()) {
            tapNode(main->getMenuButton());
            advance(0.3f);
        }
        ControlViewCell* events = main->getControlListView()->getCells().at(0);
        // Tapping the header of the first cell unfolds it, and the wait lets the entries reach
        // their places before one is tapped.
        tap(events->convertToWorldSpace(Vec2(100.f, events->getContentSize().height - 23.f)));
        advance(0.3f);
        tapNode(entry(0));
        ASSERT_NE(main->getHintsBoxView(), nullptr);
        // The box must still be up after four seconds. The long presses add 0.35, which makes 4.35
        // and stays below five, so a box that is gone after those was closed by the action and not
        // by its own time.
        advance(4.f);
        ASSERT_NE(main->getHintsBoxView(), nullptr);
        c.act();
        EXPECT_EQ(main->getHintsBoxView(), nullptr);
        // The getter could be cleared while the node stays on screen, so the children are searched
        // as well.
        for (Node* child : main->getChildren())
            EXPECT_EQ(dynamic_cast<HintsBoxView*>(child), nullptr) << "the box left the scene";
        advance(0.5f);
    }
}

// A finger lifts the chest light (and the wait below it) off the start block and still holds it when the editor is
// left: every way out lays the chain back on the canvas first, where letting go would put it, snapped under the start.
TEST_F(EditorSceneTest, WhateverLeavesTheEditorPutsTheCarriedChainBackFirst) {
    struct Case {
        const char* road;
        Size frame;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"back key", kPhoneFrame, [this] { pressBack(); }},
        {"home button, second finger", kTabletFrame, [this] { tap(worldCenterOf(editor()->getHomeButton()), 2); }},
        {"language change", kPhoneFrame,
         [this] { director()->getEventDispatcher()->dispatchCustomEvent(kChangeLanguageNotification); }},
        {"the process ends or goes to the background", kPhoneFrame, [] { Main::stopAndSaveShownEditor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        // The case's name doubles as the file name, so each way out writes a project of its own
        // and a stored text from an earlier case cannot satisfy the checks.
        Main* main = openEditor(kProjectTypeTobo, c.road, "T", kSmallProgram, c.frame);
        ControlBlockNode* light = lightUnderStart(main);
        const Vec2 finger = light->getParent()->convertToWorldSpace(light->getPosition() + Vec2(20.f, 10.f));
        touchDown(finger);
        advance(0.35f);
        ASSERT_EQ(main->getDragLayer()->getDraggingNode(), light);
        // A move this small keeps the chain within reach of the start block, so that being put
        // back joins it there again.
        touchMove(finger + Vec2(6.f, -4.f));
        step();

        // No frame passes between leaving and the checks, so the chain must be back and the save
        // done by the time the call returns.
        c.leave();
        EXPECT_EQ(main->getDragLayer()->getDraggingNode(), nullptr);
        rapidjson::Document stored;
        stored.Parse(storedText(c.road).c_str());
        // Stops here on an empty or broken text, since rapidjson's member access needs an object
        // that has the member.
        ASSERT_TRUE(stored.IsObject() && stored["blocks"].IsArray());
        // A chain saved where it hung, without being joined again, would be a third head.
        ASSERT_EQ(stored["blocks"].Size(), 2u) << "the light went back under its start block";
        int chains = 0;
        for (const rapidjson::Value& head : stored["blocks"].GetArray()) {
            // Passes over the other chain, whose second block is 2004. HasMember comes first
            // because reading a missing member is an error in rapidjson.
            if (!head.HasMember("nextBlock") || head["nextBlock"]["type"].GetInt() != 2000) continue;
            ++chains;
            ASSERT_TRUE(head["nextBlock"].HasMember("nextBlock"));
            // The 1000 block under the light shows that the whole carried chain came back, not
            // just the block that was held.
            EXPECT_EQ(head["nextBlock"]["nextBlock"]["type"].GetInt(), 1000);
        }
        EXPECT_EQ(chains, 1);
        // The finger lifts only after the editor was left, and the next case can then begin with
        // no touch down.
        touchUp(finger);
        advance(0.5f);
    }
}

// Any other road that takes the editor's scene off screen also leaves the chain on the canvas, not in the finger.
TEST_F(EditorSceneTest, AReplacedEditorSceneLeavesNoChainInTheFinger) {
    Main* main = openEditor(kProjectTypeTobo, "p", "T", kSmallProgram, kTabletFrame);
    // Replacing the scene drops its reference to the editor, so the test holds one of its own to
    // be able to read the drag layer and the blocks afterwards.
    main->retain();
    ControlBlockNode* light = lightUnderStart(main);
    // Read before the lift, while the two blocks are still joined, to compare with the link after
    // the scene is gone.
    ControlBlockNode* start = light->getPreviousBlock();
    touchDown(light->getParent()->convertToWorldSpace(light->getPosition() + Vec2(20.f, 10.f)));
    advance(0.35f);
    ASSERT_EQ(main->getDragLayer()->getDraggingNode(), light);
    director()->replaceScene(Scene::create());
    // The swap happens as the frame runs, and with it the old scene leaves the screen.
    step();
    EXPECT_EQ(main->getDragLayer()->getDraggingNode(), nullptr);
    EXPECT_EQ(light->getPreviousBlock(), start);
    main->release();
}

// Frames for a person to look at: both layouts and both editions with a small program, and the phone's palette.
TEST_F(EditorSceneTest, Frames) {
    struct Case {
        const char* name;
        int projectType;
        Size frame;
    };
    for (const Case& c : {Case{"editor-tobo-phone", kProjectTypeTobo, kPhoneFrame},
                          Case{"editor-tobo-tablet", kProjectTypeTobo, kTabletFrame},
                          Case{"editor-bimlet-phone", kProjectTypeBimlet, kPhoneFrame},
                          Case{"editor-bimlet-tablet", kProjectTypeBimlet, kTabletFrame}}) {
        Main* main = openEditor(c.projectType, c.name, "My program", kSmallProgram, c.frame);
        advance(1.f);
        keepFrame(c.name);
        // On a tablet the palette is already in the first picture; the phone gets a second one
        // with it slid in.
        if (main->getIsTablet()) continue;
        tapNode(main->getMenuButton());
        advance(0.3f);
        keepFrame(std::string(c.name) + "-palette");
    }
    // No program text and a file name not used before give an empty canvas, where the placeholder
    // has to show.
    Main* empty = openEditor(kProjectTypeTobo, "empty", "New", "", kPhoneFrame);
    EXPECT_TRUE(empty->getPlaceholder()->isVisible());
    advance(1.f);
    keepFrame("editor-tobo-phone-empty");
}
