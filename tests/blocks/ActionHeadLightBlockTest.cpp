/*
 * Checks the block that holds a status for the left and for the right head light, from the
 * setters, the picker and stored JSON to the value label, the robot call and the saved text.
 * Statuses 0 to 3 have texts; other numbers are kept but show as nothing. The label puts the right
 * light first, while setters, picker and saved text treat the two by name, so most cases use
 * different values for each side.
 */
#include "blocks/ActionHeadLightBlock.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "tests/blocks/ActionBlockHarness.h"
#include "ui/SelectHeadLEDPopup.h"
#include "ui/UiConstants.h"

#include <string>

using namespace engine;

class ActionHeadLightBlockTest : public ActionBlockHarness {
protected:
    ActionHeadLightBlock* headBlock() {
        return make<ActionHeadLightBlock>(kProjectTypeTobo, kControlTypeActionHeadLight);
    }
};

TEST_F(ActionHeadLightBlockTest, TheValueTextNamesTheRightLightFirst) {
    struct TextCase {
        int left;
        int right;
        std::string expected;
    };
    // In the second row left 0 and right 3 read as fast, then off. Statuses 5 and -4 have no text,
    // so their side stays empty while the separator remains.
    const TextCase cases[] = {
        {2, 2, text("eyes_slow") + " | " + text("eyes_slow")},
        {0, 3, text("eyes_fast") + " | " + text("eyes_off")},
        {1, 5, " | " + text("eyes_on")},
        {-4, 0, text("eyes_off") + " | "},
    };
    ActionHeadLightBlock* block = headBlock();
    for (const TextCase& lights : cases) {
        block->setLeftStatus(lights.left);
        block->setRightStatus(lights.right);
        EXPECT_EQ(block->getValueLabel()->getString(), lights.expected);
        // The label may be shrunk, but never enlarged.
        EXPECT_LE(block->getValueLabel()->getScale(), 1.f);
    }
}

TEST_F(ActionHeadLightBlockTest, ThePickerOpensOnBothLightsAndReportsBothWhenItCloses) {
    ActionHeadLightBlock* block = headBlock();
    block->setLeftStatus(0);
    auto* picker = dynamic_cast<SelectHeadLEDPopup*>(pressEditButton(block));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getLeftStatus(), 0);
    // Only the left status was set, so the right one is still the new block's 2.
    EXPECT_EQ(picker->getRightStatus(), 2);
    EXPECT_EQ(picker->getTitleLabel()->getString(), text("actions_eye_led"));

    tapNode(picker->getLeftMenu()->getChildByTag(3));
    tapNode(picker->getRightMenu()->getChildByTag(1));
    closePicker(picker);

    EXPECT_EQ(block->getLeftStatus(), 3);
    EXPECT_EQ(block->getRightStatus(), 1);
    EXPECT_EQ(block->getValueLabel()->getString(), text("eyes_on") + " | " + text("eyes_fast"));
}

TEST_F(ActionHeadLightBlockTest, StoredStatusesLoadAsTheyAreAndMissingOnesAreOff) {
    auto* block = static_cast<ActionHeadLightBlock*>(
        load(kProjectTypeTobo, R"({"type":2003,"actionDuration":0.4,"posX":0,"posY":0,"rightStatus":5})"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getLeftStatus(), 0);
    EXPECT_EQ(block->getRightStatus(), 5);
    const std::vector<RobotHelperCall> calls = runAlone(block);
    ASSERT_EQ(calls.size(), 1u);
    // The right status 5 is not sent as such: four arguments follow the robot's identifier, and
    // none of them is 5.
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{kRobotId, "0", "0", "1", "1"}));
    EXPECT_NE(compactText(block).find(R"("leftStatus":0,"rightStatus":5})"), std::string::npos);
}
