/*
 * Plays one flip of 0.3 seconds and samples it at a quarter, at three quarters and at its end. The
 * red and blue layers tell which scene is drawn, and black near the left edge shows that the scene
 * is narrower than the screen. Taps made on the way must reach neither layer.
 */
#include "tests/support/RenderHarness.h"
#include "tests/support/TouchCountingLayer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFlipX.h"
#include "engine/services/Director.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Vec2 kCentre(100.f, 100.f);
const Vec2 kNearLeftEdge(10.f, 100.f);

using TransitionTest = RenderHarness;

} // namespace

TEST_F(TransitionTest, FlipTurnsTheOutSceneAwayThenBringsTheInSceneAndRefusesInputMeanwhile) {
    TouchCountingLayer* outLayer = TouchCountingLayer::create(kRed);
    scene->addChild(outLayer);
    Scene* in = Scene::create();
    TouchCountingLayer* inLayer = TouchCountingLayer::create(kBlue);
    in->addChild(inLayer);

    director()->replaceScene(TransitionFlipX::create(0.3f, in));
    step();
    ASSERT_NE(dynamic_cast<TransitionFlipX*>(runningScene()), nullptr);
    EXPECT_TRUE(in->isRunning());
    tap(kCentre);

    advance(0.075f);
    // A quarter of the time is half of the out scene's turn, so it stands at 45 degrees: its width
    // is the zoom times cos(pi/4), about 0.71, and its height the zoom alone.
    float quarterZoom = 1.f - 0.5f * TransitionFlipX::kSmallestZoom;
    EXPECT_NEAR(scene->getScaleX(), quarterZoom * std::cos(std::numbers::pi_v<float> / 4.f), 1e-3);
    EXPECT_NEAR(scene->getScaleY(), quarterZoom, 1e-3);
    Image quarter = target.render();
    HeadlessRenderer::keep(quarter, "flip-x-quarter");
    EXPECT_EQ(HeadlessRenderer::pixelAt(quarter, kCentre), kRed);
    EXPECT_EQ(HeadlessRenderer::pixelAt(quarter, kNearLeftEdge), Color4B::BLACK);

    advance(0.15f);
    Image threeQuarters = target.render();
    EXPECT_EQ(HeadlessRenderer::pixelAt(threeQuarters, kCentre), kBlue);
    EXPECT_EQ(HeadlessRenderer::pixelAt(threeQuarters, kNearLeftEdge), Color4B::BLACK);
    tap(kCentre);
    EXPECT_NE(runningScene(), in);
    // Covers both taps so far, and comes before the flip ends because outLayer must not be read
    // after that.
    EXPECT_EQ(outLayer->touches + inLayer->touches, 0);

    // The out scene and its layer go once the flip ends.
    advance(0.075f);
    EXPECT_EQ(runningScene(), in);
    EXPECT_EQ(in->getScaleX(), 1.f);
    EXPECT_EQ(in->getScaleY(), 1.f);
    EXPECT_EQ(HeadlessRenderer::pixelAt(target.render(), kNearLeftEdge), kBlue);
    tap(kCentre);
    EXPECT_EQ(inLayer->touches, 1);
}
