#include "blocks/ControlBlockNode.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

using namespace engine;

namespace {

std::atomic<long> gAllocations{0};

} // namespace

// Every heap allocation in the process passes through here, so the walk's own allocations can be counted.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A block of the standard face's proportions without pictures: only its geometry takes part in the walk.
class BareBlock : public ControlBlockNode {
public:
    static BareBlock* create() {
        auto* block = new BareBlock();
        block->init(Color3B::WHITE, Color3B::WHITE, Color4B::WHITE, Color3B::WHITE, Color4B::WHITE);
        block->bodyRect = Rect(0.f, 0.f, 260.f, 55.f);
        block->headAttachOffset = Vec2(0.f, 52.5f);
        block->tailAttachOffset = Vec2(0.f, 2.5f);
        block->headAttachDetectRect = Rect(0.f, 47.f, 260.f, 6.f);
        block->tailAttachDetectRect = Rect(0.f, 2.f, 260.f, 6.f);
        block->autorelease();
        return block;
    }
};

// The canvas's walk over every chain on each move of a drag: `chains` chains of `blocks` blocks on a zoomed canvas,
// the dragged block hovering over the last chain's last block, so every block is asked.
void BM_HitTestOverTheCanvas(benchmark::State& state) {
    const int chains = static_cast<int>(state.range(0));
    const int blocks = static_cast<int>(state.range(1));
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* canvas = Node::create();
    canvas->setScale(0.75f);
    scene->addChild(canvas);
    std::vector<ControlBlockNode*> heads;
    for (int c = 0; c < chains; ++c) {
        ControlBlockNode* previous = nullptr;
        for (int b = 0; b < blocks; ++b) {
            BareBlock* block = BareBlock::create();
            if (previous) {
                block->_addToBlockTail(previous);
            } else {
                block->setPosition(300.f * static_cast<float>(c), 2000.f);
                canvas->addChild(block);
                heads.push_back(block);
            }
            previous = block;
        }
        heads.back()->alignNextBlock(false, false);
    }
    BareBlock* dragged = BareBlock::create();
    scene->addChild(dragged);
    dragged->setPosition(heads.back()->getLastBlockFromChain()->convertToWorldSpace(Vec2(0.f, -20.f)));
    AutoreleasePool::getInstance()->clear();

    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        bool found = false;
        bool changed = false;
        for (ControlBlockNode* head : heads) {
            auto [chainFound, chainChanged] = head->performHitTest(dragged, found, false);
            found = chainFound;
            changed = changed || chainChanged;
        }
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(changed);
    }
    state.counters["blocks"] = static_cast<double>(chains * blocks);
    state.counters["allocations per walk"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    director->reset();
}
BENCHMARK(BM_HitTestOverTheCanvas)->Args({10, 10})->Args({50, 20});

} // namespace

BENCHMARK_MAIN();
