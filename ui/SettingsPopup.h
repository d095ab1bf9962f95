#pragma once

#include "engine/base/Color.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "ui/BaseBlockPopup.h"

#include <cstddef>
#include <string>

namespace engine {
class TableView;
} // namespace engine

// The app's settings card: a list of rows that each act by themselves (disconnect every robot, the language list,
// the start guide, four web pages, the version). It has no delegate and reports nothing. Opened by both scenes
// with create and the show-popup event.
class SettingsPopup : public BaseBlockPopup, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    enum Row : int {
        kRowDisconnect = 0,
        kRowLanguage,
        kRowStartGuide,
        kRowFeedbackSupport,
        kRowGetYourTobo,
        kRowDownloadToboApp,
        kRowPrivacyPolicy,
        kRowAppVersion,
        kRowCount,
    };

    static SettingsPopup* create(int projectType);
    using BaseBlockPopup::init;
    virtual bool init(int projectType);

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::size_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(engine::TableView* table) override;

    // The web page a row opens; empty for the rows that open none.
    static std::string getWebAddress(int row);
    // What the row reads in the loaded language.
    static std::string getRowCaption(int row);

    engine::TableView* getTableView() const { return _tableView; }

protected:
    SettingsPopup();

private:
    void _disconnectEveryRobot();
    void _openNextPopup(BaseControlPopup* popup);

    engine::TableView* _tableView = nullptr; // a child of the card
    int _rowHeight;
    engine::Color4B _textColor;
    engine::Color4B _highlightColor;
    engine::Color4B _highlightedTextColor;
};
