/*
 * Shows a column of rows by turning their heights into a running list of edges and searching it
 * for the span in view. A reload rebuilds that list and sets the content offset. Once loaded,
 * _didScroll moves cells that left the view into the reuse queue, then asks the data source for
 * the rows that lack one. Touches search the same edges for the row under a finger, and at most
 * one cell is held as touched.
 */
#include "engine/widgets/TableView.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/Touch.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

#include <algorithm>

namespace engine {

namespace {

// Holds a reference for a scope, so a callback that drops the last other one cannot free the object under us.
class RetainScope {
public:
    explicit RetainScope(Ref* object) : _object(object) {
        if (_object) _object->retain();
    }
    ~RetainScope() {
        if (_object) _object->release();
    }
    // A copy would release the object a second time without having retained it.
    RetainScope(const RetainScope&) = delete;
    RetainScope& operator=(const RetainScope&) = delete;

private:
    Ref* _object;
};

} // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    return initOrDelete(new TableView(), [&](TableView* table) {
        table->_dataSource = dataSource;
        return table->initWithViewSize(viewSize, container);
    });
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate* delegate) {
    _tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

// Before the first load the order is only recorded; onEnter then loads with it.
void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _fillOrder) return;
    _fillOrder = order;
    if (_loaded) reloadData();
}

void TableView::reloadData() {
    RetainScope keepAlive(this);
    _releaseTouchedCell();
    // Iterates over a copy, because _moveCellOutOfSight erases from _cellsUsed.
    RefVector<TableViewCell*> shown = _cellsUsed;
    for (TableViewCell* cell : shown)
        _moveCellOutOfSight(cell);
    _cellCount = _dataSource ? _dataSource->numberOfCellsInTableView(this) : 0;
    _updateCellPositions();
    setContentSize(Size(getViewSize().width, _cellEdges.back()));
    // Set before the offset below, since _didScroll places no rows while this is false.
    _loaded = true;
    setContentOffset(_fillOrder == VerticalFillOrder::TOP_DOWN ? minContainerOffset() : Vec2::ZERO);
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    // The queue may hold the last reference, so the cell is retained and autoreleased before the
    // erase drops it.
    cell->retain();
    cell->autorelease();
    _cellsFreed.erase(0);
    return cell;
}

TableViewCell* TableView::cellAtIndex(std::size_t idx) const {
    for (TableViewCell* cell : _cellsUsed)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

std::vector<std::size_t> TableView::getVisibleIndices() const {
    std::vector<std::size_t> indices;
    if (_cellCount == 0) return indices;
    float zoom = getZoomScale();
    float offsetY = getContentOffset().y;
    // The container's span that lies inside the view.
    float low = -offsetY / zoom;
    // With a view 100 high, offset -50 and zoom 2, the span runs from 25 to 75.
    float high = (getViewSize().height - offsetY) / zoom;
    // TOP_DOWN measures from the container's top, which swaps the two ends, hence min and max.
    float nearEdge = std::min(_distanceFromFirstRow(low), _distanceFromFirstRow(high));
    float farEdge = std::max(_distanceFromFirstRow(low), _distanceFromFirstRow(high));
    if (farEdge <= 0.f || nearEdge >= _cellEdges.back()) return indices;
    std::size_t first = _indexAtDistance(std::max(0.f, nearEdge));
    // A row that only touches the far edge of the view is not in sight.
    auto past = std::lower_bound(_cellEdges.begin(), _cellEdges.end(), farEdge);
    // With edges 0, 40, 80, 120 a far edge of 80 finds position 2, so the last row is 1; at 90 it
    // is row 2. The far edge is above 0 here, so the position is at least 1 and the subtraction
    // cannot wrap.
    std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(past - _cellEdges.begin()), _cellCount) - 1;
    for (std::size_t i = first; i <= last && i < _cellCount; ++i)
        indices.push_back(i);
    return indices;
}

Rect TableView::getCellRect(std::size_t idx) const {
    if (idx >= _cellCount) return Rect::ZERO;
    float height = _cellEdges[idx + 1] - _cellEdges[idx];
    // In a container 120 high, a first row of height 40 gets y 80 from the top down and y 0 from
    // the bottom up.
    float y = _fillOrder == VerticalFillOrder::TOP_DOWN ? getContainer()->getContentSize().height - _cellEdges[idx + 1]
                                                        : _cellEdges[idx];
    return Rect(0.f, y, getViewSize().width, height);
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    if (getTrackedTouchCount() == 1) {
        TableViewCell* cell = cellAtIndex(_indexAtWorldPoint(touch->getLocation()));
        if (cell) {
            _touchedCell = cell;
            if (_tableDelegate) _tableDelegate->tableCellHighlight(this, cell);
        }
    } else {
        // A second finger ends the highlight, so no tap is reported for the row.
        _releaseTouchedCell();
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    if (!isTracking(touch)) return;
    ScrollView::onTouchMoved(touch, event);
    if (isTouchMoved()) _releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (!isTracking(touch)) return;
    RetainScope keepAlive(this);
    if (_touchedCell) {
        TableViewCell* cell = _touchedCell;
        RetainScope keepCell(cell);
        // Decided before the unhighlight callback, which may reload the table and reset the cell's
        // index.
        bool inside = getViewRectInWorld().containsPoint(touch->getLocation()) &&
                      _indexAtWorldPoint(touch->getLocation()) == cell->getIdx();
        _releaseTouchedCell();
        if (inside && _tableDelegate) _tableDelegate->tableCellTouched(this, cell);
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (!isTracking(touch)) return;
    RetainScope keepAlive(this);
    _releaseTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

void TableView::setTouchEnabled(bool enabled) {
    if (!enabled) _releaseTouchedCell();
    ScrollView::setTouchEnabled(enabled);
}

void TableView::onEnter() {
    ScrollView::onEnter();
    if (!_loaded) reloadData();
}

void TableView::onExit() {
    // Off the scene the finger is forgotten; the owner may be taking itself apart, so nothing is told.
    _touchedCell = nullptr;
    ScrollView::onExit();
}

void TableView::_didScroll() {
    if (_loaded) _updateVisibleCells();
    ScrollView::_didScroll();
}

// Builds one more edge than there are rows: heights 40, 0, 30 give 0, 40, 40, 70. Negative heights
// count as 0, which keeps the edges ascending for the binary searches. With no rows the single 0
// remains, so back() stays valid.
void TableView::_updateCellPositions() {
    _cellEdges.assign(1, 0.f);
    _cellEdges.reserve(_cellCount + 1);
    for (std::size_t i = 0; i < _cellCount; ++i)
        _cellEdges.push_back(_cellEdges.back() + std::max(0.f, _dataSource->tableCellSizeForIndex(this, i).height));
}

void TableView::_updateVisibleCells() {
    std::vector<std::size_t> visible = getVisibleIndices();
    RefVector<TableViewCell*> shown = _cellsUsed;
    // Cells leave before new rows are requested, so the data source can dequeue them in the same
    // pass.
    for (TableViewCell* cell : shown)
        if (!std::binary_search(visible.begin(), visible.end(), cell->getIdx())) _moveCellOutOfSight(cell);
    for (std::size_t idx : visible)
        if (!cellAtIndex(idx)) _updateCellAtIndex(idx);
}

void TableView::_updateCellAtIndex(std::size_t idx) {
    if (!_dataSource) return;
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    if (!cell) return;
    // The erases below may drop the lists' last reference to the cell.
    RetainScope keepCell(cell);
    // A data source that handed out a row it did not dequeue must not leave it listed twice.
    _cellsUsed.eraseObject(cell);
    _cellsFreed.eraseObject(cell);
    cell->setIdx(idx);
    cell->setPosition(getCellRect(idx).origin);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    _cellsUsed.pushBack(cell);
}

void TableView::_moveCellOutOfSight(TableViewCell* cell) {
    if (cell == _touchedCell) _releaseTouchedCell();
    // Queued before it is erased from the used list, so a reference remains throughout.
    _cellsFreed.pushBack(cell);
    _cellsUsed.eraseObject(cell);
    cell->reset();
    // Without cleanup: the row keeps its listeners and actions for when it is handed out again.
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, false);
}

std::size_t TableView::_indexAtDistance(float distance) const {
    if (_cellCount == 0 || distance < 0.f || distance >= _cellEdges.back()) return TableViewCell::kInvalidIndex;
    // Takes the last edge not beyond the distance. With edges 0, 40, 40, 70 a distance of 40 gives
    // row 2, passing over the empty row 1.
    auto edge = std::upper_bound(_cellEdges.begin(), _cellEdges.end(), distance);
    return static_cast<std::size_t>(edge - _cellEdges.begin()) - 1;
}

float TableView::_distanceFromFirstRow(float containerY) const {
    return _fillOrder == VerticalFillOrder::TOP_DOWN ? getContainer()->getContentSize().height - containerY
                                                     : containerY;
}

std::size_t TableView::_indexAtWorldPoint(const Vec2& worldPoint) const {
    Vec2 point = getContainer()->convertToNodeSpace(worldPoint);
    if (point.x < 0.f || point.x > getViewSize().width) return TableViewCell::kInvalidIndex;
    return _indexAtDistance(_distanceFromFirstRow(point.y));
}

void TableView::_releaseTouchedCell() {
    if (!_touchedCell) return;
    TableViewCell* cell = _touchedCell;
    // Cleared before the callback, so a nested call returns early and the cell is unhighlighted
    // only once.
    _touchedCell = nullptr;
    if (_tableDelegate) _tableDelegate->tableCellUnhighlight(this, cell);
}

} // namespace engine
