/*
 * Checks the weight picker, which shows a weight from 0 to 254 as one of three worded levels but
 * reports the number itself. Each case opens a popup at a given weight, reads its label and closes
 * it untouched, so the recorder must end up with the opening values in order.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Label.h"
#include "ui/LocalizedString.h"
#include "ui/SelectWeightPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

class SelectWeightPopupTest : public PickerHarness {
protected:
    SelectWeightPopup* openWeight(int value) {
        SelectWeightPopup* popup = SelectWeightPopup::create(kProjectTypeTobo, value, 0, 254, Color3B(192, 57, 42),
                                                             Color3B::WHITE, "Weight", "res/WeightIcon.png");
        popup->setDelegate(&recorder);
        return open(popup);
    }

    PickerRecorder recorder;
};

TEST_F(SelectWeightPopupTest, LevelTextChangesAtItsBoundaries) {
    struct Case {
        int value;
        const char* key;
    };
    // Both sides of each boundary are tried: 85 is still level 1 and 86 is level 2, 169 is still
    // level 2 and 170 is level 3. The ends of the range, 0 and 254, are included.
    const Case cases[] = {{0, "weight_level1"},   {85, "weight_level1"},  {86, "weight_level2"},
                          {169, "weight_level2"}, {170, "weight_level3"}, {254, "weight_level3"}};
    for (const Case& c : cases) {
        SelectWeightPopup* popup = openWeight(c.value);
        EXPECT_EQ(popup->getValueLabel()->getString(), LocalizedString::create(c.key)) << c.value;
        closeByBack();
    }
    // The weight 83 comes back from the dial as 82; the picker keeps it.
    EXPECT_EQ(recorder.values, (std::vector<int>{0, 85, 86, 169, 170, 254}));
    // Drops the six values already compared, so that the next check sees only the report for 83.
    recorder.values.clear();
    openWeight(83);
    closeByTapOutside();
    EXPECT_EQ(recorder.values, std::vector<int>{83});
}

TEST_F(SelectWeightPopupTest, LongLevelTextIsShrunkToFitTheDial) {
    // Must come before the popup is opened, so that the label is made with the German text, which
    // is too wide at full size.
    LocalizedString::loadLocalizedContent(kLanguageGerman);
    Label* label = openWeight(120)->getValueLabel();
    EXPECT_EQ(label->getString(), LocalizedString::create("weight_level2"));
    EXPECT_LT(label->getScale(), 1.f);
    // The content size is the width before scaling, so it is multiplied by the scale to get the
    // width on screen, which should just fill the limit.
    EXPECT_NEAR(label->getContentSize().width * label->getScale(), SelectWeightPopup::kMaxLevelWidth, 1e-2f);
}

TEST_F(SelectWeightPopupTest, Gallery) {
    keepGallery("SelectWeightPopup", [](int projectType) {
        bool bimlet = projectType == kProjectTypeBimlet;
        return SelectWeightPopup::create(projectType, 120, 0, 254, bimlet ? Color3B(255, 220, 0) : Color3B(192, 57, 42),
                                         bimlet ? Color3B::BLACK : Color3B::WHITE, "Weight", "res/WeightIcon.png");
    });
}

} // namespace
