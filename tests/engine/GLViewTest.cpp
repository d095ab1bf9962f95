/*
 * Checks how the view maps frame pixels to design units and how it filters touch input. The
 * harness supplies the current view and director; the sizing test makes views of its own and hands
 * each to the director, which must then report the same sizes. The touch test is one sequence in
 * which each step depends on the fingers left down before it.
 */
#include "engine/services/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/services/Director.h"
#include "tests/support/EngineHarness.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

namespace {

class GLViewTest : public EngineHarness {};

struct FrameCase {
    Size frame;
    float designWidth;
    float scale;
    float designHeight;
};

} // namespace

TEST_F(GLViewTest, FixedWidthKeepsTheDesignWidthAndFollowsTheFrameShape) {
    const FrameCase cases[] = {
        {{768.f, 1024.f}, 768.f, 1.f, 1024.f},
        {{1536.f, 2048.f}, 768.f, 2.f, 1024.f},
        {{1080.f, 1920.f}, 360.f, 3.f, 640.f},
        {{750.f, 1334.f}, 375.f, 2.f, 667.f},
    };
    for (const FrameCase& c : cases) {
        GLView* v = GLView::createWithFrameSize("t", c.frame);
        // FIXED_WIDTH derives the height, so the 480 passed here has no effect. The scale is frame
        // width over design width, 1080 / 360 = 3, and the height follows as 1920 / 3 = 640.
        v->setDesignResolutionSize(c.designWidth, 480.f, GLView::ResolutionPolicy::FIXED_WIDTH);
        EXPECT_FLOAT_EQ(v->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(v->getScaleY(), c.scale);
        EXPECT_FLOAT_EQ(v->getDesignResolutionSize().width, c.designWidth);
        EXPECT_FLOAT_EQ(v->getDesignResolutionSize().height, c.designHeight);
        director()->setOpenGLView(v);
        EXPECT_EQ(director()->getWinSize(), v->getDesignResolutionSize());
        EXPECT_EQ(director()->getVisibleSize(), v->getDesignResolutionSize());
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    }
}

TEST_F(GLViewTest, FramePixelsBecomeDesignUnitsWithYUp) {
    setFrameSize(Size(1536.f, 2048.f));
    // At a scale of 2, x is 300 / 2 = 150. Frame y runs downwards, so it is flipped first: (2048 -
    // 48) / 2 = 1000.
    Vec2 p = view()->convertFramePointToDesign(300.f, 48.f);
    EXPECT_FLOAT_EQ(p.x, 150.f);
    EXPECT_FLOAT_EQ(p.y, 1000.f);
    Vec2 back = view()->convertDesignPointToFrame(p);
    EXPECT_FLOAT_EQ(back.x, 300.f);
    EXPECT_FLOAT_EQ(back.y, 48.f);
}

TEST_F(GLViewTest, ContextAttributesDefaultToEightBitColourDepth24Stencil8) {
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(GLViewTest, MalformedTouchInputIsIgnored) {
    runScene();
    int began = 0, ended = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    float nan = std::numeric_limits<float>::quiet_NaN();
    intptr_t id = 1;
    float x = 10.f, y = 10.f;
    // This begin is dropped for its NaN, so finger 1 is not down and the valid end that follows
    // has nothing to finish.
    view()->handleTouchesBegin(1, &id, &nan, &y);
    view()->handleTouchesEnd(1, &id, &x, &y);
    EXPECT_EQ(began, 0);
    EXPECT_EQ(ended, 0);

    view()->handleTouchesBegin(1, &id, &x, &y);
    view()->handleTouchesBegin(1, &id, &x, &y);
    EXPECT_EQ(began, 1) << "a second begin for a finger already down";

    std::vector<intptr_t> many;
    std::vector<float> xs, ys;
    // Fresh ids, while finger 1 is still down from before. The count must stop at the limit.
    for (int i = 0; i < 20; ++i) {
        many.push_back(100 + i);
        xs.push_back(1.f);
        ys.push_back(1.f);
    }
    view()->handleTouchesBegin(20, many.data(), xs.data(), ys.data());
    EXPECT_EQ(view()->getTouchCount(), static_cast<std::size_t>(GLView::kMaxTouches));
    view()->cancelAllTouches();
    EXPECT_EQ(view()->getTouchCount(), 0u);
    // Nothing is asserted afterwards; the call only has to return normally.
    view()->handleMouseScroll(nan, 1.f, 0.f, 1.f, false);
}
