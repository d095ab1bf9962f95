/*
 * Checks the hint box that a tapped palette entry opens: its texts, size and place, and the events
 * that close it. SetUp builds an editor layer on the host with its categories enabled and two of
 * them expanded; tests pick an entry by category and index, tap its middle through the harness,
 * and then look the box up through the editor's hints. The lookup is repeated rather than stored,
 * because a tap, a scroll or elapsed time can take the box away.
 */
#include "editor/HintsBoxView.h"
#include "editor/BlockScrollView.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCell.h"
#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "tests/editor/EditorFixtureLayer.h"
#include "tests/editor/EditorHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class HintsBoxViewTest : public EditorHarness {
protected:
    void SetUp() override {
        EditorHarness::SetUp();
        build(kProjectTypeTobo);
    }
    // Replaces the current editor layer, if there is one, by a fresh one of the given project
    // type. Categories 0 and 2 are the expanded ones, so the entries to be tapped come from these.
    // The sounds are cleared last, which lets a test count from its own first tap.
    void build(int projectType) {
        if (editor) editor->removeFromParent();
        editor = EditorFixtureLayer::create(projectType);
        host()->addChild(editor);
        for (int i = 0; i < 4; ++i)
            editor->controlListView->setCellEnableAtIndex(true, i);
        editor->controlListView->expandCellAtIndex(0);
        editor->controlListView->expandCellAtIndex(2);
        editor->controlListView->rearrangeListPosition();
        advance(0.3f);
        clearSounds();
    }
    // Both indexes count from 0 and are checked by at(), which throws when the list or the
    // category is shorter than expected.
    ControlViewCellSection* entry(int category, int index) const {
        return editor->controlListView->getCells()
            .at(static_cast<std::size_t>(category))
            ->getSections()
            .at(static_cast<std::size_t>(index));
    }
    void tapEntry(ControlViewCellSection* section) {
        tap(worldPoint(section, Vec2(section->getContentSize().width / 2, section->getContentSize().height / 2)));
    }
    HintsBoxView* box() const { return editor->hints.getHintsBoxView(); }

    EditorFixtureLayer* editor = nullptr;
};

TEST_F(HintsBoxViewTest, EveryKindHasItsTitleAndHintKeys) {
    struct Case {
        int type;
        const char* title;
        const char* text;
    };
    // Types 5 and -1 have no hint: both lookups give an empty string for them, not null.
    for (const Case& c :
         {Case{kControlTypeEventStart, "event_start", "desc_start"},
          Case{kControlTypeEventSwipe, "event_swipe_gesture", "desc_swipe"},
          Case{kControlTypeActionHeadLight, "actions_eye_led", "desc_eyes_led"},
          Case{kControlTypeActionFallOver, "actions_fall_over", "desc_fallover"},
          Case{kControlTypeMotionForwardDistance, "motion_drive_distance", "desc_forward_dist"},
          Case{kControlTypeMotionPath, "motion_follow_path", "desc_path"}, Case{5, "", ""}, Case{-1, "", ""}}) {
        EXPECT_STREQ(HintsBoxView::getTitleKey(c.type), c.title) << c.type;
        EXPECT_STREQ(HintsBoxView::getTextKey(c.type), c.text) << c.type;
    }
}

TEST_F(HintsBoxViewTest, TappingAnEntryShowsItsHintAndTappingItAgainClosesIt) {
    ControlViewCellSection* start = entry(0, 0);
    tapEntry(start);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getParent(), editor);
    EXPECT_EQ(box()->getLocalZOrder(), kHintBoxZOrder);
    EXPECT_EQ(box()->getType(), kControlTypeEventStart);
    EXPECT_EQ(box()->getTitleLabel()->getString(), LocalizedString::create("event_start"));
    EXPECT_EQ(box()->getTextLabel()->getString(), LocalizedString::create("desc_start"));
    // If the key had no translation and came back unchanged, the comparison above would still
    // hold; this line rules that out.
    EXPECT_NE(box()->getTextLabel()->getString(), "desc_start");
    EXPECT_EQ(box()->getContentSize(), Size(320.f, 100.f));
    // To the right of the entry, hanging down from its middle.
    const Vec2 middle =
        worldPoint(start, Vec2(0.8f * start->getContentSize().width, start->getContentSize().height / 2));
    EXPECT_EQ(box()->getPosition(), Vec2(middle.x, middle.y - 80.f));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{kClickSound});

    tapEntry(start);
    EXPECT_EQ(box(), nullptr);
    tapEntry(start);
    EXPECT_NE(box(), nullptr);
    // Three taps but two sounds: opening clicks, closing is silent.
    EXPECT_EQ(playedSounds().size(), 2u);
}

TEST_F(HintsBoxViewTest, BoxClosesItselfFiveSecondsAfterTheLastEntryTapped) {
    tapEntry(entry(0, 1));
    advance(3.f);
    tapEntry(entry(2, 0));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getType(), kControlTypeActionChestLED);
    // Six seconds after the first tap but three after the second, so the second tap has restarted
    // the time; 2.1 more make 5.1 and the box is gone.
    advance(3.f);
    EXPECT_NE(box(), nullptr);
    advance(2.1f);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(editor->getChildByTag(kHintBoxZOrder), nullptr);
}

TEST_F(HintsBoxViewTest, HeaderTapsAndScrollsCloseTheBox) {
    ControlListView* list = editor->controlListView;
    ControlViewCell* logic = list->getCells().at(1);
    tapEntry(entry(0, 0));
    tap(worldPoint(logic, Vec2(100.f, logic->getContentSize().height - 23.f)));
    EXPECT_EQ(box(), nullptr);
    tapEntry(entry(0, 0));
    list->setContentOffset(list->getContentOffset() + Vec2(0.f, 5.f));
    EXPECT_EQ(box(), nullptr);
    tapEntry(entry(0, 0));
    editor->blockScrollView->setContentOffset(Vec2::ZERO);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(HintsBoxViewTest, PhoneBoxNearTheBottomStopsAtTheScreensEdge) {
    useFrame(kPhoneFrame);
    // Without this, build would call removeFromParent on the layer made before the frame change.
    editor = nullptr;
    build(kProjectTypeTobo);
    editor->controlPanel->setVisible(true);
    editor->controlPanel->setPositionX(0.f);
    ControlListView* list = editor->controlListView;
    list->setContentOffset(Vec2::ZERO);
    // The last action entry, scrolled down to the bottom of the screen.
    ControlViewCellSection* low = entry(2, 5);
    const float middle = worldPoint(low, Vec2(0.f, low->getContentSize().height / 2)).y;
    // The box wants to reach 0.8 * 140 = 112 below the entry's middle, so the limit at 1 takes
    // effect only for a middle under 113. A higher entry would leave the edge rule untested.
    ASSERT_LT(middle - 0.8f * 140.f, 1.f);
    tapEntry(low);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getContentSize(), Size(200.f, 140.f));
    EXPECT_FLOAT_EQ(box()->getPositionY(), 1.f);
    EXPECT_FLOAT_EQ(box()->getPositionX(), worldPoint(low, Vec2(0.5f * low->getContentSize().width, 0.f)).x);
}

TEST_F(HintsBoxViewTest, LicensedChestLightHintKeepsTheStandardTitle) {
    build(kProjectTypeBimlet);
    ControlViewCellSection* chest = entry(2, 0);
    ASSERT_EQ(chest->getControlType(), kControlTypeActionChestLED);
    tapEntry(chest);
    ASSERT_NE(box(), nullptr);
    // The box and the palette use separate keys for this entry: the title stays actions_chest_led
    // while the caption in this edition is action_led_color.
    EXPECT_EQ(box()->getTitleLabel()->getString(), LocalizedString::create("actions_chest_led"));
    EXPECT_EQ(chest->getCaption()->getString(), LocalizedString::create("action_led_color"));
}

} // namespace
