/*
 * Checks the speed picker, whose value is set by a needle on a dial and reported when the popup
 * closes. The tests open it with a speed and a range, touch the dial at points given as fractions
 * of its rectangle, and compare the value, the text and the recorded reports. Popups for the tests
 * and for the gallery are built by the same function, which neither opens them nor sets a
 * delegate.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/SelectSpeedPopup.h"
#include "ui/SpeedSlider.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

class SelectSpeedPopupTest : public PickerHarness {
protected:
    SelectSpeedPopup* openSpeed(int value, int minimum = 1, int maximum = 30, int projectType = kProjectTypeTobo) {
        SelectSpeedPopup* popup = makeSpeed(projectType, value, minimum, maximum);
        popup->setDelegate(&recorder);
        return open(popup);
    }
    // Static, so that the gallery's lambda can call it without capturing the fixture.
    static SelectSpeedPopup* makeSpeed(int projectType, int value, int minimum, int maximum) {
        const bool bimlet = projectType == kProjectTypeBimlet;
        return SelectSpeedPopup::create(projectType, value, minimum, maximum,
                                        bimlet ? Color3B(255, 220, 0) : Color3B(0, 150, 200),
                                        bimlet ? Color3B::BLACK : Color3B::WHITE, Color3B(0, 150, 200),
                                        Color3B(192, 57, 42), Color3B(100, 100, 100), "Speed", "Speed");
    }
    // A point of the needle dial's own rectangle, in world space.
    static Vec2 onDial(const SelectSpeedPopup* popup, float x, float y) {
        const SpeedSlider* dial = popup->getDial();
        const Size& size = dial->getContentSize();
        return dial->convertToWorldSpace(Vec2(x * size.width, y * size.height));
    }

    PickerRecorder recorder;
};

TEST_F(SelectSpeedPopupTest, ClosedUntouchedReportsTheOpeningSpeed) {
    openSpeed(6);
    closeByTapOutside();
    openSpeed(24, 1, 24);
    closeByBack();
    // 0 is below the minimum of 1, so the picker reports 1.
    openSpeed(0);
    closeByBack();
    EXPECT_EQ(recorder.values, (std::vector<int>{6, 24, 1}));
}

TEST_F(SelectSpeedPopupTest, TextIsThePrefixAndTheSpeed) {
    SelectSpeedPopup* popup = openSpeed(6);
    EXPECT_EQ(popup->getValueLabel()->getString(), "Speed 6");
    EXPECT_LT(popup->getValueLabel()->getPositionY(), popup->getDial()->getPositionY());
}

TEST_F(SelectSpeedPopupTest, NeedleSetsTheSpeedFromSlowestToFastest) {
    SelectSpeedPopup* popup = openSpeed(6);
    // The lower left corner is the slowest end and the lower right corner the fastest. The value
    // follows while the finger is still down, so it can be read between the moves.
    touchDown(onDial(popup, 0.f, 0.f));
    EXPECT_EQ(popup->getValue(), 1);
    touchMove(onDial(popup, 1.f, 0.f));
    EXPECT_EQ(popup->getValue(), 30);
    EXPECT_EQ(popup->getValueLabel()->getString(), "Speed 30");
    // The top middle is half way along the scale. Half way between 1 and 30 is 15.5, and the
    // picker gives the whole number 15.
    touchMove(onDial(popup, 0.5f, 1.f));
    touchUp(onDial(popup, 0.5f, 1.f));
    EXPECT_EQ(popup->getValue(), 15);
    closeByTapOutside();
    EXPECT_EQ(recorder.values, std::vector<int>{15});
}

TEST_F(SelectSpeedPopupTest, Gallery) {
    keepGallery("SelectSpeedPopup", [](int projectType) { return makeSpeed(projectType, 12, 1, 30); });
}

} // namespace
