#pragma once

#include "engine/widgets/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

// What a table tells its owner about fingers on its rows, besides the scroll callbacks. A finger that goes down on a
// row highlights it; the row is unhighlighted when the finger starts scrolling, is cancelled or lifts, and a lift
// inside the row then reports it touched.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

} // namespace engine
