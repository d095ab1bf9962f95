/*
 * Checks how a swipe row opens and closes, by touch and by call, and what it tells its delegate on
 * the way. Most tests place a single row at a fixed spot, send it touches or calls, let the slide
 * run out, and compare both its layout and the log of a recording delegate. The last test puts
 * rows into a table to see how touches are divided between the row, its button and the table.
 * Positions follow from the row's size: a quarter of its 320 width is both the button's width and
 * the distance a swipe has to exceed.
 */
#include "app/SwipeDeleteTableCell.h"

#include "app/SwipeDeleteTableCellDelegate.h"
#include "engine/events/Touch.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "tests/support/EngineHarness.h"
#include "ui/LocalizedString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const Size kRowSize(320.f, 72.f);
const Vec2 kRowOrigin(100.f, 100.f);
// A finger lands near the right end of the row, so swipes of either way stay inside the frame.
const Vec2 kStart = kRowOrigin + Vec2(300.f, 30.f);

// Writes down what a row tells: "press", "enable <touch id>", "disable <touch id>" ("-" when no touch).
class Recorder : public SwipeDeleteTableCellDelegate {
public:
    void cellDidPressDelete(SwipeDeleteTableCell*) override { log.push_back("press"); }
    void cellDidEnableEdittingMode(SwipeDeleteTableCell*, Touch* touch) override {
        log.push_back("enable " + idOf(touch));
    }
    void cellDidDisableEdittingMode(SwipeDeleteTableCell*, Touch* touch) override {
        log.push_back("disable " + idOf(touch));
    }
    // A change made by a call has no touch behind it, so the log can tell it apart from a swipe.
    static std::string idOf(Touch* touch) { return touch ? std::to_string(touch->getId()) : "-"; }

    std::vector<std::string> log;
};

class SwipeDeleteTableCellTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
        runScene();
        step();
    }

    // Adds a closed row to the running scene; the scene keeps it until the test removes it.
    SwipeDeleteTableCell* addRow() {
        SwipeDeleteTableCell* row = SwipeDeleteTableCell::create(kRowSize);
        row->setPosition(kRowOrigin);
        row->setDelegate(&recorder);
        runningScene()->addChild(row);
        return row;
    }

    // The button is 80 wide, so its centre lies at 320 + 40 = 360 when closed, and at 320 - 40 =
    // 280 when open, with the content moved left by 80. Closed also means disabled, since the
    // button would otherwise take touches beside the row.
    static void expectClosed(SwipeDeleteTableCell* row) {
        EXPECT_FALSE(row->isDeleteMode());
        EXPECT_EQ(row->getContentNode()->getPosition(), Vec2::ZERO);
        EXPECT_EQ(row->getDeleteButton()->getPosition(), Vec2(360.f, 36.f)) << "just beyond the right edge";
        EXPECT_FALSE(row->getDeleteButton()->isEnabled());
    }
    static void expectOpen(SwipeDeleteTableCell* row) {
        EXPECT_TRUE(row->isDeleteMode());
        EXPECT_EQ(row->getContentNode()->getPosition(), Vec2(-80.f, 0.f));
        EXPECT_EQ(row->getDeleteButton()->getPosition(), Vec2(280.f, 36.f)) << "over the right quarter";
        EXPECT_TRUE(row->getDeleteButton()->isEnabled());
    }

    Recorder recorder;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(SwipeDeleteTableCellTest, SwipesOfMoreThanAQuarterOpenAndCloseTheRow) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves; // relative to where the finger landed
        bool open;
        Log log;
    };
    // The limit is strict: 80 to the left does nothing, 81 opens. Closing is measured from where
    // the finger landed and not from its farthest point, so after -120 a return to 80 leaves the
    // row open and one to 81 closes it. The row opens during the move, since the finger that ends
    // at 80 to the right still leaves it open. Vertical movement neither opens the row nor
    // prevents a wide enough swipe from doing so.
    const Case cases[] = {
        {"tap", {}, false, {}},
        {"left 80", {Vec2(-40, 0), Vec2(-80, 0)}, false, {}},
        {"left 81", {Vec2(-40, 0), Vec2(-81, 0)}, true, {"enable 1"}},
        {"left 81 with a small rise", {Vec2(-81, 20)}, true, {"enable 1"}},
        {"left, then back 80 past the start", {Vec2(-120, 0), Vec2(-30, 0), Vec2(80, 0)}, true, {"enable 1"}},
        {"left, then back 81 past the start", {Vec2(-120, 0), Vec2(81, 0)}, false, {"enable 1", "disable 1"}},
        {"right 200", {Vec2(200, 0)}, false, {}},
        {"up far", {Vec2(0, 300), Vec2(0, 600)}, false, {}},
        {"down out of the row", {Vec2(0, -90)}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.log.clear();
        SwipeDeleteTableCell* row = addRow();
        touchDown(kStart);
        for (const Vec2& move : c.moves)
            touchMove(kStart + move);
        touchUp(kStart + (c.moves.empty() ? Vec2::ZERO : c.moves.back()));
        // Longer than the 0.2 s slide, so the row is at rest when its position is checked.
        advance(0.3f);
        if (c.open)
            expectOpen(row);
        else
            expectClosed(row);
        EXPECT_EQ(recorder.log, c.log);
        // Each case adds its own row at the same spot, so the old one must go or it would share
        // the next touches.
        row->removeFromParent();
    }
}

TEST_F(SwipeDeleteTableCellTest, OpeningOrClosingTwiceChangesNothingAndBothPathsEndAlike) {
    SwipeDeleteTableCell* row = addRow();
    row->setEnableDeleteMode(true, true);
    advance(0.1f);
    EXPECT_LT(row->getContentNode()->getPositionX(), 0.f);
    EXPECT_GT(row->getContentNode()->getPositionX(), -80.f) << "it slides";
    row->setEnableDeleteMode(true, true);
    // Just over 0.2 s since the first call, the length of one slide. Had the second call at 0.1 s
    // started it again, the row would be only halfway here.
    advance(0.1f + 1e-3f);
    expectOpen(row);
    EXPECT_EQ(recorder.log, (Log{"enable -"})) << "the second call neither restarts the slide nor tells";

    row->setEnableDeleteMode(false, false);
    // The row is already closed, so this must neither start a slide nor add a second "disable".
    row->setEnableDeleteMode(false, true);
    expectClosed(row);
    row->setEnableDeleteMode(true, false);
    expectOpen(row);
    row->setEnableDeleteMode(false, true);
    advance(0.25f);
    expectClosed(row);
    EXPECT_EQ(recorder.log, (Log{"enable -", "disable -", "enable -", "disable -"}));
}

TEST_F(SwipeDeleteTableCellTest, NotEditableClosesAtOnceAndResetClosesSilently) {
    SwipeDeleteTableCell* row = addRow();
    row->setEnableDeleteMode(true, true);
    advance(0.05f);
    // Comes in the middle of the opening slide: the row has to jump shut, and it still reports the
    // closing.
    row->setCellEditable(false);
    expectClosed(row);
    // Long enough for a slide that was not stopped to carry the row open again.
    advance(0.3f);
    SCOPED_TRACE("the slide that was running is stopped");
    expectClosed(row);
    EXPECT_EQ(recorder.log, (Log{"enable -", "disable -"}));

    recorder.log.clear();
    drag(kStart, kStart + Vec2(-200, 0));
    row->setEnableDeleteMode(true, false);
    advance(0.3f);
    expectClosed(row);
    EXPECT_TRUE(recorder.log.empty()) << "a row that is not editable ignores swipes and calls";

    row->setCellEditable(true);
    row->setEnableDeleteMode(true, true);
    advance(0.05f);
    // Drops the "enable" of the opening, so that what is left in the log can only come from the
    // reset.
    recorder.log.clear();
    // Unlike the other ways of closing, this one tells the delegate nothing, which is what a row
    // being reused for another entry needs.
    row->resetEditState();
    expectClosed(row);
    EXPECT_EQ(row->getContentNode()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(row->getDeleteButton()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(SwipeDeleteTableCellTest, TheRevealedButtonReportsAndTheRowStaysOpen) {
    SwipeDeleteTableCell* row = addRow();
    // Where the closed row's button lies: at 360, outside the 320 wide row but still inside the
    // frame, so the tap does reach that spot.
    const Vec2 buttonCentre = kRowOrigin + Vec2(360.f, 36.f);
    tap(buttonCentre);
    EXPECT_TRUE(recorder.log.empty()) << "a closed row's button takes no touch";

    drag(kStart, kStart + Vec2(-100, 0));
    advance(0.3f);
    recorder.log.clear();
    tap(kRowOrigin + Vec2(280.f, 36.f));
    EXPECT_EQ(recorder.log, (Log{"press"}));
    // The row only reports the press; closing or removing it is left to the delegate.
    expectOpen(row);
}

namespace {

constexpr std::size_t kTableRows = 5;

// A table of swipe rows as wide as the table, which writes down which rows it was told were touched.
class SwipeRows : public TableViewDataSource, public TableViewDelegate {
public:
    std::size_t numberOfCellsInTableView(TableView*) override { return kTableRows; }
    Size cellSizeForTable(TableView* table) override { return Size(table->getViewSize().width, kRowSize.height); }
    TableViewCell* tableCellAtIndex(TableView* table, std::size_t) override {
        auto* row = static_cast<SwipeDeleteTableCell*>(table->dequeueCell());
        if (row) {
            // A reused row may still be open from its former entry and is closed here without a
            // report. Its delegate stays set from when it was created.
            row->resetEditState();
        } else {
            row = SwipeDeleteTableCell::create(cellSizeForTable(table));
            row->setDelegate(recorder);
        }
        return row;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    Recorder* recorder = nullptr;
    std::vector<std::size_t> touched;
};

} // namespace

TEST_F(SwipeDeleteTableCellTest, InATableTheRowSharesItsTouchesButNotItsButtonTaps) {
    SwipeRows rows;
    // Set before the table is created, because each new row takes its delegate from here.
    rows.recorder = &recorder;
    // Three of the five rows fit into the table's height.
    TableView* table = TableView::create(&rows, Size(kRowSize.width, kRowSize.height * 3));
    table->setDelegate(&rows);
    table->setPosition(kRowOrigin);
    runningScene()->addChild(table);
    step();
    auto* second = static_cast<SwipeDeleteTableCell*>(table->cellAtIndex(1));
    ASSERT_NE(second, nullptr);
    // The row's middle in scene coordinates, so the touches below hit row 1 wherever the table has
    // placed it.
    const float secondY = second->convertToWorldSpace(Vec2(0, 36.f)).y;

    tap(Vec2(kRowOrigin.x + 100.f, secondY));
    EXPECT_EQ(rows.touched, (std::vector<std::size_t>{1})) << "the row passes the tap on to the table";

    // Moves 150 to the left, well over the quarter of 80, and must open this row alone.
    drag(Vec2(kRowOrigin.x + 300.f, secondY), Vec2(kRowOrigin.x + 150.f, secondY));
    advance(0.3f);
    for (std::size_t idx = 0; idx < 3; ++idx) {
        auto* row = static_cast<SwipeDeleteTableCell*>(table->cellAtIndex(idx));
        EXPECT_EQ(row->isDeleteMode(), idx == 1) << "row " << idx;
    }

    rows.touched.clear();
    tap(Vec2(kRowOrigin.x + 280.f, secondY));
    // The log was not cleared, so it shows the whole story: the first tap left nothing, the drag
    // opened the row and the last tap pressed the button.
    EXPECT_EQ(recorder.log, (Log{"enable 1", "press"}));
    EXPECT_TRUE(rows.touched.empty()) << "the button keeps its tap from the table";
}
