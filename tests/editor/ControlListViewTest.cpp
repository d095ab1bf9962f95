/*
 * Drives the palette list with simulated touches and time, and checks what it reports, which
 * sounds it plays and where its categories end up. The fixture builds a list for an edition and
 * attaches a recorder as its delegate; tests work out world points from the cells, touch them,
 * advance the clock and read the recorder. Categories are enabled and opened before their entries
 * are touched. Coordinates run upwards, so the first category has the largest y and a cell's
 * position is its lower edge.
 */
#include "editor/ControlListView.h"
#include "blocks/BlockTable.h"
#include "editor/ControlListViewDelegate.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "editor/PaletteContents.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Director.h"
#include "tests/editor/EditorHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <array>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Keeps the callbacks in the order they arrive, along with the last cell and section handed over.
// The fixture shares one recorder between rebuilt lists, so old calls stay until a test clears
// them.
struct PaletteRecorder : ControlListViewDelegate {
    std::vector<std::string> calls;
    ControlViewCell* lastCell = nullptr;
    ControlViewCellSection* lastSection = nullptr;
    // What the list's touch handling was while the drag-out was reported.
    bool touchEnabledAtDragout = true;

    void scrollViewDidScroll(ScrollView*) override { calls.push_back("scroll"); }
    void cellDidTouched(ControlListView*, ControlViewCell* cell) override {
        calls.push_back("cell");
        lastCell = cell;
    }
    void cellSectionDidDragout(ControlListView* list, ControlViewCellSection* section) override {
        calls.push_back("dragout");
        lastSection = section;
        // Has to be read inside the callback: the list is expected to have touch on again by the
        // time the test can look. The field starts as true, so a drag-out that was never reported
        // cannot pass for one with touch off.
        touchEnabledAtDragout = list->isTouchEnabled();
    }
    void cellSectionDidTouched(ControlListView*, ControlViewCellSection* section) override {
        calls.push_back("section");
        lastSection = section;
    }
    // Leaves out scrolls, so that tests of taps and presses do not depend on how often the list
    // moved.
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (call != "scroll") out.push_back(call);
        return out;
    }
};

// Kept in ascending order, because the expected entries are gathered in this order and compared as
// lists.
constexpr std::array<int, 18> kAllKinds{0,    1,    2,    3,    4,    1000, 1001, 2000, 2001,
                                        2002, 2003, 2004, 2005, 3000, 3001, 3002, 3003, 3004};

class ControlListViewTest : public EditorHarness {
protected:
    void SetUp() override {
        EditorHarness::SetUp();
        build(kProjectTypeTobo);
    }

    // The palette as the editor lays it out: 220 wide, below a 63-high header, at the screen's lower-left corner.
    void build(int projectType) {
        // SetUp has already built a list, so a test that builds another must have the old one
        // taken off first, or two palettes would lie on the same spot.
        if (list) list->removeFromParent();
        Size visible = Director::getInstance()->getVisibleSize();
        list = ControlListView::create(Size(220.f, visible.height - 63.f));
        list->delegate = &recorder;
        PaletteContents::constructListView(list, projectType);
        host()->addChild(list);
        step(0.f);
        // Clears sounds but not the recorder; a test that rebuilds the palette in a loop clears
        // the recorded calls itself.
        clearSounds();
    }

    ControlViewCell* cell(int index) const { return list->getCells().at(static_cast<std::size_t>(index)); }
    // The header is the top strip of the cell, also when it is open: with a header of 46, a closed
    // cell is hit at y 23 and one 246 high at 223. Cells slide, so the point has to be worked out
    // anew for each touch.
    Vec2 headerPoint(int index) const {
        ControlViewCell* c = cell(index);
        const Size& size = c->getContentSize();
        return worldPoint(c, Vec2(size.width / 2, size.height - c->getHeaderHeight() / 2.f));
    }
    // Only meaningful while the category is open, since the entries of a closed one have no parent
    // to place them.
    Vec2 entryPoint(int category, int entry) const {
        ControlViewCellSection* s = cell(category)->getSections().at(static_cast<std::size_t>(entry));
        return worldPoint(s, Vec2(s->getContentSize().width / 2, s->getContentSize().height / 2));
    }
    // Enables first, as a disabled category stays closed when tapped. The 0.3 s outlast the 0.2 s
    // slide, so positions are final on return, and the opening tap's own report and sound are
    // dropped. The tap toggles: used on an open category this would close it.
    void openCategory(int index) {
        list->setCellEnableAtIndex(true, index);
        tap(headerPoint(index));
        advance(0.3f);
        recorder.calls.clear();
        clearSounds();
    }

    ControlListView* list = nullptr;
    PaletteRecorder recorder;
};

TEST_F(ControlListViewTest, CategoriesListTheBlockTableKindsOfEachEdition) {
    for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
        SCOPED_TRACE(projectType);
        std::vector<PaletteContents::Category> categories = PaletteContents::getCategories(projectType);
        ASSERT_EQ(categories.size(), 4u);
        for (int index = 0; index < 4; ++index) {
            std::vector<ControlType> expected;
            // Selects by thousands, so 1001 belongs to category 1 and 2003 to category 2, provided
            // the edition's block table has the kind.
            for (int kind : kAllKinds)
                // The licensed palette leaves out the weight event, which its block table still makes.
                if (kind / 1000 == index && BlockTable::isInTable(projectType, kind) &&
                    !(projectType == kProjectTypeBimlet && kind == kControlTypeEventWeight))
                    expected.push_back(static_cast<ControlType>(kind));
            EXPECT_EQ(categories[static_cast<std::size_t>(index)].entries, expected) << "category " << index;
        }
    }
    // A project type that is neither edition gives an empty list, not that of some default
    // edition.
    EXPECT_TRUE(PaletteContents::getCategories(2).empty());
}

TEST_F(ControlListViewTest, EditionsDifferInIconsEntriesAndCaptions) {
    // The licensed edition has one event and one action fewer: the weight event (3) and the head
    // lights (2003) are not in its palette.
    struct Case {
        int projectType;
        const char* eventIcon;
        std::size_t events, actions;
        Color4B captionColour;
        const char *chestLightCaption, *chestFlashCaption;
    };
    for (const Case& c :
         {Case{kProjectTypeTobo, "res/EventIcon.png", 5, 6, Color4B::WHITE, "actions_chest_led", "actions_chest_flash"},
          Case{kProjectTypeBimlet, "res/bimlet/tab_1.png", 4, 5, Color4B::BLACK, "action_led_color",
               "action_led_flash"}}) {
        SCOPED_TRACE(c.projectType);
        // Replaces the list SetUp made, so that cell() below reads the edition of this case.
        build(c.projectType);
        EXPECT_STREQ(PaletteContents::getCategories(c.projectType)[0].iconFile, c.eventIcon);
        EXPECT_EQ(cell(0)->getSections().size(), c.events);
        EXPECT_EQ(cell(2)->getSections().size(), c.actions);
        ControlViewCellSection* chest = cell(2)->getSections().at(0);
        EXPECT_EQ(chest->getControlType(), kControlTypeActionChestLED);
        EXPECT_EQ(chest->getCaption()->getTextColor(), c.captionColour);
        EXPECT_EQ(chest->getCaption()->getString(), LocalizedString::create(c.chestLightCaption));
        EXPECT_EQ(cell(2)->getSections().at(1)->getCaption()->getString(),
                  LocalizedString::create(c.chestFlashCaption));
    }
}

TEST_F(ControlListViewTest, NewPaletteIsClosedAtItsTopWithOnlyEventsEnabled) {
    ASSERT_EQ(list->getCells().size(), 4u);
    const std::array<bool, 4> enabled{true, false, false, false};
    // Starts at the top of the content and goes down one 46-high header per category: in a content
    // 400 high the cells sit at 354, 308, 262 and 216.
    float y = list->getContentSize().height;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(cell(i)->getIsExpanded());
        EXPECT_EQ(cell(i)->getIsEnabled(), enabled[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cell(i)->getCellTitle()->getColor(),
                  enabled[static_cast<std::size_t>(i)] ? Color3B::WHITE : Color3B::GRAY);
        y -= 46.f;
        EXPECT_FLOAT_EQ(cell(i)->getPositionY(), y);
    }
    // All closed, the list is exactly one view high and shows its top.
    EXPECT_FLOAT_EQ(list->getContentSize().height, list->getViewSize().height);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 0.f);
    clearSounds();
    // This list gets neither cells nor a parent: creating it has to be enough for both tab sounds
    // to be preloaded.
    ControlListView::create(Size(220.f, 300.f));
    const std::vector<std::string>& preloaded = AudioEngine::getInstance()->getPreloadedEffects();
    EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), kTabSound), preloaded.end());
    EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), kTabCloseSound), preloaded.end());
}

TEST_F(ControlListViewTest, TappingAHeaderOpensAndClosesItWithItsSounds) {
    list->setCellEnableAtIndex(true, 2);
    tap(headerPoint(2));
    EXPECT_EQ(recorder.reports(), std::vector<std::string>{"cell"});
    EXPECT_EQ(recorder.lastCell, cell(2));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{kTabSound});
    // Checked without advancing the clock: the state and the arrow change at once, and only the
    // fade and the slide take time.
    ASSERT_TRUE(cell(2)->getIsExpanded());
    EXPECT_EQ(cell(2)->getArrow()->getRotation(), 180.f);

    // The six entries fade in together over 0.2 s; the category below slides down in 0.2 s.
    ControlViewCellSection* first = cell(2)->getSections().at(0);
    EXPECT_EQ(first->getParent(), cell(2));
    // Halfway through the 0.2 s fade the entry must be partly visible; the further 0.15 s bring
    // the time to 0.25 s, past its end.
    advance(0.1f);
    EXPECT_GT(first->getDisplayedOpacity(), 0);
    EXPECT_LT(first->getDisplayedOpacity(), 255);
    advance(0.15f);
    EXPECT_EQ(first->getDisplayedOpacity(), 255);
    EXPECT_EQ(first->getPicture()->getDisplayedOpacity(), 255);
    int entriesHeight = 0;
    for (ControlViewCellSection* s : cell(2)->getSections())
        entriesHeight += static_cast<int>(s->getContentSize().height);
    EXPECT_FLOAT_EQ(cell(2)->getContentSize().height, 46.f + entriesHeight);
    // The list grew; the open category and the one below it stay glued together, read from the top.
    EXPECT_FLOAT_EQ(list->getContentSize().height, 4 * 46.f + entriesHeight > list->getViewSize().height
                                                       ? 4 * 46.f + entriesHeight
                                                       : list->getViewSize().height);
    // Category 3 is closed and 46 high, so its lower edge plus 46 is its top, which has to meet
    // the lower edge of category 2.
    EXPECT_FLOAT_EQ(cell(3)->getPositionY() + 46.f, cell(2)->getPositionY());

    clearSounds();
    tap(headerPoint(2));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{kTabCloseSound});
    EXPECT_FALSE(cell(2)->getIsExpanded());
    // Entries leave the cell as soon as it closes, while the category below still needs its 0.2 s
    // to slide up.
    EXPECT_EQ(first->getParent(), nullptr);
    advance(0.25f);
    EXPECT_FLOAT_EQ(cell(3)->getPositionY() + 46.f, cell(2)->getPositionY());
}

TEST_F(ControlListViewTest, DisabledCategoryReportsTheTapAndPlaysTheSoundButStaysClosed) {
    // Category 1 is disabled from the start, so the tap reaches the delegate and the sound plays
    // without the cell expanding.
    tap(headerPoint(1));
    EXPECT_EQ(recorder.reports(), std::vector<std::string>{"cell"});
    EXPECT_EQ(playedSounds(), std::vector<std::string>{kTabSound});
    EXPECT_FALSE(cell(1)->getIsExpanded());
    // Disabling an open category closes it.
    openCategory(0);
    ASSERT_TRUE(cell(0)->getIsExpanded());
    list->setCellEnableAtIndex(false, 0);
    EXPECT_FALSE(cell(0)->getIsExpanded());
    // There are four categories, so neither 9 nor -1 names one. The two calls merely have to
    // return; no expectation follows them.
    list->setCellEnableAtIndex(false, 9);
    list->expandCellAtIndex(-1);
}

TEST_F(ControlListViewTest, LongPressOnAnEntryHandsItOutOnceAfterThreeTenths) {
    openCategory(0);
    const Vec2 point = entryPoint(0, 1);
    touchDown(point);
    // Stops short of the 0.3 s limit; the next 0.1 s bring the press to 0.35 s and over it.
    advance(0.25f);
    EXPECT_TRUE(recorder.reports().empty());
    advance(0.1f);
    EXPECT_EQ(recorder.reports(), std::vector<std::string>{"dragout"});
    EXPECT_EQ(recorder.lastSection, cell(0)->getSections().at(1));
    EXPECT_FALSE(recorder.touchEnabledAtDragout);
    EXPECT_TRUE(list->isTouchEnabled());
    // The finger that pressed no longer belongs to the list: lifting it reports nothing more.
    touchUp(point);
    // Long enough for a second press to fire if the timer were still running.
    advance(0.5f);
    EXPECT_EQ(recorder.reports(), std::vector<std::string>{"dragout"});
    // The next tap on empty list space shows nothing.
    tap(worldPoint(list, Vec2(110.f, 5.f)));
    EXPECT_EQ(recorder.reports(), std::vector<std::string>{"dragout"});
}

TEST_F(ControlListViewTest, TouchesThatEndTheLongPressEarly) {
    struct Case {
        const char* name;
        std::vector<std::string> reports;
    };
    // Lifting early turns the press into a tap on the entry, while moving, cancelling or adding a
    // finger must report nothing.
    for (const Case& c : {Case{"lift", {"section"}}, Case{"move", {}}, Case{"cancel", {}}, Case{"second finger", {}}}) {
        SCOPED_TRACE(c.name);
        build(kProjectTypeTobo);
        openCategory(0);
        const Vec2 point = entryPoint(0, 0);
        touchDown(point);
        // Only a third of the long press has passed when the touch is disturbed, so the timer is
        // still pending.
        advance(0.1f);
        const std::string name = c.name;
        if (name == "lift") {
            touchUp(point);
        } else if (name == "move") {
            touchMove(point + Vec2(0.f, 30.f));
        } else if (name == "cancel") {
            touchCancel(point);
        } else {
            touchesDown({2}, {point + Vec2(0.f, -40.f)});
        }
        EXPECT_FALSE(list->isLongPressScheduled());
        EXPECT_EQ(list->getTouchedSection(), nullptr);
        // Outlasts the 0.3 s, so a timer that was not really stopped would add a drag-out to the
        // reports.
        advance(0.5f);
        EXPECT_EQ(recorder.reports(), c.reports);
        // Fingers still down are lifted only after the comparison, so that their release does not
        // enter the reports, and the next round starts with none on the screen.
        if (name == "move") touchUp(point + Vec2(0.f, 30.f));
        if (name == "second finger") touchesUp({1, 2}, {point, point + Vec2(0.f, -40.f)});
        // The recorder outlives the rebuilt list, so what the release may have added must go
        // before the next case.
        recorder.calls.clear();
    }
}

TEST_F(ControlListViewTest, HeaderTapThatEndsOutsideTheListOpensNothing) {
    // Enabled on purpose: otherwise the category would stay closed for being disabled and prove
    // nothing about where the touch ended.
    list->setCellEnableAtIndex(true, 2);
    const Vec2 start = headerPoint(2);
    touchDown(start);
    // Straight sideways out of the list: a vertical list does not scroll, and the finger never counts as a tap.
    touchUp(Vec2(400.f, start.y));
    EXPECT_TRUE(recorder.reports().empty());
    EXPECT_FALSE(cell(2)->getIsExpanded());
}

TEST_F(ControlListViewTest, HiddenListTakesNoTouches) {
    list->setVisible(false);
    tap(headerPoint(0));
    EXPECT_TRUE(recorder.reports().empty());
    // Goes further than the missing reports: the hidden list must not even have taken hold of the
    // touch.
    EXPECT_EQ(list->getTrackedTouchCount(), 0u);
}

// A header tap while categories still slide from the last one must stack them from where they are going.
TEST_F(ControlListViewTest, QuickHeaderTapsLeaveNoGapBetweenCategories) {
    for (int i = 0; i < 4; ++i)
        list->setCellEnableAtIndex(true, i);
    // Category 0 opens and settles, then the next tap closes it. Only 0.05 s of the 0.2 s slide
    // have passed when category 2 is tapped, so its header is hit on the move and the new stacking
    // starts with cells in between places.
    openCategory(0);
    tap(headerPoint(0));
    advance(0.05f);
    tap(headerPoint(2));
    advance(0.3f);
    // A cell's lower edge plus its height is its top, which must meet the lower edge of the one
    // before. A stack built from positions in mid-slide would leave a gap or an overlap here.
    for (int i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(cell(i)->getPositionY() + cell(i)->getContentSize().height, cell(i - 1)->getPositionY())
            << "below category " << i - 1;
    EXPECT_FLOAT_EQ(cell(0)->getPositionY() + cell(0)->getContentSize().height, list->getContentSize().height);
}

TEST_F(ControlListViewTest, GrowingAndShrinkingKeepTheListAnchoredAtItsTop) {
    for (int i = 0; i < 4; ++i)
        list->setCellEnableAtIndex(true, i);
    // Measured in world space, so it covers both the cell's place in the content and the scroll
    // offset. As y runs upwards, a growing content has to change both together to keep this point
    // still.
    const auto topOfFirst = [&] { return worldPoint(cell(0), Vec2(0.f, cell(0)->getContentSize().height)).y; };
    const float top = topOfFirst();
    // Opens the last category first, then one further up, then the one between them, so that
    // growth is tried with open cells above and below.
    for (int i : {3, 1, 2}) {
        tap(headerPoint(i));
        advance(0.25f);
        EXPECT_FLOAT_EQ(topOfFirst(), top) << "opening " << i;
    }
    // Makes sure the content is really taller than the view; closing a category in a list that
    // fits would not test the anchoring of a scrolled one.
    ASSERT_GT(list->getContentSize().height, list->getViewSize().height);
    tap(headerPoint(1));
    advance(0.25f);
    EXPECT_FLOAT_EQ(topOfFirst(), top);
    // Restacking from code puts every category right below the one before.
    list->rearrangeListPosition();
    advance(0.25f);
    for (int i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(cell(i)->getPositionY() + cell(i)->getContentSize().height, cell(i - 1)->getPositionY());
}

} // namespace
