/*
 * Measures the time and the heap allocations of one hit-test pass of a dragged block over a canvas
 * full of block chains. The scene is built before the timed loop, and each iteration then asks
 * every chain head in turn, handing the found flag from one to the next.
 */
#include "blocks/ControlBlockNode.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// A block of the standard face's proportions without pictures: only its geometry takes part in the walk.
class BareBlock : public ControlBlockNode {
public:
    static BareBlock* create() {
        auto* block = new BareBlock();
        block->init(Color3B::WHITE, Color3B::WHITE, Color4B::WHITE, Color3B::WHITE, Color4B::WHITE);
        // Set after init, so these values are the ones that count. The attach points at 52.5 and
        // 2.5 fall inside their detection strips, which span 47 to 53 and 2 to 8.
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
    // The library may run this function several times for one case, so each run starts from a
    // reset director.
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
                // Only a chain's first block is added to the canvas directly; the others join
                // through the block before them.
                block->_addToBlockTail(previous);
            } else {
                // Bodies 260 wide at steps of 300 leave 40 between chains.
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
    // The dragged block belongs to the scene, not to the scaled canvas, so the spot is converted
    // to world space; the canvas scale of 0.75 turns 20 units into 15.
    dragged->setPosition(heads.back()->getLastBlockFromChain()->convertToWorldSpace(Vec2(0.f, -20.f)));
    // Drops the pool's references before timing starts; the scene tree keeps the blocks alive, and
    // heads holds plain pointers.
    AutoreleasePool::getInstance()->clear();

    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        bool found = false;
        bool changed = false;
        for (ControlBlockNode* head : heads) {
            auto [chainFound, chainChanged] = head->performHitTest(dragged, found, false);
            found = chainFound;
            changed = changed || chainChanged;
        }
        // Counting the difference around the walk leaves out allocations made elsewhere.
        allocations += bench::allocationCount() - before;
        // Uses the results, so the compiler cannot drop the walk.
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(changed);
    }
    state.counters["blocks"] = static_cast<double>(chains * blocks);
    state.counters["allocations per walk"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    director->reset();
}
// The cases cover 100 and 1000 blocks.
BENCHMARK(BM_HitTestOverTheCanvas)->Args({10, 10})->Args({50, 20});

} // namespace

BENCHMARK_MAIN();
