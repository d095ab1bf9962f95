#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/SaveDataManager.h"
#include "editor/BlockScrollView.h"
#include "editor/Main.h"
#include "editor/TopmostTouchLayer.h"
#include "engine/backend/Display.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "robot/ToboRobot.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// What a phone needs of a program of a thousand blocks: opening costs no more than five times a hundred blocks'
// and 0.05 ms a block, holds at most 8 KB a block, and a still frame costs what it costs with a hundred.
constexpr double kMaxOpenRatio = 5.0;
constexpr double kMaxMsPerBlock = 0.05;
constexpr double kMaxHeapKBPerBlock = 8.0;
constexpr double kMaxStillFrameRatio = 1.1;

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kChainLength = 50;
constexpr const char* kProjectFile = "bench-program";

struct Device {
    const char* name;
    int frameWidth;
    int frameHeight;
};
constexpr Device kPhone{"phone", 640, 960};
constexpr Device kTablet{"tablet", 768, 1024};

const Device& deviceOf(int64_t index) {
    return index == 0 ? kPhone : kTablet;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The kinds a child's program is mostly made of: waits, chest lights, timed drives and turns, with their values.
std::string blockObject(int kind, const std::string& position, const std::string& next) {
    static const char* const kMembers[] = {
        "\"type\":1000,\"actionDuration\":1.0",
        "\"type\":2000,\"actionDuration\":1.0,\"colorR\":255,\"colorG\":0,\"colorB\":0",
        "\"type\":3001,\"actionDuration\":2.0,\"speed\":2,\"timeSec\":2",
        "\"type\":3003,\"actionDuration\":1.0,\"angle\":90,\"speed\":2",
    };
    std::string object = "{" + std::string(kMembers[kind % 4]) + "," + position;
    if (!next.empty()) object += ",\"nextBlock\":" + next;
    return object + "}";
}

std::string positionMembers(float x, float y) {
    return "\"posX\":" + std::to_string(x) + ",\"posY\":" + std::to_string(y);
}

// A stored program of `blocks` blocks: chains of fifty, each started by a start block, side by side; or, with
// `oneBlockChains`, that many chains of one block each in a grid.
std::string programText(int blocks, bool oneBlockChains = false) {
    std::string chains;
    auto append = [&chains](const std::string& chain) {
        if (!chains.empty()) chains += ",";
        chains += chain;
    };
    if (oneBlockChains) {
        for (int i = 0; i < blocks; ++i)
            append(blockObject(i, positionMembers(300.f * static_cast<float>(i % 50), -80.f * (i / 50)), ""));
    } else {
        for (int c = 0; c * kChainLength < blocks; ++c) {
            std::string chain;
            for (int b = kChainLength - 1; b >= 1; --b)
                chain = blockObject(c + b, positionMembers(0.f, -52.f), chain);
            chain = "{\"type\":0,\"actionDuration\":1.0," + positionMembers(300.f * static_cast<float>(c), 0.f) +
                    ",\"nextBlock\":" + chain + "}";
            append(chain);
        }
    }
    return "{\"blocks\":[" + chains + "],\"title\":\"Bench\",\"filename\":\"" + kProjectFile + "\"}";
}

// The process's stand-in for a device: a writable folder of its own, the built resources, an offscreen frame laid
// out the way launch lays out the device, the English texts.
class Environment {
public:
    static Environment& get() {
        static Environment environment;
        return environment;
    }

    void useDevice(const Device& device) {
        Director* director = Director::getInstance();
        closeEditor();
        director->reset();
        GLView* view = GLView::createWithFrameSize("bench", Size(device.frameWidth, device.frameHeight));
        const bool wide = static_cast<float>(device.frameWidth) / static_cast<float>(device.frameHeight) >= 0.75f;
        const Size design = wide ? Size(768.f, 1024.f) : Size(320.f, 480.f);
        view->setDesignResolutionSize(design.width, design.height, GLView::ResolutionPolicy::FIXED_WIDTH);
        director->setOpenGLView(view);
        director->setContentScaleFactor(768.f / design.width);
        FileUtils::getInstance()->setSearchResolutionsOrder({wide ? "sd" : "hd"});
        _display = Display::createHeadless(device.frameWidth, device.frameHeight);
        director->setRenderer(&_display->getRenderer());
        director->runWithScene(Scene::create());
        director->step(kFrameSeconds);
    }

    // Stores the text as the project's file and opens the project as the project list does, up to its first frame.
    Main* openEditor(const std::string& text) {
        closeEditor();
        SaveDataManager::sharedInstance()->saveProjectWithFilename(kProjectFile, text);
        return openStored();
    }
    Main* openStored() {
        Scene* scene = Main::createScene(kProjectTypeTobo, kProjectFile, "", "");
        _editor = dynamic_cast<Main*>(scene->getChildren().at(0));
        Director::getInstance()->replaceScene(scene);
        Director::getInstance()->step(kFrameSeconds);
        return _editor;
    }
    void closeEditor() {
        if (!_editor) return;
        BlockInterruptManager::sharedInstance()->stopProgram();
        _editor = nullptr;
        Director::getInstance()->replaceScene(Scene::create());
        Director::getInstance()->step(kFrameSeconds);
    }

    void frames(float seconds) {
        for (float t = 0.f; t < seconds; t += kFrameSeconds)
            Director::getInstance()->step(kFrameSeconds);
    }

    void touch(int phase, const Vec2& designPoint) {
        GLView* view = Director::getInstance()->getOpenGLView();
        const Vec2 frame = view->convertDesignPointToFrame(designPoint);
        const intptr_t id = 1;
        if (phase == 0) view->handleTouchesBegin(1, &id, &frame.x, &frame.y);
        if (phase == 1) view->handleTouchesMove(1, &id, &frame.x, &frame.y);
        if (phase == 2) view->handleTouchesEnd(1, &id, &frame.x, &frame.y);
    }

private:
    Environment() {
        _folder = std::filesystem::temp_directory_path() / ("plinkit-editor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_folder);
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(PLINKIT_RESOURCE_DIR);
        files->setWritablePath(_folder.string() + "/");
        SaveDataManager::sharedInstance()->reloadFromWritablePath();
        SaveDataManager::sharedInstance()->createProject("Bench", kProjectFile, "", kProjectTypeTobo);
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
    }
    ~Environment() {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    std::filesystem::path _folder;
    std::unique_ptr<Display> _display;
    Main* _editor = nullptr;
};

struct OpenCost {
    double seconds = 0;
    long heapBytes = 0;
    long allocations = 0;
};

// Opening a stored program up to its first frame: the time, the heap the open editor holds and the allocations
// made, against an editor closed before.
OpenCost measureOpen(const std::string& text) {
    Environment& environment = Environment::get();
    environment.closeEditor();
    SaveDataManager::sharedInstance()->saveProjectWithFilename(kProjectFile, text);
    const long heapBefore = bench::heapBytesInUse();
    const long allocationsBefore = bench::allocationCount();
    const auto start = Clock::now();
    environment.openStored();
    OpenCost cost;
    cost.seconds = secondsSince(start);
    cost.allocations = bench::allocationCount() - allocationsBefore;
    cost.heapBytes = bench::heapBytesInUse() - heapBefore;
    return cost;
}

// The editor with no blocks, which every figure per block leaves out. Opened twice, so pictures and fonts that
// stay loaded for the process are not counted against the blocks.
OpenCost emptyEditorCost(const Device& device) {
    Environment::get().useDevice(device);
    measureOpen(programText(0));
    OpenCost best = measureOpen(programText(0));
    for (int i = 0; i < 2; ++i) {
        OpenCost again = measureOpen(programText(0));
        if (again.seconds < best.seconds) best.seconds = again.seconds;
    }
    return best;
}

void BM_OpenProgram(benchmark::State& state) {
    const Device& device = deviceOf(state.range(0));
    const int blocks = static_cast<int>(state.range(1));
    const OpenCost empty = emptyEditorCost(device);
    const std::string text = programText(blocks);
    OpenCost total;
    for (auto _ : state) {
        OpenCost cost = measureOpen(text);
        state.SetIterationTime(cost.seconds);
        total.seconds += cost.seconds;
        total.heapBytes += cost.heapBytes;
        total.allocations += cost.allocations;
    }
    Environment::get().closeEditor();
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(device.name);
    state.counters["blocks"] = blocks;
    state.counters["heap_MB"] = static_cast<double>(total.heapBytes) / n / 1e6;
    state.counters["heap_KB_per_block"] = (static_cast<double>(total.heapBytes) / n - empty.heapBytes) / blocks / 1e3;
    state.counters["allocs_per_block"] =
        (static_cast<double>(total.allocations) / n - static_cast<double>(empty.allocations)) / blocks;
}
BENCHMARK(BM_OpenProgram)
    ->ArgsProduct({{0, 1}, {100, 1000}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Many small chains on a phone, the shape of program that holds the most captions per block.
void BM_OpenOneBlockChains(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    const OpenCost empty = emptyEditorCost(kPhone);
    const std::string text = programText(blocks, true);
    long heap = 0;
    for (auto _ : state) {
        OpenCost cost = measureOpen(text);
        heap = cost.heapBytes;
        state.SetIterationTime(cost.seconds);
    }
    Environment::get().closeEditor();
    state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
    state.counters["heap_KB_per_block"] = static_cast<double>(heap - empty.heapBytes) / blocks / 1e3;
}
BENCHMARK(BM_OpenOneBlockChains)->Arg(5000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// 100 and 1,000 blocks opened in turn under the same conditions: the ratio of the two, the cost of each block past
// the hundredth, and the heap each block of the larger program holds beyond the empty editor's.
void BM_OpenScaling(benchmark::State& state) {
    const Device& device = deviceOf(state.range(0));
    const OpenCost empty = emptyEditorCost(device);
    const std::string small = programText(100);
    const std::string large = programText(1000);
    double smallSeconds = std::numeric_limits<double>::max();
    double largeSeconds = std::numeric_limits<double>::max();
    long largeHeap = 0;
    for (auto _ : state) {
        smallSeconds = std::min(smallSeconds, measureOpen(small).seconds);
        OpenCost cost = measureOpen(large);
        largeSeconds = std::min(largeSeconds, cost.seconds);
        largeHeap = cost.heapBytes;
        state.SetIterationTime(cost.seconds);
    }
    Environment::get().closeEditor();
    state.SetLabel(device.name);
    const double ratio = largeSeconds / smallSeconds;
    const double msPerBlock = (largeSeconds - smallSeconds) / 900.0 * 1e3;
    const double heapKBPerBlock = static_cast<double>(largeHeap - empty.heapBytes) / 1000.0 / 1e3;
    state.counters["ratio_1000_to_100"] = ratio;
    state.counters["ms_per_block"] = msPerBlock;
    state.counters["heap_KB_per_block"] = heapKBPerBlock;
    state.counters["targets_met"] =
        ratio <= kMaxOpenRatio && msPerBlock <= kMaxMsPerBlock && heapKBPerBlock <= kMaxHeapKBPerBlock;
}
BENCHMARK(BM_OpenScaling)->DenseRange(0, 1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tablet editor with a program open and settled (scroll bars faded, alignments done).
Main* openSettled(int blocks) {
    Environment& environment = Environment::get();
    environment.useDevice(kTablet);
    Main* editor = environment.openEditor(programText(blocks));
    environment.frames(1.f);
    return editor;
}

// A frame with nothing moving that is drawn all the same (as after a tap that changed nothing): the cost of the
// view, however many blocks lie outside it.
void drawnStillFrame() {
    Director::getInstance()->setNeedsRedraw();
    Director::getInstance()->step(kFrameSeconds);
}

double timeDrawnFrames(int count) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        drawnStillFrame();
    return secondsSince(start) / count;
}

void BM_StillFrame(benchmark::State& state) {
    openSettled(static_cast<int>(state.range(0)));
    const long allocationsBefore = bench::allocationCount();
    for (auto _ : state)
        drawnStillFrame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    Environment::get().closeEditor();
}
BENCHMARK(BM_StillFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame with nothing moving as the loop runs it: the clock steps, nothing is drawn.
void BM_StillStep(benchmark::State& state) {
    openSettled(static_cast<int>(state.range(0)));
    const unsigned long drawnBefore = Director::getInstance()->getDrawnFrames();
    for (auto _ : state)
        Director::getInstance()->step(kFrameSeconds);
    state.counters["frames_drawn"] = static_cast<double>(Director::getInstance()->getDrawnFrames() - drawnBefore);
    Environment::get().closeEditor();
}
BENCHMARK(BM_StillStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Drawn still frames of both programs in turn; the time reported is the 1,000-block program's.
void BM_StillFrameScaling(benchmark::State& state) {
    constexpr int kFrames = 60;
    double small = std::numeric_limits<double>::max();
    double large = std::numeric_limits<double>::max();
    for (auto _ : state) {
        openSettled(100);
        small = std::min(small, timeDrawnFrames(kFrames));
        openSettled(1000);
        const double frame = timeDrawnFrames(kFrames);
        large = std::min(large, frame);
        state.SetIterationTime(frame);
    }
    Environment::get().closeEditor();
    state.counters["ratio_1000_to_100"] = large / small;
    state.counters["targets_met"] = large / small <= kMaxStillFrameRatio;
}
BENCHMARK(BM_StillFrameScaling)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The chain whose head lies nearest the middle of the canvas's view.
ControlBlockNode* chainInView(Main* editor) {
    BlockScrollView* canvas = editor->getBlockScrollView();
    const Vec2 middle = canvas->convertToWorldSpace(Vec2(canvas->getViewSize().width / 2, 0.f));
    ControlBlockNode* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (ControlBlockNode* head : canvas->getHeadNodes()) {
        const float distance = std::fabs(head->convertToWorldSpace(Vec2::ZERO).x - middle.x);
        if (distance < best) {
            best = distance;
            nearest = head;
        }
    }
    return nearest;
}

// A frame while the chain in view runs block after block (highlights, robot commands, timers): 40 s of frames, well
// inside the 49 blocks' run, which the benchmark checks is still going at the end. Only the frames in which a
// highlight changes are drawn.
void BM_RunningChainFrame(benchmark::State& state) {
    Main* editor = openSettled(static_cast<int>(state.range(0)));
    auto* robot = new ToboRobot();
    robot->identifier = "bench-robot";
    ControlBlockNode* chain = chainInView(editor);
    chain->getNextBlock()->executeBlock(robot);
    Environment::get().frames(0.5f);
    const unsigned long drawnBefore = Director::getInstance()->getDrawnFrames();
    for (auto _ : state)
        Director::getInstance()->step(kFrameSeconds);
    state.counters["share_drawn"] = static_cast<double>(Director::getInstance()->getDrawnFrames() - drawnBefore) /
                                    static_cast<double>(state.iterations());
    if (!chain->getExecutingBlockInChain()) state.SkipWithError("the chain ended before the frames were timed");
    Environment::get().closeEditor();
    robot->release();
}
BENCHMARK(BM_RunningChainFrame)->Arg(100)->Arg(1000)->Iterations(2400)->Unit(benchmark::kMicrosecond);

// Where a finger takes a block: on its body, left of the edit buttons.
Vec2 grabPoint(const ControlBlockNode* block) {
    return block->convertToWorldSpace(Vec2(20.f, block->getContentSize().height / 2));
}

// The lowest block of the chain whose grab point lies in the canvas's view, a margin inside its edges: a block
// the canvas takes a touch on. Null when none does.
ControlBlockNode* lowestBlockInView(Main* editor, ControlBlockNode* head) {
    constexpr float kMargin = 20.f;
    BlockScrollView* canvas = editor->getBlockScrollView();
    const Size view = canvas->getViewSize();
    const Rect inside = canvas->getNodeToWorldTransform().apply(
        Rect(kMargin, kMargin, view.width - 2 * kMargin, view.height - 2 * kMargin));
    ControlBlockNode* lowest = nullptr;
    for (ControlBlockNode* block = head; block; block = block->getNextBlock())
        if (inside.containsPoint(grabPoint(block))) lowest = block;
    return lowest;
}

// A long press lifts the lowest block in view of the chain in view, with the blocks below it; the finger carries
// them 300 units across the canvas in 30 framed moves (each one a snap test over every chain) and drops them on the
// neighbouring chain, where they snap; until the drop has settled. The run stops with an error unless the press
// picked the block and the drop put it down off its old chain.
void BM_DragBlock(benchmark::State& state) {
    constexpr int kMoves = 30;
    Environment& environment = Environment::get();
    const std::string text = programText(static_cast<int>(state.range(0)));
    environment.useDevice(kTablet);
    int carried = 0;
    for (auto _ : state) {
        Main* editor = environment.openEditor(text);
        environment.frames(1.f);
        ControlBlockNode* block = lowestBlockInView(editor, chainInView(editor));
        if (!block) {
            state.SkipWithError("no block of the chain in view lies in the canvas's view");
            break;
        }
        ControlBlockNode* const before = block->getPreviousBlock();
        carried = 0;
        for (ControlBlockNode* b = block; b; b = b->getNextBlock())
            ++carried;
        const Vec2 from = grabPoint(block);
        const Vec2 to = from + Vec2(-300.f, 120.f);
        const auto start = Clock::now();
        environment.touch(0, from);
        environment.frames(0.35f);
        const bool picked = editor->getDragLayer()->getDraggingNode() == block;
        for (int i = 1; i <= kMoves; ++i) {
            environment.touch(1, from + (to - from) * (static_cast<float>(i) / kMoves));
            Director::getInstance()->step(kFrameSeconds);
        }
        environment.touch(2, to);
        environment.frames(0.3f);
        state.SetIterationTime(secondsSince(start));
        if (!picked) {
            state.SkipWithError("the long press picked no block");
            break;
        }
        if (editor->getDragLayer()->getDraggingNode() || block->getPreviousBlock() == before) {
            state.SkipWithError("the dragged blocks were not put down elsewhere");
            break;
        }
    }
    state.counters["blocks_carried"] = carried;
    environment.closeEditor();
}
BENCHMARK(BM_DragBlock)->Arg(100)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
