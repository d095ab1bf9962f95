/*
 * Follows the chest LED colour from its three sources, the default, the picker and stored
 * channels, to the edit button's tint, the robot call and the saved text. The block shows its
 * colour only as that tint, since its value label is hidden, so the tests read it through
 * buttonTint. A picked colour reaches the block when the picker closes, not when a choice is
 * tapped.
 */
#include "blocks/ActionChestLEDBlock.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "tests/blocks/ActionBlockHarness.h"
#include "ui/SelectLEDColorPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

class ActionChestLEDBlockTest : public ActionBlockHarness {
protected:
    ActionChestLEDBlock* ledBlock(int projectType) {
        return make<ActionChestLEDBlock>(projectType, kControlTypeActionChestLED);
    }
    // Expects the pressed and the normal image to have the same tint, then gives the normal one's.
    // A mismatch fails the test but does not stop it, so the colour is still returned for the
    // caller's own check.
    static Color3B buttonTint(ActionChestLEDBlock* block) {
        EXPECT_EQ(block->getEditButton()->getSelectedImage()->getColor(),
                  block->getEditButton()->getNormalImage()->getColor());
        return block->getEditButton()->getNormalImage()->getColor();
    }
};

TEST_F(ActionChestLEDBlockTest, ANewBlockShowsGreenOnItsButtonWithNoTextAndTheEditionsCaption) {
    struct EditionCase {
        int projectType;
        const char* captionKey;
    };
    for (const EditionCase& edition :
         {EditionCase{kProjectTypeTobo, "actions_chest_led"}, EditionCase{kProjectTypeBimlet, "action_led_color"}}) {
        ActionChestLEDBlock* block = ledBlock(edition.projectType);
        EXPECT_EQ(block->getLEDColor(), Color3B(0, 255, 0));
        EXPECT_EQ(buttonTint(block), Color3B(0, 255, 0)) << "not the edition's button colour";
        EXPECT_FALSE(block->getValueLabel()->isVisible());
        EXPECT_EQ(block->getCaptionLabel()->getString(), text(edition.captionKey));
    }
}

TEST_F(ActionChestLEDBlockTest, TheColourPickedInThePickerTintsTheButtonAndIsSentNextTime) {
    ActionChestLEDBlock* block = ledBlock(kProjectTypeBimlet);
    auto* picker = dynamic_cast<SelectLEDColorPopup*>(pressEditButton(block));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getChosenColor(), Color3B(0, 255, 0));
    EXPECT_EQ(picker->getTitleLabel()->getString(), text("action_led_color"));

    tapNode(picker->getMenu()->getChildByTag(5));
    EXPECT_EQ(block->getLEDColor(), Color3B(0, 255, 0)) << "the picker reports only when it closes";
    closePicker(picker);

    EXPECT_EQ(block->getLEDColor(), SelectLEDColorPopup::kColorChoices[5].color);
    EXPECT_EQ(buttonTint(block), SelectLEDColorPopup::kColorChoices[5].color);
    const std::vector<RobotHelperCall> calls = runAlone(block);
    ASSERT_EQ(calls.size(), 1u);
    // The colour goes out as decimal text after the robot's identifier, here 255, 127 and 0.
    // Writing the numbers out, rather than reading them from kColorChoices, makes a change to
    // choice 5 show up here.
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{kRobotId, "255", "127", "0", "1"}));
}

TEST_F(ActionChestLEDBlockTest, StoredChannelsAreCutTo8BitsAndAMissingOneIsZero) {
    ControlBlockNode* loaded =
        load(kProjectTypeTobo, R"({"type":2000,"actionDuration":0.4,"posX":0,"posY":0,"colorR":300,"colorG":-1})");
    auto* block = static_cast<ActionChestLEDBlock*>(loaded);
    ASSERT_NE(block, nullptr);
    // Each stored number keeps its low 8 bits: 300 - 256 = 44, and -1 becomes 255. The text has no
    // colorB, which gives 0 and not a part of the default green.
    EXPECT_EQ(block->getLEDColor(), Color3B(44, 255, 0));
    EXPECT_EQ(buttonTint(block), Color3B(44, 255, 0));
    // Saving writes the cut channels, so the stored 300 does not come back, and the missing blue
    // is now written as 0.
    EXPECT_NE(compactText(block).find(R"("colorR":44,"colorG":255,"colorB":0})"), std::string::npos);
}
