/*
 * Checks how the fall-over block's direction passes between the block, its two-choice picker, the
 * robot call and the saved text. The picker works with places in a list while the block keeps a
 * direction value, and the two run opposite ways: place 0 is forward with value 1, place 1 is back
 * with value 0. The second test loads a direction that matches neither choice.
 */
#include "blocks/ActionFallOverBlock.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "tests/blocks/ActionBlockHarness.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/UiConstants.h"

#include <string>

using namespace engine;

using ActionFallOverBlockTest = ActionBlockHarness;

TEST_F(ActionFallOverBlockTest, ThePickerOffersForwardThenBackInTheEditionsLook) {
    struct LookCase {
        int projectType;
        const char* forwardPicture;
        const char* backPicture;
        Color3B normal;
        Color3B selected;
        Color4B textColour;
        Color4B titleColour;
    };
    // The editions differ in pictures, tints and text colours only; the order, values and titles
    // of the choices are checked against the same expectations for both.
    const LookCase cases[] = {
        {kProjectTypeTobo, "res/ToboFallIcon.png", "res/ToboFallBackIcon.png", Color3B(51, 152, 219),
         Color3B(0, 191, 255), Color4B::WHITE, Color4B::WHITE},
        {kProjectTypeBimlet, "res/bimlet/bimletFallYellow.png", "res/bimlet/bimletFallBackYellow.png",
         Color3B(255, 220, 0), Color3B(254, 110, 22), Color4B::BLACK, Color4B::BLACK},
    };
    for (const LookCase& look : cases) {
        SCOPED_TRACE(look.projectType);
        auto* block = make<ActionFallOverBlock>(look.projectType, kControlTypeActionFallOver);
        EXPECT_EQ(block->getValueLabel()->getString(), text("gesture_back"));
        auto* picker = dynamic_cast<GeneralSelectPopup*>(pressEditButton(block));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getTitleLabel()->getString(), text("actions_fall_over"));
        EXPECT_EQ(picker->getTitleLabel()->getTextColor(), look.titleColour);
        // A new block falls back, which is value 0 but the second place in the list. Taking the
        // direction itself as the index would open the picker on forward.
        EXPECT_EQ(picker->getSelectedIndex(), 1) << "the back choice";
        const std::vector<GeneralSelectableItem>& items = picker->getItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].value, 1);
        EXPECT_EQ(items[0].imageFile, look.forwardPicture);
        EXPECT_EQ(items[0].title, text("gesture_forward"));
        EXPECT_EQ(items[1].value, 0);
        EXPECT_EQ(items[1].imageFile, look.backPicture);
        EXPECT_EQ(items[1].title, text("gesture_back"));
        for (const GeneralSelectableItem& item : items) {
            EXPECT_EQ(item.normalColour, look.normal);
            EXPECT_EQ(item.selectedColour, look.selected);
            EXPECT_EQ(item.normalTextColour, look.textColour);
            EXPECT_EQ(item.selectedTextColour, look.textColour);
        }

        // The tag is the place in the list, so 0 picks forward, the choice a new block does not
        // start with; the change after closing therefore comes from this tap.
        tapNode(picker->getMenu()->getChildByTag(0));
        closePicker(picker);

        EXPECT_EQ(block->getFallDirection(), kToboPositionFallForward);
        EXPECT_EQ(block->getValueLabel()->getString(), text("gesture_forward"));
        block->removeFromParent();
    }
}

TEST_F(ActionFallOverBlockTest, AStoredOtherDirectionCountsAsForwardAndIsSentAsItsLow8Bits) {
    // 258 is 256 + 2, so its low 8 bits are 2, and both stored texts must lead to the same
    // argument and the same saved direction.
    for (const char* stored : {R"("direction":2)", R"("direction":258)"}) {
        SCOPED_TRACE(stored);
        auto* block = static_cast<ActionFallOverBlock*>(
            load(kProjectTypeTobo,
                 std::string(R"({"type":2004,"actionDuration":1.0,"posX":100,"posY":400,)") + stored + "}"));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getValueLabel()->getString(), text("gesture_forward"));
        const std::vector<RobotHelperCall> calls = runAlone(block);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{kRobotId, "2"}));
        EXPECT_NE(compactText(block).find(R"("direction":2})"), std::string::npos);

        auto* picker = dynamic_cast<GeneralSelectPopup*>(pressEditButton(block));
        ASSERT_NE(picker, nullptr);
        // No item has the value 2, yet the picker still needs a selected place; it opens on
        // forward, in step with the label.
        EXPECT_EQ(picker->getSelectedIndex(), 0);
        closePicker(picker);
        block->removeFromParent();
    }
}
