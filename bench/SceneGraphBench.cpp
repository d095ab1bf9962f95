#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "tests/support/NullRenderer.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// An editor-sized canvas: chains of blocks nested `depth` deep, `chains` of them, every block with a listener.
Scene* buildCanvas(int chains, int depth) {
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::createWithFrameSize("bench", Size(768.f, 1024.f));
    view->setDesignResolutionSize(768.f, 1024.f, GLView::ResolutionPolicy::FIXED_WIDTH);
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int c = 0; c < chains; ++c) {
        Node* parent = scene;
        for (int d = 0; d < depth; ++d) {
            Node* block = Node::create();
            block->setContentSize(Size(100.f, 40.f));
            block->setPosition(d == 0 ? 10.f * c : 0.f, 40.f);
            parent->addChild(block, d % 2);
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [](Touch*, Event*) { return false; };
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, block);
            parent = block;
        }
    }
    AutoreleasePool::getInstance()->clear();
    return scene;
}

// Every finger-down and -up ranks every listener front to back; a tap must stay far below a frame.
void BM_TouchDownAndUpOverCanvas(benchmark::State& state) {
    buildCanvas(static_cast<int>(state.range(0)), 20);
    GLView* view = Director::getInstance()->getOpenGLView();
    intptr_t id = 1;
    float x = 100.f, y = 500.f;
    for (auto _ : state) {
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
    }
    state.SetItemsProcessed(state.iterations());
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchDownAndUpOverCanvas)->Arg(10)->Arg(100);

// One frame's walk of the tree with transforms, without any drawing cost.
void BM_VisitCanvas(benchmark::State& state) {
    Scene* scene = buildCanvas(static_cast<int>(state.range(0)), 20);
    NullRenderer renderer;
    for (auto _ : state)
        scene->visit(renderer, AffineTransform::IDENTITY);
    Director::getInstance()->reset();
}
BENCHMARK(BM_VisitCanvas)->Arg(10)->Arg(100);

// Leaving the editor cleans up and destroys every block with its listeners.
void BM_TearDownCanvas(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        buildCanvas(static_cast<int>(state.range(0)), 20);
        state.ResumeTiming();
        Director::getInstance()->reset();
    }
}
BENCHMARK(BM_TearDownCanvas)->Arg(100);

// Per-touch-move conversion of a point into a deeply nested block's space.
void BM_ConvertToNodeSpaceDeep(benchmark::State& state) {
    Scene* scene = buildCanvas(1, 40);
    Node* deepest = scene;
    while (deepest->getChildrenCount() > 0)
        deepest = deepest->getChildren().back();
    for (auto _ : state)
        benchmark::DoNotOptimize(deepest->convertToNodeSpace(Vec2(100.f, 500.f)));
    Director::getInstance()->reset();
}
BENCHMARK(BM_ConvertToNodeSpaceDeep);

} // namespace

BENCHMARK_MAIN();
