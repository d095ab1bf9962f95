/*
 * Drives the rotation picker with simulated touches and checks what it shows and what it reports
 * on closing. A test opens the popup at a starting angle, may drag the round dial, and then closes
 * it. The recorder, set as delegate before the popup opens, collects the reported angles in order.
 * The text gives only the size of the turn, so its sign has to be read from the icons, the dial's
 * percentage or the handle's colour.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/SelectRotationPopup.h"
#include "ui/TwoSideCircularSlider.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

const Color3B kPositive(51, 152, 219);
const Color3B kNegative(192, 57, 42);

class SelectRotationPopupTest : public PickerHarness {
protected:
    SelectRotationPopup* openRotation(int value, int projectType = kProjectTypeTobo) {
        const bool bimlet = projectType == kProjectTypeBimlet;
        SelectRotationPopup* popup = SelectRotationPopup::create(
            projectType, value, -360, 360, bimlet ? Color3B(255, 220, 0) : Color3B(0, 150, 200),
            bimlet ? Color3B::BLACK : Color3B::WHITE, "Rotate",
            bimlet ? "res/bimlet/RotateLeftIcon.png" : "res/RotateLeftIcon.png",
            bimlet ? "res/bimlet/RotateRightIcon.png" : "res/RotateRightIcon.png", kPositive, kNegative,
            Color3B(100, 100, 100));
        popup->setDelegate(&recorder);
        return open(popup);
    }
    // Half the content size is the middle in the dial's own coordinates; it is converted because
    // the simulated touches are given in world space.
    static Vec2 dialCentre(const SelectRotationPopup* popup) {
        const TwoSideCircularSlider* dial = popup->getDial();
        return dial->convertToWorldSpace(Vec2(dial->getContentSize().width / 2.f, dial->getContentSize().height / 2.f));
    }

    PickerRecorder recorder;
};

TEST_F(SelectRotationPopupTest, ClosedUntouchedReportsTheOpeningAngle) {
    // A full turn either way points in the same direction as 0, so -360, 0 and 360 together show
    // that the reported angle keeps both its size and its sign.
    for (int value : {-237, 109, -360, 360, 0, 45}) {
        openRotation(value);
        closeByTapOutside();
    }
    // 1000 lies above the upper limit of 360, so the last recorded value is 360.
    openRotation(1000);
    closeByBack();
    EXPECT_EQ(recorder.values, (std::vector<int>{-237, 109, -360, 360, 0, 45, 360}));
}

TEST_F(SelectRotationPopupTest, TextShowsTheSizeOfTheTurnAndTheIconItsSide) {
    SelectRotationPopup* popup = openRotation(-237);
    EXPECT_EQ(popup->getValueLabel()->getString(), "237\u00B0");
    EXPECT_TRUE(popup->getNegativeIcon()->isVisible());
    EXPECT_FALSE(popup->getPositiveIcon()->isVisible());
    EXPECT_LT(popup->getDial()->getPercentage(), 0.f);
    closeByBack();

    popup = openRotation(109);
    EXPECT_EQ(popup->getValueLabel()->getString(), "109\u00B0");
    EXPECT_FALSE(popup->getNegativeIcon()->isVisible());
    EXPECT_TRUE(popup->getPositiveIcon()->isVisible());
}

TEST_F(SelectRotationPopupTest, TurningBelowZeroShowsTheNegativeSide) {
    SelectRotationPopup* popup = openRotation(0);
    // The dial gives its radius in its own units; the parent's scale has to be multiplied in, or
    // the touches would miss the ring on a scaled popup.
    float radius = popup->getDial()->getRadius() * popup->getDial()->getParent()->getScale();
    Vec2 centre = dialCentre(popup);
    // A quarter turn to the left: the touch starts at the top, where the angle is 0, and ends at
    // the left, which is -90.
    touchDown(centre + Vec2(0.f, radius));
    touchMove(centre + Vec2(-radius, 0.f));
    touchUp(centre + Vec2(-radius, 0.f));
    EXPECT_EQ(popup->getValue(), -90);
    EXPECT_EQ(popup->getValueLabel()->getString(), "90\u00B0");
    EXPECT_TRUE(popup->getNegativeIcon()->isVisible());
    EXPECT_EQ(popup->getDial()->getHandle()->getColor(), kNegative);
    closeByTapOutside();
    EXPECT_EQ(recorder.values, std::vector<int>{-90});
}

TEST_F(SelectRotationPopupTest, Gallery) {
    // The popup is returned unopened, so openRotation, which opens it, can't be used here.
    keepGallery("SelectRotationPopup", [this](int projectType) {
        SelectRotationPopup* popup = SelectRotationPopup::create(
            projectType, -90, -360, 360,
            projectType == kProjectTypeBimlet ? Color3B(255, 220, 0) : Color3B(0, 150, 200),
            projectType == kProjectTypeBimlet ? Color3B::BLACK : Color3B::WHITE, "Rotate",
            projectType == kProjectTypeBimlet ? "res/bimlet/RotateLeftIcon.png" : "res/RotateLeftIcon.png",
            projectType == kProjectTypeBimlet ? "res/bimlet/RotateRightIcon.png" : "res/RotateRightIcon.png", kPositive,
            kNegative, Color3B(100, 100, 100));
        popup->setDelegate(&recorder);
        return popup;
    });
}

} // namespace
