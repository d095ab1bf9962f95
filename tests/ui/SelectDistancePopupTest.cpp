/*
 * Opens the distance picker, turns its dial with simulated touches and checks the value, the label
 * and the report made on closing. The dial works in percent and the picker in whole numbers, so
 * much of the checking concerns the conversion between the two. Touch points are computed from the
 * dial's own geometry, and the recorder collects one value for each popup closed.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "ui/CircularSlider.h"
#include "ui/SelectDistancePopup.h"
#include "ui/UiConstants.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

// Two placeholders show the value in centimetres and again in inches: 10 cm divided by 2.54 gives
// 3.94.
constexpr const char* kDriveFormat = "%d cm / %.2f inch";

class SelectDistancePopupTest : public PickerHarness {
protected:
    SelectDistancePopup* openDistance(int value, int minimum, int maximum, const std::string& format = kDriveFormat) {
        SelectDistancePopup* popup =
            SelectDistancePopup::create(kProjectTypeTobo, value, minimum, maximum, Color3B(0, 150, 200), Color3B::WHITE,
                                        "Distance", format, "res/DriveIcon.png", kTextColour);
        popup->setDelegate(&recorder);
        return open(popup);
    }
    // The point on the dial's ring at the percentage, in world space.
    static Vec2 ringPoint(const CircularSlider* dial, float percentage) {
        // Percent runs clockwise from the top, hence sine for x and cosine for y: 0 gives the top
        // of the ring, 25 the point at its right.
        double angle = percentage / 100.0 * 2.0 * std::numbers::pi;
        Vec2 centre =
            dial->convertToWorldSpace(Vec2(dial->getContentSize().width / 2.f, dial->getContentSize().height / 2.f));
        // The radius is in the dial's own units; the parent's scale brings it to world size, to
        // match the centre.
        float radius = dial->getRadius() * dial->getParent()->getScale();
        return centre + Vec2(static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle))) * radius;
    }

    const Color4B kTextColour{100, 100, 100, 255};
    PickerRecorder recorder;
};

TEST_F(SelectDistancePopupTest, ClosedUntouchedReportsTheOpeningValue) {
    struct Case {
        int value, minimum, maximum, reported;
    };
    // 37 in 0..100 maps to a percentage that maps back to 36; the picker keeps what it was opened with. Stored
    // values outside the range come in at its nearest end.
    const Case cases[] = {{37, 0, 100, 37},   {0, 0, 100, 0}, {100, 0, 100, 100}, {6, 0, 60, 6},
                          {150, 0, 100, 100}, {-3, 1, 9, 1},  {5, 5, 5, 5}};
    for (const Case& c : cases) {
        // Emptied for each case, so that a size of one means this popup reported exactly once.
        recorder.values.clear();
        openDistance(c.value, c.minimum, c.maximum);
        closeByTapOutside();
        ASSERT_EQ(recorder.values.size(), 1u);
        EXPECT_EQ(recorder.values[0], c.reported) << c.value << " in " << c.minimum << ".." << c.maximum;
    }
}

TEST_F(SelectDistancePopupTest, BackKeyReportsAsATapOutsideDoes) {
    // 37 is the value that does not survive the trip through the dial, so a report read back from
    // the percentage would show up here.
    openDistance(37, 0, 100);
    closeByBack();
    EXPECT_EQ(recorder.values, std::vector<int>{37});
}

TEST_F(SelectDistancePopupTest, OpensWithTheDialAtTheValueAndTheFormattedText) {
    SelectDistancePopup* popup = openDistance(10, 0, 100);
    EXPECT_EQ(popup->getValueLabel()->getString(), "10 cm / 3.94 inch");
    // The range fills 98 percent of the ring, not 100: 10 of 0..100 lands at 10 / 100 * 98 = 9.8.
    EXPECT_FLOAT_EQ(popup->getDial()->getPercentage(), 9.8f);
    EXPECT_FLOAT_EQ(popup->getDial()->getRing()->getPercentage(), 9.8f);
    ASSERT_NE(popup->getIcon(), nullptr);
    EXPECT_GT(popup->getIcon()->getPositionY(), popup->getValueLabel()->getPositionY());
}

TEST_F(SelectDistancePopupTest, TurningTheDialSetsTheValueAndTheTopGivesTheMaximum) {
    SelectDistancePopup* popup = openDistance(10, 0, 60, "%d s");
    CircularSlider* dial = popup->getDial();
    // 49 is half of 98, so it gives half of 60.
    touchDown(ringPoint(dial, 49.f));
    EXPECT_EQ(popup->getValue(), 30);
    EXPECT_EQ(popup->getValueLabel()->getString(), "30 s");
    // 99 is past the 98 percent where the range ends; that last stretch before the top gives the
    // maximum.
    touchMove(ringPoint(dial, 99.f));
    EXPECT_EQ(popup->getValue(), 60);
    touchUp(ringPoint(dial, 99.f));
    closeByTapOutside();
    // Turning passed through 30 as well, yet the final value is the one thing reported.
    EXPECT_EQ(recorder.values, std::vector<int>{60});
}

TEST_F(SelectDistancePopupTest, AFormatOfNeitherOneNorTwoNumbersShowsNothing) {
    // Three placeholders fit neither the one-number nor the two-number form, so the label stays
    // empty while the value keeps working.
    SelectDistancePopup* popup = openDistance(10, 0, 100, "%d %s %s");
    EXPECT_EQ(popup->getValueLabel()->getString(), "");
    closeByBack();
    EXPECT_EQ(recorder.values, std::vector<int>{10});
}

TEST_F(SelectDistancePopupTest, Gallery) {
    keepGallery("SelectDistancePopup", [](int projectType) {
        bool bimlet = projectType == kProjectTypeBimlet;
        return SelectDistancePopup::create(projectType, 25, 0, 100,
                                           bimlet ? Color3B(255, 220, 0) : Color3B(0, 150, 200),
                                           bimlet ? Color3B::BLACK : Color3B::WHITE, "Drive distance", kDriveFormat,
                                           bimlet ? "res/bimlet/DriveIcon.png" : "res/DriveIcon.png",
                                           bimlet ? Color4B(255, 220, 0, 255) : Color4B(100, 100, 100, 255));
    });
}

} // namespace
