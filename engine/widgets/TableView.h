#pragma once

#include "engine/base/RefVector.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

#include <cstddef>
#include <vector>

namespace engine {

class TableViewDataSource;
class TableViewDelegate;

// A vertical list of rows taken from a data source. Only the rows in sight are in the container; a row that
// scrolls out waits in a reuse queue (which keeps it alive) until the data source takes it back with dequeueCell().
// The data source is first asked when the table enters the scene or reloads, so it can finish building itself
// after creating the table. Data source and delegate are not owned.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;
    ~TableView() override;

    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDelegate* getDelegate() const { return _tableDelegate; }
    void setDelegate(TableViewDelegate* delegate);

    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
    void setVerticalFillOrder(VerticalFillOrder order);

    // Asks the data source again for everything and shows the first row at the top (TOP_DOWN) or the bottom
    // (BOTTOM_UP). Safe inside a row's own callbacks: the rows it drops stay alive in the reuse queue.
    void reloadData();
    // A row waiting for reuse (alive until the end of the frame at least), or null.
    TableViewCell* dequeueCell();
    // The row shown for an index, or null when it is out of sight.
    TableViewCell* cellAtIndex(std::size_t idx) const;
    // The indices of the rows that lie at least partly inside the view, ascending.
    std::vector<std::size_t> getVisibleIndices() const;
    std::size_t getNumberOfCells() const { return _cellCount; }
    // The rectangle of a row in the container's space.
    Rect getCellRect(std::size_t idx) const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void setTouchEnabled(bool enabled) override;

    void onEnter() override;
    void onExit() override;

protected:
    TableView() = default;
    void _didScroll() override;

private:
    void _updateCellPositions();
    void _updateVisibleCells();
    void _updateCellAtIndex(std::size_t idx);
    void _moveCellOutOfSight(TableViewCell* cell);
    // The row whose span (measured from the first row's edge) holds the distance.
    std::size_t _indexAtDistance(float distance) const;
    float _distanceFromFirstRow(float containerY) const;
    std::size_t _indexAtWorldPoint(const Vec2& worldPoint) const;
    void _releaseTouchedCell();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
    bool _loaded = false;
    std::size_t _cellCount = 0;
    // Edges of the rows from the first row's side: row i spans [_cellEdges[i], _cellEdges[i + 1]).
    std::vector<float> _cellEdges;
    RefVector<TableViewCell*> _cellsUsed;
    RefVector<TableViewCell*> _cellsFreed;
    TableViewCell* _touchedCell = nullptr; // one of _cellsUsed
};

} // namespace engine
