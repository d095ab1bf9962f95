#pragma once

namespace engine {
class Touch;
} // namespace engine

class SwipeDeleteTableCell;

// Hears a swipe-to-delete row: its delete button was pressed, or it slid open or closed. The touch is the one that
// moved the row, or null when code opened or closed it; the owner may stop its table from tracking that touch.
class SwipeDeleteTableCellDelegate {
public:
    virtual ~SwipeDeleteTableCellDelegate() = default;
    virtual void cellDidPressDelete(SwipeDeleteTableCell* cell) = 0;
    virtual void cellDidEnableEdittingMode(SwipeDeleteTableCell* cell, engine::Touch* touch) = 0;
    virtual void cellDidDisableEdittingMode(SwipeDeleteTableCell* cell, engine::Touch* touch) = 0;
};
