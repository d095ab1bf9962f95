/*
 * Scrolls by the smallest offset that brings a row into sight, leaving a row that already shows
 * where it is.
 */
#include "tests/support/TableRows.h"

#include "engine/widgets/TableView.h"

using namespace engine;

Vec2 showTableRow(TableView* table, std::size_t row) {
    const Rect rect = table->getCellRect(row);
    const float viewHeight = table->getViewSize().height;
    Vec2 offset = table->getContentOffset();
    // The container's band in sight is [-offset.y, -offset.y + view height).
    if (rect.getMinY() < -offset.y) offset.y = -rect.getMinY();
    // With a view 100 high and a row from 150 to 200, the offset becomes 100 - 200 = -100 and the
    // band in sight 100 to 200.
    if (rect.getMaxY() > -offset.y + viewHeight) offset.y = viewHeight - rect.getMaxY();
    table->setContentOffset(offset);
    // Converted after the scroll, as the container's position decides where the row is on screen.
    return table->getContainer()->convertToWorldSpace(Vec2(rect.getMidX(), rect.getMidY()));
}

TableViewCell* tableRow(TableView* table, std::size_t row) {
    showTableRow(table, row);
    return table->cellAtIndex(row);
}
