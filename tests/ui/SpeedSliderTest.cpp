/*
 * Taps and drags a SpeedSlider in a running scene and checks the percentage its delegate hears,
 * the turn of its needle and whether the touch was claimed. The fixture puts a touch-counting
 * layer at z-order 0 and the slider above it at 1, so that layer counts just the touches the
 * slider lets through. Reports gather in a vector, so a test can check how often the delegate was
 * called as well as with what.
 */
#include "tests/support/EngineHarness.h"
#include "tests/support/TouchCountingLayer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "ui/SpeedSlider.h"
#include "ui/SpeedSliderDelegate.h"

#include <vector>

using namespace engine;

namespace {

const Vec2 kOrigin(200.f, 300.f);

class RecordingDelegate : public SpeedSliderDelegate {
public:
    void speedSliderDidUpdate(SpeedSlider*, float percentage) override { reports.push_back(percentage); }
    std::vector<float> reports;
};

class SpeedSliderTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        savedOrder = FileUtils::getInstance()->getSearchResolutionsOrder();
        // Fixes the order in which picture sizes are searched, so the slider's measurements do not
        // depend on what was set before; TearDown puts the old order back, as FileUtils is shared.
        FileUtils::getInstance()->setSearchResolutionsOrder({"sd"});
        Scene* scene = runScene();
        below = TouchCountingLayer::create();
        scene->addChild(below, 0);
        slider = SpeedSlider::create(Color3B(255, 0, 0), Color3B::WHITE, Color3B(0, 0, 255));
        slider->setPosition(kOrigin);
        slider->setDelegate(&delegate);
        scene->addChild(slider, 1);
        // With a zero width the touch points would fall together; a fatal failure here keeps the
        // test body from running.
        ASSERT_GT(slider->getContentSize().width, 0.f) << "the sector picture is missing";
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchResolutionsOrder(savedOrder);
        EngineHarness::TearDown();
    }
    // A point of the slider's own rectangle, in world space.
    Vec2 at(float x, float y) const { return kOrigin + Vec2(x, y); }
    float width() const { return slider->getContentSize().width; }
    float height() const { return slider->getContentSize().height; }

    std::vector<std::string> savedOrder;
    TouchCountingLayer* below = nullptr;
    SpeedSlider* slider = nullptr;
    RecordingDelegate delegate;
};

TEST_F(SpeedSliderTest, TouchesMapToTheSectorAndThePointerStaysInIt) {
    struct Case {
        Vec2 point;
        float percentage;
    };
    // The needle turns about a pivot half the sector's height below the slider, so the bottom corners lie outside
    // the sector's edges and straight up is its middle.
    const Case cases[] = {
        {{0.f, 0.f}, 0.f},
        {{width(), 0.f}, 100.f},
        {{width() / 2.f, height()}, 50.f},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a size of 1 proves that a whole tap, down and up, reports
        // once.
        delegate.reports.clear();
        tap(at(c.point.x, c.point.y));
        ASSERT_EQ(delegate.reports.size(), 1u);
        EXPECT_NEAR(delegate.reports.back(), c.percentage, 1e-3f) << c.point.x << "," << c.point.y;
        // The full range turns the needle through 120 degrees: 0 percent is -60, 50 is 0 and 100
        // is 60.
        EXPECT_NEAR(slider->getPointer()->getRotation(), (c.percentage / 100.f - 0.5f) * 120.f, 1e-3f);
    }
    EXPECT_EQ(below->touches, 0);
}

TEST_F(SpeedSliderTest, DragFollowsTheFingerUntilItLifts) {
    touchDown(at(width() / 2.f, height()));
    // The finger leaves the rectangle but still holds the needle, which stops at the end of its
    // range.
    touchMove(at(-50.f, 0.f));
    EXPECT_FLOAT_EQ(delegate.reports.back(), 0.f);
    EXPECT_FLOAT_EQ(slider->getPointer()->getRotation(), -60.f);
    touchMove(at(width() + 50.f, -30.f));
    EXPECT_FLOAT_EQ(delegate.reports.back(), 100.f);
    EXPECT_FLOAT_EQ(slider->getPointer()->getRotation(), 60.f);
    touchUp(at(width() + 50.f, -30.f));
    // Taken after the lift, so the check covers just the move that follows.
    std::size_t count = delegate.reports.size();
    touchMove(at(width() / 2.f, height()));
    EXPECT_EQ(delegate.reports.size(), count);
}

TEST_F(SpeedSliderTest, TouchOutsideIsNotClaimed) {
    tap(at(-5.f, height() / 2.f));
    tap(at(width() / 2.f, height() + 5.f));
    EXPECT_EQ(below->touches, 2);
    EXPECT_TRUE(delegate.reports.empty());
}

TEST_F(SpeedSliderTest, SetPercentageTurnsThePointerAndReports) {
    // A quarter of the range gives (0.25 - 0.5) * 120 = -30 degrees.
    slider->setPercentage(25.f);
    EXPECT_FLOAT_EQ(slider->getPointer()->getRotation(), -30.f);
    ASSERT_EQ(delegate.reports.size(), 1u);
    EXPECT_FLOAT_EQ(delegate.reports.back(), 25.f);
}

} // namespace
