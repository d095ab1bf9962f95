#pragma once

#include "engine/base/Size.h"

#include <cstddef>

namespace engine {

class TableView;
class TableViewCell;

// Where a table gets its rows. The table asks for the count and the sizes when it reloads, and for a row each time
// one comes into sight.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual std::size_t numberOfCellsInTableView(TableView* table) = 0;
    // By default every row has the size of cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, std::size_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::ZERO;
    }
    // A row for the index: one from TableView::dequeueCell() when it gives one, else a new one. The table adds it
    // to its container; returning null leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) = 0;
};

} // namespace engine
