#include "engine/backend/Display.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr std::size_t kRowCount = 1000;
constexpr float kRowHeight = 72.f;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kHighlightTag = 20;
constexpr int kTitleTag = 10;

// Rows built like the project list's: a highlight layer, a title and a description.
class BenchRows : public TableViewDataSource, public TableViewDelegate {
public:
    std::size_t numberOfCellsInTableView(TableView*) override { return kRowCount; }
    Size cellSizeForTable(TableView* table) override { return Size(table->getViewSize().width, kRowHeight); }
    TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            Size size = cellSizeForTable(table);
            cell = TableViewCell::create();
            cell->setContentSize(size);
            cell->addChild(LayerColor::create(Color4B::WHITE, size.width, size.height), 0, kHighlightTag);
            Label* title = Label::createWithSystemFont("", "Arial", 20.f);
            title->setTextColor(Color4B(100, 100, 100, 255));
            title->setPosition(size.width / 2, size.height * 0.65f);
            cell->addChild(title, 1, kTitleTag);
            cell->addChild(LayerColor::create(Color4B(100, 100, 100, 255), size.width - 40.f, 1.f));
        }
        static_cast<Label*>(cell->getChildByTag(kTitleTag))->setString("Project " + std::to_string(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell*) override {}
};

// A headless 768 x 1024 frame running a scene with a full-screen table of kRowCount rows.
class TableScene {
public:
    TableScene() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _display = Display::createHeadless(768, 1024);
        Director* director = Director::getInstance();
        director->reset();
        GLView* view = GLView::createWithFrameSize("bench", _display->getFrameSize());
        view->setDesignResolutionSize(768.f, 1024.f, GLView::ResolutionPolicy::FIXED_WIDTH);
        director->setOpenGLView(view);
        director->setRenderer(&_display->getRenderer());
        FileUtils::getInstance()->setResourceRoot(PLINKIT_RESOURCE_DIR);
        Scene* scene = Scene::create();
        table = TableView::create(&_rows, Size(768.f, 1024.f - 63.f - 46.f));
        table->setDelegate(&_rows);
        table->setPosition(0.f, 46.f);
        scene->addChild(table);
        director->runWithScene(scene);
        director->step(kFrameSeconds);
    }
    ~TableScene() {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
    }

    TableView* table = nullptr;

private:
    BenchRows _rows;
    std::unique_ptr<Display> _display;
};

// One frame of a steady scroll (about 13 rows a second): rows come into sight and are reused, then the frame is
// ticked and, with argument 1, drawn (0 leaves the table's own share). The scroll turns round at either end.
void BM_ScrollFrame(benchmark::State& state) {
    TableScene scene;
    if (state.range(0) == 0) Director::getInstance()->setRenderer(nullptr);
    TableView* table = scene.table;
    float step = 16.f;
    for (auto _ : state) {
        Vec2 offset = table->getContentOffset() + Vec2(0.f, step);
        if (offset.y >= 0.f || offset.y <= table->minContainerOffset().y) step = -step;
        table->setContentOffset(offset);
        Director::getInstance()->step(kFrameSeconds);
    }
}
BENCHMARK(BM_ScrollFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reloading the whole list, as the project list does after every change.
void BM_Reload(benchmark::State& state) {
    TableScene scene;
    for (auto _ : state) {
        scene.table->reloadData();
        // The rows handed out again are autoreleased; drain them as the end of a frame would.
        AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
