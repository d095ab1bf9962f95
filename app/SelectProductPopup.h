#pragma once

#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "ui/BaseControlPopup.h"

#include <cstddef>

namespace engine {
class Ref;
class TableView;
} // namespace engine

// The edition chooser: a full-screen list of the two robot editions' badges. Touching a badge closes it and opens
// the new-project card for that edition. It has no create: the opener constructs it, calls init and autoreleases it.
class SelectProductPopup : public BaseControlPopup,
                           public engine::TableViewDataSource,
                           public engine::TableViewDelegate {
public:
    static constexpr int kBadgeTag = 1;
    static constexpr float kBarHeightSmall = 50.f;
    static constexpr float kBarHeightLarge = 65.f;
    static constexpr float kTitleSizeSmall = 20.f;
    static constexpr float kTitleSizeLarge = 30.f;
    static constexpr float kBadgeWidthShare = 0.9f;
    static constexpr float kPressedScale = 1.06f;
    static constexpr float kPressSeconds = 0.1f;

    SelectProductPopup();
    ~SelectProductPopup() override;
    bool init() override;

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::size_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(engine::TableView* table) override;

    void closeButtonAction(engine::Ref* sender);

    // The badge picture of a row (its project type) in the layout.
    static const char* getBadgePicture(std::size_t row, bool largeLayout);

    engine::TableView* getTableView() const { return _tableView; }
    int getRowHeight() const { return _rowHeight; }

private:
    engine::TableView* _tableView = nullptr; // a child of the content
    bool _largeLayout = false;
    float _badgeScale = 1.f;
    int _rowHeight = 0;
};
