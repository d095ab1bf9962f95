/*
 * Measures what drawing one frame costs for scenes of different sizes, in time and in allocations.
 * A fixture points the shared Director at an offscreen display, builds a scene and draws a few
 * untimed frames; the benchmarks then force redraws through it. Since the Director is shared, one
 * fixture must be gone before the next is built. One benchmark times each size alone, the other
 * compares two sizes within the same iteration.
 */
#include "engine/backend/Display.h"
#include "engine/backend/Image.h"
#include "engine/backend/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace engine;

namespace {

constexpr int kFrameWidth = 768;
constexpr int kFrameHeight = 1024;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kNodesPerGroup = 10;
constexpr int kWarmUpFrames = 3;

// The picture is square, so (y, y) stays inside it while the diagonal is made transparent. The
// returned texture carries a reference that the caller must release.
Texture2D* makeTexture(const Color4B& color) {
    Image picture(32, 32, color);
    for (int y = 0; y < 32; ++y)
        picture.setPixel(y, y, Color4B(0, 0, 0, 0));
    Texture2D* texture = Texture2D::createWithImage(std::move(picture));
    texture->retain();
    return texture;
}

// A static scene like an editor canvas: groups of ten children (mostly sprites of two pictures, some colour
// layers, a label and a drawing), spread over the frame.
Scene* buildScene(int nodeCount, Texture2D* blockTexture, Texture2D* iconTexture) {
    // The view must be set on the Director beforehand, as the visible size read here is the
    // divisor that wraps group positions into the frame.
    Scene* scene = Scene::create();
    Size visible = Director::getInstance()->getVisibleSize();
    Node* group = nullptr;
    for (int i = 0; i < nodeCount; ++i) {
        // Groups come on top of nodeCount: 100 nodes make 10 groups besides. Node 23, for example,
        // is child 3 of group 2; the group sits at (194, 122) in a 768 by 1024 view and the child
        // at (27, 14) within it.
        if (i % kNodesPerGroup == 0) {
            group = Node::create();
            int g = i / kNodesPerGroup;
            group->setPosition((g * 97) % static_cast<int>(visible.width), (g * 61) % static_cast<int>(visible.height));
            scene->addChild(group);
        }
        Node* node = nullptr;
        switch (i % kNodesPerGroup) {
        case 6:
        case 7:
            node = LayerColor::create(Color4B(200, 80, 40, 255), 24.f, 12.f);
            break;
        case 8:
            node = Label::createWithSystemFont("Move", "Helvetica", 14.f);
            break;
        case 9: {
            DrawNode* drawing = DrawNode::create();
            drawing->drawSolidCircle(Vec2::ZERO, 6.f, 0.f, 16, Color4F(0.2f, 0.4f, 0.9f, 1.f));
            node = drawing;
            break;
        }
        default:
            // Slots 0 to 5 land here, so six nodes in ten are sprites, alternating between the two
            // textures.
            node = Sprite::createWithTexture(i % 2 ? blockTexture : iconTexture);
            node->setColor(Color3B(255, 220, 0));
            break;
        }
        node->setPosition(static_cast<float>((i % kNodesPerGroup) * 9), static_cast<float>((i % 3) * 7));
        group->addChild(node);
    }
    return scene;
}

// The director, an offscreen frame and a built scene, torn down with the benchmark.
class FrameFixture {
public:
    explicit FrameFixture(int nodeCount) {
        Director* director = Director::getInstance();
        director->reset();
        GLView* view = GLView::createWithFrameSize("bench", Size(kFrameWidth, kFrameHeight));
        view->setDesignResolutionSize(kFrameWidth, kFrameHeight, GLView::ResolutionPolicy::FIXED_WIDTH);
        director->setOpenGLView(view);
        _display = Display::createHeadless(kFrameWidth, kFrameHeight);
        director->setRenderer(&_display->getRenderer());
        _blockTexture = makeTexture(Color4B(255, 255, 255, 255));
        _iconTexture = makeTexture(Color4B(120, 200, 255, 255));
        _scene = buildScene(nodeCount, _blockTexture, _iconTexture);
        // The fixture's own reference keeps the scene valid until the destructor releases it,
        // whatever the Director does with its own.
        _scene->retain();
        director->runWithScene(_scene);
        // Work done just once, on the first frames, is spent here and stays out of the timed
        // loops.
        for (int i = 0; i < kWarmUpFrames; ++i)
            frame();
    }
    // The Director is reset while the display still exists, because it was handed that display's
    // renderer; `_display` is destroyed after this body ends. The pool is cleared last, so
    // autoreleased objects do not carry over into the next fixture's figures.
    ~FrameFixture() {
        Director::getInstance()->reset();
        _scene->release();
        _blockTexture->release();
        _iconTexture->release();
        AutoreleasePool::getInstance()->clear();
    }

    // Tick, visit, draw, drain: one frame as the host runs it when something changed (a still frame is not drawn).
    void frame() {
        Director::getInstance()->setNeedsRedraw();
        Director::getInstance()->step(kFrameSeconds);
    }

private:
    std::unique_ptr<Display> _display;
    Texture2D* _blockTexture;
    Texture2D* _iconTexture;
    Scene* _scene;
};

void BM_Frame(benchmark::State& state) {
    long allocationsBefore = bench::allocationCount();
    FrameFixture fixture(static_cast<int>(state.range(0)));
    // This covers the whole constructor: display, textures and warm-up frames as well as the
    // scene.
    state.counters["allocs_to_build"] = static_cast<double>(bench::allocationCount() - allocationsBefore);
    allocationsBefore = bench::allocationCount();
    for (auto _ : state)
        fixture.frame();
    // Read while the fixture is alive, so teardown does not count towards the frames.
    long allocations = bench::allocationCount() - allocationsBefore;
    state.counters["nodes"] = static_cast<double>(state.range(0));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Frames of both scenes timed side by side, so the ratio is measured under the same conditions; the time
// reported is the 1,000-node frame's.
void BM_FrameScaling(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 20;
    // Gives the mean seconds of one frame over 20, with building and teardown outside the clock.
    auto timeFrames = [](FrameFixture& fixture) {
        auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i)
            fixture.frame();
        return std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
    };
    double small = 0.0, large = 0.0;
    for (auto _ : state) {
        double smallFrame = 0.0, largeFrame = 0.0;
        {
            // The inner scope destroys the small scene's fixture before the large one takes over
            // the Director.
            FrameFixture fixture(100);
            smallFrame = timeFrames(fixture);
        }
        {
            FrameFixture fixture(1000);
            largeFrame = timeFrames(fixture);
        }
        small += smallFrame;
        large += largeFrame;
        state.SetIterationTime(largeFrame);
    }
    // Both sums cover the same iterations, so their quotient is the ratio of the means: 0.010 s
    // against 0.060 s gives 6.
    state.counters["ratio_1000_to_100"] = small > 0.0 ? large / small : 0.0;
}
// The count is fixed because the reported time is a single frame, while each iteration also builds
// two scenes; a count chosen from that time would run far longer than it suggests.
BENCHMARK(BM_FrameScaling)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
