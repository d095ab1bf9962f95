/*
 * Checks the volume block's number against the range its picker offers, 0 to 7 for Tobo and 1 to
 * 10 for Bimlet. The range binds the picker and not the block: a stored volume beyond it is shown,
 * sent and saved unchanged, and only the picker's starting value is brought inside.
 */
#include "blocks/ActionSetVolumeBlock.h"
#include "blocks/ControlType.h"
#include "engine/scene/Label.h"
#include "tests/blocks/ActionBlockHarness.h"
#include "ui/SelectDistancePopup.h"
#include "ui/UiConstants.h"

#include <string>

using namespace engine;

using ActionSetVolumeBlockTest = ActionBlockHarness;

TEST_F(ActionSetVolumeBlockTest, ThePickerRunsOverTheEditionsRange) {
    struct RangeCase {
        int projectType;
        int lowest;
        int highest;
        Color4B valueTextColour;
    };
    const RangeCase cases[] = {
        {kProjectTypeTobo, 0, 7, Color4B(100, 100, 100, 255)},
        {kProjectTypeBimlet, 1, 10, Color4B(68, 149, 199, 255)},
    };
    for (const RangeCase& range : cases) {
        SCOPED_TRACE(range.projectType);
        auto* block = make<ActionSetVolumeBlock>(range.projectType, kControlTypeActionSetVolume);
        // Both editions start at 4, which lies inside both ranges.
        EXPECT_EQ(block->getValueLabel()->getString(), "4");
        auto* picker = dynamic_cast<SelectDistancePopup*>(pressEditButton(block));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getValue(), 4);
        EXPECT_EQ(picker->getTitleLabel()->getString(), text("actions_volume"));
        EXPECT_EQ(picker->getValueLabel()->getTextColor(), range.valueTextColour);
        EXPECT_NE(picker->getIcon(), nullptr);

        // The slider's callback is called directly with its two ends: 0 has to give the lowest
        // volume, 100 the highest. The block is looked at only after the picker has closed.
        picker->circularSliderDidUpdate(picker->getDial(), 0.f);
        EXPECT_EQ(picker->getValue(), range.lowest);
        picker->circularSliderDidUpdate(picker->getDial(), 100.f);
        closePicker(picker);

        EXPECT_EQ(block->getVolume(), range.highest);
        EXPECT_EQ(block->getValueLabel()->getString(), std::to_string(range.highest));
        block->removeFromParent();
    }
}

TEST_F(ActionSetVolumeBlockTest, AStoredVolumeOutsideThePickersRangeIsShownAndSentButThePickerOpensWithinIt) {
    auto* block = static_cast<ActionSetVolumeBlock*>(
        load(kProjectTypeTobo, R"({"type":2005,"actionDuration":0.2,"posX":100,"posY":400,"volume":12})"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getValueLabel()->getString(), "12");
    const std::vector<RobotHelperCall> calls = runAlone(block);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{kRobotId, "12"}));
    EXPECT_NE(compactText(block).find(R"("volume":12})"), std::string::npos);

    // The picker is opened last, so the label, the call and the saved text have been checked with
    // 12 before it starts at 7, the top of Tobo's range.
    auto* picker = dynamic_cast<SelectDistancePopup*>(pressEditButton(block));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getValue(), 7);
}
