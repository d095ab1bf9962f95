/*
 * Follows a chest flash block's speed from the setter, the picker and stored JSON to the block's
 * value label and its saved text. Blocks come from flashBlock or from the harness's load, and
 * labels are compared with the texts of the same localisation keys. Speeds 0 to 3 have texts of
 * their own; another number is kept as the speed but leaves the label as it was.
 */
#include "blocks/ActionChestFlashBlock.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "tests/blocks/ActionBlockHarness.h"
#include "ui/SelectChestFlashPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

class ActionChestFlashBlockTest : public ActionBlockHarness {
protected:
    ActionChestFlashBlock* flashBlock(int projectType) {
        return make<ActionChestFlashBlock>(projectType, kControlTypeActionChestFlash);
    }
};

TEST_F(ActionChestFlashBlockTest, EachSpeedShowsItsTextAndAnUnknownOneKeepsTheTextButIsKept) {
    ActionChestFlashBlock* block = flashBlock(kProjectTypeTobo);
    EXPECT_EQ(block->getValueLabel()->getString(), text("chest_flash_medium"));
    const char* keys[] = {"chest_flash_slow", "chest_flash_medium", "chest_flash_fast", "chest_flash_v_fast"};
    for (int speed = 0; speed < 4; ++speed) {
        block->setSpeed(speed);
        EXPECT_EQ(block->getValueLabel()->getString(), text(keys[speed]));
    }
    // The loop ended on speed 3, so the label still reads very fast here; a setter that cleared
    // the label or fell back to medium would show.
    block->setSpeed(-1);
    EXPECT_EQ(block->getSpeed(), -1);
    EXPECT_EQ(block->getValueLabel()->getString(), text("chest_flash_v_fast"));
}

TEST_F(ActionChestFlashBlockTest, AStoredUnknownSpeedKeepsTheNewBlocksTextAndIsSavedAgain) {
    auto* block = static_cast<ActionChestFlashBlock*>(
        load(kProjectTypeTobo, R"({"type":2001,"actionDuration":0.4,"posX":0,"posY":0,"speed":7})"));
    ASSERT_NE(block, nullptr);
    // Speed 7 has no text, so the medium text set when the block was made stays, and running the
    // block sends no robot call.
    EXPECT_EQ(block->getValueLabel()->getString(), text("chest_flash_medium"));
    EXPECT_TRUE(runAlone(block).empty());
    // The closing brace in the searched text makes the speed the last member and rules out a
    // longer number such as 70.
    EXPECT_NE(compactText(block).find(R"("speed":7})"), std::string::npos);
}

TEST_F(ActionChestFlashBlockTest, ThePickerOpensOnTheSpeedInTheEditionsTitleColourAndSetsTheChosenOne) {
    struct EditionCase {
        int projectType;
        const char* captionKey;
        Color4B titleColour;
    };
    for (const EditionCase& edition : {EditionCase{kProjectTypeTobo, "actions_chest_flash", Color4B::WHITE},
                                       EditionCase{kProjectTypeBimlet, "action_led_flash", Color4B::BLACK}}) {
        ActionChestFlashBlock* block = flashBlock(edition.projectType);
        EXPECT_EQ(block->getCaptionLabel()->getString(), text(edition.captionKey));
        auto* picker = dynamic_cast<SelectChestFlashPopup*>(pressEditButton(block));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getSpeed(), 1);
        EXPECT_EQ(picker->getTitleLabel()->getString(), text(edition.captionKey));
        EXPECT_EQ(picker->getTitleLabel()->getTextColor(), edition.titleColour);

        // The tag equals the speed, so tag 3 has to come back as speed 3.
        tapNode(picker->getMenu()->getChildByTag(3));
        closePicker(picker);

        EXPECT_EQ(block->getSpeed(), 3);
        EXPECT_EQ(block->getValueLabel()->getString(), text("chest_flash_v_fast"));
        block->removeFromParent();
    }
}
