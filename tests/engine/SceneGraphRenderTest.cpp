#include "engine/backend/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HeadlessRenderer.h"

using namespace engine;

namespace {

// A 400 x 600 frame over a 200-wide design: two pixels a design unit.
class SceneGraphRenderTest : public EngineHarness {
protected:
    Size getFramePreset() const override { return Size(400.f, 600.f); }
    float getDesignWidth() const override { return 200.f; }

    LayerColor* box(Node* parent, const Color4B& colour, const Rect& rect, int z) {
        LayerColor* layer = LayerColor::create(colour, rect.size.width, rect.size.height);
        layer->setPosition(rect.origin);
        parent->addChild(layer, z);
        return layer;
    }

    HeadlessRenderer target;
};

const Color4B kClear = Color4B::BLACK;
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

} // namespace

TEST_F(SceneGraphRenderTest, DrawOrderTransformsCascadeAndVisibilityShowOnScreen) {
    Scene* scene = runScene();
    // Overlapping boxes: the later of two equal z on top; a child with z < 0 goes under its parent but, being part
    // of the parent's subtree, over the parent's earlier siblings.
    box(scene, kRed, Rect(10.f, 200.f, 60.f, 60.f), 0);
    LayerColor* green = box(scene, kGreen, Rect(40.f, 230.f, 60.f, 60.f), 0);
    box(green, kBlue, Rect(-20.f, -20.f, 40.f, 40.f), -1);
    box(green, kWhite, Rect(40.f, 40.f, 40.f, 40.f), 1);

    // A holder mirrored in x, then turned 90 degrees clockwise: together a reflection across the diagonal, so its
    // +x axis points up and its +y axis to the right.
    Node* holder = Node::create();
    holder->setPosition(150.f, 100.f);
    holder->setRotation(90.f);
    holder->setScaleX(-1.f);
    scene->addChild(holder);
    box(holder, kRed, Rect(0.f, 0.f, 40.f, 10.f), 0);

    // Faded through a cascading parent, and a hidden subtree that draws nothing.
    LayerColor* faded = box(scene, kWhite, Rect(10.f, 20.f, 40.f, 40.f), 0);
    faded->setCascadeOpacityEnabled(true);
    faded->setOpacity(128);
    box(faded, kBlue, Rect(10.f, 10.f, 20.f, 20.f), 0);
    LayerColor* hidden = box(scene, kWhite, Rect(100.f, 20.f, 40.f, 40.f), 0);
    hidden->setVisible(false);

    Image frame = target.render();
    HeadlessRenderer::keep(frame, "scene-graph-order-transforms");

    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(20.f, 210.f)), kRed);
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(60.f, 250.f)), kGreen) << "equal z: the later child on top";
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(25.f, 215.f)), kBlue);
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(45.f, 235.f)), kGreen) << "the z < 0 child is under its parent";
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(95.f, 285.f)), kWhite);
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(110.f, 300.f)), kWhite);

    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(155.f, 120.f)), kRed);
    EXPECT_EQ(HeadlessRenderer::countInk(frame, Rect(150.f, 100.f, 10.f, 40.f), kClear), 20 * 80);
    EXPECT_EQ(HeadlessRenderer::countInk(frame, Rect(140.f, 0.f, 60.f, 300.f), kClear), 20 * 80)
        << "nothing else in the right-hand strip";

    Color4B fadedWhite = HeadlessRenderer::pixelAt(frame, Vec2(12.f, 22.f));
    Color4B fadedBlue = HeadlessRenderer::pixelAt(frame, Vec2(30.f, 40.f));
    EXPECT_NEAR(fadedWhite.r, 128, 2);
    // The child shows at the parent's 128 over the parent's own half-faded white.
    EXPECT_NEAR(fadedBlue.r, 64, 2);
    EXPECT_NEAR(fadedBlue.b, 191, 2);
    EXPECT_EQ(HeadlessRenderer::countInk(frame, Rect(100.f, 20.f, 40.f, 40.f), kClear), 0);
}
