#pragma once

#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "ui/BaseControlPopup.h"

#include <cstddef>

namespace engine {
class TableView;
} // namespace engine

// The list of interface languages, each named in its own language and script. A touch stores the language under
// "selectedLang", loads its texts, tells the running scene to rebuild itself (kChangeLanguageNotification) and
// closes; the stored language is marked. It has no create: the opener constructs it, calls init and autoreleases it.
class SelectLanguagePopup : public BaseControlPopup,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
public:
    static constexpr int kRowCount = 9;
    static constexpr float kTitleFontSizeSmall = 20.f;
    static constexpr float kTitleFontSizeLarge = 30.f;
    // The row captions name each language in its own script, so they keep one font whatever the interface uses.
    static constexpr const char* kRowFontName = "Arial";

    SelectLanguagePopup();
    bool init() override;

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, std::size_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(engine::TableView* table) override;

    // The language a row stores; English for any row number that is not a row.
    static int getLanguageByIndex(int row);
    // The text key of a row's caption.
    static const char* getCaptionKey(int row);

    engine::TableView* getTableView() const { return _tableView; }
    int getStoredLanguage() const { return _storedLanguage; }

private:
    engine::Color3B _restingColorOf(int row) const;

    engine::TableView* _tableView = nullptr; // a child of the card
    int _storedLanguage = 0;
    int _rowHeight; // also the title bar's height
};
