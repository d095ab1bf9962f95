#pragma once

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "ui/BaseBlockPopup.h"

#include <string>
#include <vector>

class SelectSoundPopupDelegate;

// The list of the edition's robot sounds by their captions, from which the sound block takes its sound. It marks
// the current sound and opens scrolled to it, reports every touched row to the delegate (not owned) at once and
// stays open until a tap outside the card or the back key. The licensed edition's rows are sorted by caption, so
// their order follows the language.
class SelectSoundPopup : public BaseBlockPopup, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kCaptionTag = 10;
    static constexpr int kBackgroundTag = 20;
    static constexpr float kRowHeightSmall = 50.f;
    static constexpr float kRowHeightLarge = 65.f;

    static SelectSoundPopup* create(int projectType, const engine::Color3B& barColor, const engine::Color3B& titleColor,
                                    const std::string& title, int soundIndex);

    using BaseBlockPopup::init;
    virtual bool init(int projectType, const engine::Color3B& barColor, const engine::Color3B& titleColor,
                      const std::string& title, int soundIndex);
    virtual SelectSoundPopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(SelectSoundPopupDelegate* delegate) { _delegate = delegate; }

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, std::size_t idx) override;
    std::size_t numberOfCellsInTableView(engine::TableView* table) override;

    // Fills the rows with the licensed edition's sounds, sorted by caption.
    void constructBimletSoundList();

    const std::vector<int>& getSoundIndices() const { return _soundIndices; }
    const std::vector<std::string>& getCaptions() const { return _captions; }
    int getCurrentSound() const { return _currentSound; }
    engine::TableView* getTableView() const { return _tableView; }

private:
    SelectSoundPopup() = default;
    static float _rowHeight();
    // Shows the row as chosen (or touched), or in its plain look.
    void _showRow(engine::TableViewCell* cell, bool marked) const;
    bool _isCurrent(std::size_t idx) const;
    void _scrollToCurrent();

    SelectSoundPopupDelegate* _delegate = nullptr; // not owned
    engine::TableView* _tableView = nullptr;       // a child of the card
    std::vector<int> _soundIndices;
    std::vector<std::string> _captions;
    int _currentSound = 0;
    engine::Color3B _chosenBackgroundColor;
    engine::Color4B _textColor;
    engine::Color4B _chosenTextColor;
};
