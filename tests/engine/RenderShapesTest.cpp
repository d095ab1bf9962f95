/*
 * Draws progress rings, thick lines and solid circles into an off-screen frame and checks the
 * resulting pixels. The tests put a node in the scene, call target.render() for an Image, then
 * probe points of it or count ink inside or outside a rectangle. Ink is whatever differs from the
 * black clear colour. An Image shows the scene as it was when rendered, so a test that changes a
 * node renders again before it checks.
 */
#include "engine/backend/Image.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const Color4B kClear = Color4B::BLACK;
const Color4B kWhite(255, 255, 255, 255);

class RenderShapesTest : public RenderHarness {
protected:
    // A white 100 x 100 ring track centred on the frame.
    ProgressTimer* addRing() {
        // Placed with its middle at (100, 100), the picture spans 50 to 150 on both axes, the
        // bounds later checks rely on.
        ProgressTimer* ring = ProgressTimer::create(Sprite::create(writePicture("track.png", Image(100, 100, kWhite))));
        ring->setPosition(100.f, 100.f);
        scene->addChild(ring);
        return ring;
    }

    // The comparison is exact, so a pixel painted opaque black would count as not inked.
    bool inked(const Image& frame, float x, float y) { return HeadlessRenderer::pixelAt(frame, Vec2(x, y)) != kClear; }
};

} // namespace

TEST_F(RenderShapesTest, RadialTimerSweepsFromTwelveOClock) {
    ProgressTimer* ring = addRing();
    EXPECT_EQ(ring->getContentSize(), Size(100.f, 100.f));
    struct Case {
        float percentage;
        bool reversed;
        bool topRight, bottomRight, bottomLeft, topLeft; // quadrant centres, 25 units from the middle
    };
    // The sweep is a share of 360 degrees, and a probe on a quadrant's diagonal is inked once the
    // sweep passes it. 60 percent is 216 degrees: past the diagonals at 45 and 135, short of 225,
    // so two quadrants show. Reversed, the same angle runs counter-clockwise.
    const Case cases[] = {
        {0.f, false, false, false, false, false}, {25.f, false, true, false, false, false},
        {60.f, false, true, true, false, false},  {100.f, false, true, true, true, true},
        {25.f, true, false, false, false, true},  {60.f, true, false, false, true, true},
        {150.f, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        ring->setReverseDirection(c.reversed);
        ring->setPercentage(c.percentage);
        Image frame = target.render();
        std::string name = std::to_string(c.percentage) + (c.reversed ? " reversed" : "");
        EXPECT_EQ(inked(frame, 120.f, 120.f), c.topRight) << name;
        EXPECT_EQ(inked(frame, 120.f, 80.f), c.bottomRight) << name;
        EXPECT_EQ(inked(frame, 80.f, 80.f), c.bottomLeft) << name;
        EXPECT_EQ(inked(frame, 80.f, 120.f), c.topLeft) << name;
    }
    // The last case set 150, so this reads the clamped value; a case added after it would change
    // what is checked.
    EXPECT_EQ(ring->getPercentage(), 100.f);
}

TEST_F(RenderShapesTest, RadialTimerIsTintedAndStaysInsideItsSprite) {
    ProgressTimer* ring = addRing();
    ring->setPercentage(80.f);
    ring->setColor(Color3B(0, 200, 0));
    Image frame = target.render();
    HeadlessRenderer::keep(frame, "progress-timer");
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(120.f, 80.f)), Color4B(0, 200, 0, 255));
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, Rect(50.f, 50.f, 100.f, 100.f), kClear), 0);
}

// The timer shows its picture as it is now: a new, smaller texture at its own size around the same middle, and
// nothing while the picture is hidden.
TEST_F(RenderShapesTest, RadialTimerFollowsItsPictureAndItsVisibility) {
    ProgressTimer* ring = addRing();
    ring->setPercentage(100.f);
    // Around (100, 100) the 50 x 50 picture spans 75 to 125, so (120, 120) is still covered.
    ring->getSprite()->setTexture(writePicture("small-track.png", Image(50, 50, kWhite)));
    Image frame = target.render();
    EXPECT_TRUE(inked(frame, 120.f, 120.f));
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, Rect(75.f, 75.f, 50.f, 50.f), kClear), 0)
        << "drawn at the picture's size, not stretched to the first one's";
    ring->getSprite()->setVisible(false);
    EXPECT_EQ(HeadlessRenderer::countInk(target.render(), Rect(0.f, 0.f, 200.f, 200.f), kClear), 0);
}

TEST_F(RenderShapesTest, ThickLinesAreQuadsOfTheLineWidth) {
    DrawNode* node = DrawNode::create();
    EXPECT_EQ(node->getLineWidth(), 2.f);
    node->setLineWidth(18.f);
    node->drawLine(Vec2(40.f, 100.f), Vec2(160.f, 100.f), Color4F(1.f, 0.f, 0.f, 1.f));
    scene->addChild(node);
    Image frame = target.render();
    HeadlessRenderer::keep(frame, "thick-line");
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(100.f, 108.f)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(100.f, 91.5f)), Color4B(255, 0, 0, 255));
    EXPECT_FALSE(inked(frame, 100.f, 111.f));
    EXPECT_FALSE(inked(frame, 100.f, 89.f));
    // Half of 18 is 9, so the line spans y 91 to 109, and its ends may reach 9 units past x 40 and
    // 160, to 31 and 169.
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, Rect(31.f, 91.f, 138.f, 18.f), kClear), 0);
}

TEST_F(RenderShapesTest, SolidCircleFillsItsDiscAndClearRemovesEverything) {
    DrawNode* node = DrawNode::create();
    node->drawSolidCircle(Vec2(100.f, 100.f), 10.f, 0.f, 20, Color4F(0.f, 0.f, 1.f, 1.f));
    node->drawLine(Vec2(0.f, 0.f), Vec2(50.f, 50.f), Color4F(1.f, 1.f, 1.f, 1.f));
    scene->addChild(node);
    Image frame = target.render();
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(100.f, 108.f)), Color4B(0, 0, 255, 255));
    // (108, 108) lies about 11.3 from the centre, beyond the radius of 10.
    EXPECT_FALSE(inked(frame, 108.f, 108.f)) << "outside the disc, inside its square";
    node->clear();
    EXPECT_EQ(HeadlessRenderer::countInk(target.render(), Rect(0.f, 0.f, 200.f, 200.f), kClear), 0);
}
