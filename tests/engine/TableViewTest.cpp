/*
 * Checks that a table view asks for just the rows in sight, reuses their cells while scrolling,
 * and reports touches to its delegate in a fixed order. One helper object is both data source and
 * delegate: it builds or reuses cells on request and logs each request, touch report and button
 * press. Tests scroll by setting the offset or touch the screen in world coordinates, then compare
 * the logs. Several callbacks reload the table from inside a touch, which is where cells and
 * buttons could be lost while still in use.
 */
#include "engine/widgets/TableView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/HeadlessRenderer.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kRowHeight = 50.f;

// Rows of kRowHeight that log what the table tells about them.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    std::size_t numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView* table) override { return Size(table->getViewSize().width, kRowHeight); }
    // The queue is tried first and a cell is built only when it is empty, so made counts real
    // creations while handedOut counts requests. Buttons and paint are added only on creation: a
    // reused cell already has them, and adding them again would stack up copies. The index is left
    // alone here; the table sets it on the returned cell.
    TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->setContentSize(cellSizeForTable(table));
            if (withButtons) addButton(cell);
            if (painted) {
                Size size = cell->getContentSize();
                // The paint starts at the cell's bottom edge and is 4 points short, which leaves a
                // dark gap at the top of each row.
                cell->addChild(LayerColor::create(Color4B(51, 152, 219, 255), size.width, size.height - 4.f));
            }
            ++made;
        }
        handedOut.push_back(idx);
        return cell;
    }
    // A menu item over the whole row, as a row's own button is.
    void addButton(TableViewCell* cell) {
        Size size = cell->getContentSize();
        MenuItem* item = MenuItem::create([this, cell](Ref*) {
            // The index is read at the time of the press, because the same cell and button serve
            // other rows after reuse. It is stored before onPressed runs, since a reload in there
            // may give the cell a new index.
            presses.push_back(cell->getIdx());
            if (onPressed) onPressed();
        });
        item->setContentSize(size);
        item->setPosition(size.width / 2, size.height / 2);
        Menu* menu = Menu::create(item);
        menu->setPosition(Vec2::ZERO);
        cell->addChild(menu);
    }

    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        // Logged before the callback for the same reason: a reload inside onTouched may change
        // what getIdx() returns.
        log.push_back("touched " + std::to_string(cell->getIdx()));
        if (onTouched) onTouched(table, cell);
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        log.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        log.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }

    std::size_t count = 20;
    bool withButtons = false;
    bool painted = false;
    int made = 0;
    std::vector<std::size_t> handedOut;
    std::vector<std::string> log;
    std::function<void(TableView*, TableViewCell*)> onTouched;
    std::vector<std::size_t> presses;
    std::function<void()> onPressed;
};

// A 200 x 200 table at (100, 100): four rows in sight, row 0 at the top.
class TableViewTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        runScene();
        step();
    }

    TableView* makeTable() {
        table = TableView::create(&rows, Size(200.f, 200.f));
        table->setDelegate(&rows);
        table->setPosition(100.f, 100.f);
        // Joining the running scene is what makes the table load its rows, so the data source and
        // delegate are set before it.
        runningScene()->addChild(table);
        return table;
    }

    // World y of the middle of a row, given the content offset now.
    float rowMiddle(std::size_t idx) const {
        Rect rect = table->getCellRect(idx);
        return table->getContainer()->convertToWorldSpace(Vec2(0.f, rect.getMidY())).y;
    }

    Rows rows;
    TableView* table = nullptr;
};

using Indices = std::vector<std::size_t>;
using Log = std::vector<std::string>;

TEST_F(TableViewTest, RowsFillFromTheTopOnceTheTableEntersTheScene) {
    table = TableView::create(&rows, Size(200.f, 200.f));
    rows.count = 0;
    // The table was created while count was 20, so an answer of 0 shows that the count is not
    // fixed at creation.
    EXPECT_EQ(table->getNumberOfCells(), 0u);
    rows.count = 20;
    makeTable();
    EXPECT_EQ(table->getVisibleIndices(), (Indices{0, 1, 2, 3}));
    // The table created first has the same data source but never joined the scene, so any cell it
    // asked for would show up here as an extra entry.
    EXPECT_EQ(rows.handedOut, (Indices{0, 1, 2, 3}));
    // The table's top edge is at 100 + 200 = 300, so the middle of row 0 is at 275 and that of row
    // 3 at 125.
    EXPECT_FLOAT_EQ(rowMiddle(0), 300.f - kRowHeight / 2);
    EXPECT_FLOAT_EQ(rowMiddle(3), 100.f + kRowHeight / 2);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());

    // A list shorter than the view still starts at the top.
    rows.count = 2;
    // Two rows are 100 tall, so the minimum offset becomes 200 - 100 = 100, which lifts them to
    // the top of the view.
    table->reloadData();
    EXPECT_EQ(table->getVisibleIndices(), (Indices{0, 1}));
    EXPECT_FLOAT_EQ(rowMiddle(0), 300.f - kRowHeight / 2);
}

TEST_F(TableViewTest, RowsScrolledOutAreHandedBackThroughTheQueue) {
    makeTable();
    std::vector<TableViewCell*> firstRows = {table->cellAtIndex(0), table->cellAtIndex(1)};
    // Twenty rows are 1000 tall, so the top of the list is at offset -800. Adding 100 pushes rows
    // 0 and 1 out over the top edge and brings in rows 4 and 5.
    table->setContentOffset(table->minContainerOffset() + Vec2(0.f, 2 * kRowHeight));
    EXPECT_EQ(table->getVisibleIndices(), (Indices{2, 3, 4, 5}));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(rows.made, 4) << "rows 4 and 5 reuse the cells of rows 0 and 1";
    // Either cell may serve row 4, as the order in which the queue hands them back is left open.
    EXPECT_TRUE(table->cellAtIndex(4) == firstRows[0] || table->cellAtIndex(4) == firstRows[1]);
    EXPECT_EQ(table->cellAtIndex(4)->getIdx(), 4u);
    EXPECT_FLOAT_EQ(rowMiddle(2), 300.f - kRowHeight / 2);

    // Half a row further: five rows are partly in sight.
    table->setContentOffset(table->getContentOffset() + Vec2(0.f, kRowHeight / 2));
    EXPECT_EQ(table->getVisibleIndices(), (Indices{2, 3, 4, 5, 6}));
    // Only row 6 needs a new cell: half of row 2 is still in sight, so its cell is not free yet.
    EXPECT_EQ(rows.made, 5);
}

TEST_F(TableViewTest, TapHighlightsThenUnhighlightsThenReportsTheRow) {
    makeTable();
    tap(Vec2(150.f, rowMiddle(1)));
    EXPECT_EQ(rows.log, (Log{"highlight 1", "unhighlight 1", "touched 1"}));
}

TEST_F(TableViewTest, FingerThatScrollsOrLeavesReportsNoTouch) {
    makeTable();
    // Scrolling releases the row at once.
    touchDown(Vec2(150.f, rowMiddle(1)));
    touchMove(Vec2(150.f, rowMiddle(1) + 20.f));
    EXPECT_EQ(rows.log, (Log{"highlight 1", "unhighlight 1"}));
    touchUp(Vec2(150.f, 260.f));
    EXPECT_EQ(rows.log.size(), 2u);

    // Lifting just outside the view, without scrolling.
    rows.log.clear();
    // The drag above moved the content, so it is put back to have row 3 at the bottom edge again,
    // from y 100 to 150.
    table->setContentOffset(table->minContainerOffset());
    touchDown(Vec2(150.f, 103.f));
    // 6 points are too few to count as scrolling, but they take the finger across the edge at 100,
    // and that alone must prevent the touched report.
    touchMove(Vec2(150.f, 97.f));
    touchUp(Vec2(150.f, 97.f));
    EXPECT_EQ(rows.log, (Log{"highlight 3", "unhighlight 3"}));

    // A cancel from the platform.
    rows.log.clear();
    touchDown(Vec2(150.f, rowMiddle(2)));
    touchCancel(Vec2(150.f, rowMiddle(2)));
    EXPECT_EQ(rows.log, (Log{"highlight 2", "unhighlight 2"}));
}

TEST_F(TableViewTest, CancelFromCodeReleasesTheRowAndIgnoresTheRestOfTheTouch) {
    makeTable();
    Touch* seen = nullptr;
    auto* spy = EventListenerTouchOneByOne::create();
    // Runs ahead of the table thanks to its priority of -1 and keeps the Touch, so that the test
    // can hand the very same object to the table. The touch still goes on to the table, as the
    // highlight below shows.
    spy->onTouchBegan = [&seen](Touch* touch, Event*) {
        seen = touch;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(spy, -1);

    touchDown(Vec2(150.f, rowMiddle(1)));
    ASSERT_NE(seen, nullptr);
    table->onTouchCancelled(seen, nullptr);
    EXPECT_EQ(rows.log, (Log{"highlight 1", "unhighlight 1"}));
    EXPECT_EQ(table->getTrackedTouchCount(), 0u);

    Vec2 offset = table->getContentOffset();
    // The finger is still down as far as the dispatcher knows, but the table no longer tracks it,
    // so even a long move must not scroll.
    touchMove(Vec2(150.f, rowMiddle(1) + 60.f));
    EXPECT_EQ(table->getContentOffset(), offset);
    touchUp(Vec2(150.f, 150.f));
    EXPECT_EQ(rows.log.size(), 2u);
    // The listener holds a reference to the local variable seen, so it must be gone before the
    // test ends.
    Director::getInstance()->getEventDispatcher()->removeEventListener(spy);
}

TEST_F(TableViewTest, ReloadInsideTheTouchedCallbackIsSafe) {
    makeTable();
    table->setContentOffset(table->minContainerOffset() + Vec2(0.f, 3 * kRowHeight));
    // Reload keeping the offset, as a picker that moves its mark does.
    rows.onTouched = [](TableView* touchedTable, TableViewCell* cell) {
        Vec2 offset = touchedTable->getContentOffset();
        // A reload goes back to the top, hence the saved offset. The cell passed in may be queued
        // or already reused for another row by now, but it has to stay alive until this callback
        // returns.
        touchedTable->reloadData();
        touchedTable->setContentOffset(offset);
        EXPECT_GE(cell->getReferenceCount(), 1u);
    };
    tap(Vec2(150.f, rowMiddle(4)));
    EXPECT_EQ(rows.log, (Log{"highlight 4", "unhighlight 4", "touched 4"}));
    EXPECT_EQ(table->getVisibleIndices(), (Indices{3, 4, 5, 6}));
    // The reload hands the four cells in use back to the queue and takes them out again, so none
    // has to be built.
    EXPECT_EQ(rows.made, 4);
    step();

    // A reload that shrinks the list goes back to the top.
    rows.onTouched = [this](TableView* touchedTable, TableViewCell*) {
        // Three rows are 150 tall, less than the view, so the old offset no longer fits the list
        // and the table has to show all of it from the top.
        rows.count = 3;
        touchedTable->reloadData();
    };
    tap(Vec2(150.f, rowMiddle(5)));
    EXPECT_EQ(table->getVisibleIndices(), (Indices{0, 1, 2}));
    EXPECT_FLOAT_EQ(rowMiddle(0), 300.f - kRowHeight / 2);
    step();
    rows.log.clear();
    // A fresh tap shows that the reload inside the earlier touch left no row highlighted and no
    // finger tracked.
    tap(Vec2(150.f, rowMiddle(2)));
    EXPECT_EQ(rows.log, (Log{"highlight 2", "unhighlight 2", "touched 2"}));
}

TEST_F(TableViewTest, RowButtonsTakeTouchesOnlyInsideTheView) {
    rows.withButtons = true;
    makeTable();
    // Row 0 half scrolled out over the top edge, row 4 half in at the bottom.
    table->setContentOffset(table->minContainerOffset() + Vec2(0.f, kRowHeight / 2));
    // Row 0 now covers y 275 to 325 and row 4 covers 75 to 125. The first two taps hit parts of
    // their buttons beyond the view's edges at 300 and 100; the later ones, at 295 and 105, hit
    // the same buttons inside it.
    tap(Vec2(150.f, 310.f));
    tap(Vec2(150.f, 90.f));
    EXPECT_TRUE(rows.presses.empty());
    EXPECT_TRUE(rows.log.empty()) << "nor does the table take them";

    tap(Vec2(150.f, 295.f));
    tap(Vec2(150.f, 105.f));
    EXPECT_EQ(rows.presses, (Indices{0, 4}));
}

TEST_F(TableViewTest, ReloadInsideARowButtonsOwnCallbackIsSafe) {
    rows.withButtons = true;
    makeTable();
    rows.onPressed = [this] {
        rows.count = 5;
        // The pressed button belongs to a cell that this reload puts back in the queue, so button
        // and cell must outlive their own callback.
        table->reloadData();
    };
    tap(Vec2(150.f, rowMiddle(2)));
    step();
    tap(Vec2(150.f, rowMiddle(3)));
    step();
    EXPECT_EQ(rows.presses, (Indices{2, 3}));
    EXPECT_EQ(table->getVisibleIndices(), (Indices{0, 1, 2, 3}));
    EXPECT_EQ(rows.made, 4) << "the reloads reuse the rows whose buttons were pressed";
}

TEST_F(TableViewTest, RowsAreDrawnOnlyInsideTheView) {
    rows.painted = true;
    makeTable();
    table->setContentOffset(table->minContainerOffset() + Vec2(0.f, kRowHeight / 2));
    HeadlessRenderer renderer;
    Image frame = renderer.render();
    HeadlessRenderer::keep(frame, "TableViewClipped");
    Rect view(100.f, 100.f, 200.f, 200.f);
    Color4B black(0, 0, 0, 255);
    // The rows paint about 200 x 184 points of the view, so this lower bound leaves ample room and
    // only catches rows that are missing.
    EXPECT_GT(HeadlessRenderer::countInk(frame, view, black), 150 * 150);
    EXPECT_EQ(HeadlessRenderer::countInkOutside(frame, view, black), 0);
    // Half of row 0 and half of row 4 show at the edges.
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(200.f, 298.f)), Color4B(51, 152, 219, 255));
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(200.f, 102.f)), Color4B(51, 152, 219, 255));
    // Row 4 covers y 75 to 125 and its paint ends at 121, so 123 falls in its gap.
    EXPECT_EQ(HeadlessRenderer::pixelAt(frame, Vec2(200.f, 123.f)), black) << "the gap at the top of row 4";
}

} // namespace
