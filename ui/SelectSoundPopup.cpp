/*
 * Shows the sounds of a project type as a table with the current one marked. init fills two
 * parallel lists, sound indices and captions, where position is the row number, then loads the
 * table and scrolls to the current sound. Touching a row passes its sound index, not its row
 * number, to the delegate and moves the mark; the popup stays open, so several sounds can be
 * picked in turn. Marking goes through _showRow, which compares nothing itself and relies on
 * _isCurrent or the touch state.
 */
#include "ui/SelectSoundPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/Director.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/RobotSoundTable.h"
#include "ui/SelectSoundPopupDelegate.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace {

// Taller than the standard card; the names differ from the base class's own sizes.
constexpr float kSoundCardWidthSmall = 260.f;
constexpr float kSoundCardWidthLarge = 460.f;
constexpr float kSoundCardMaxHeightSmall = 400.f;
constexpr float kSoundCardMaxHeightLarge = 580.f;
constexpr float kTableBottom = 2.f;
constexpr float kCaptionFontSizeSmall = 16.f;
constexpr float kCaptionFontSizeLarge = 20.f;
constexpr float kCaptionYSmall = 25.f;
constexpr float kCaptionYLarge = 32.f;
// Together with the separator share of 0.8 this leaves equal margins: in a row 260 wide the line
// starts at 26, is 208 long and ends 26 before the right edge.
constexpr float kCaptionInset = 0.1f;
constexpr float kSeparatorShare = 0.8f;
// The chosen background is at 0, so the separator and the caption stay visible on a marked row,
// although the background is added after the caption.
constexpr int kSeparatorZOrder = 5;
constexpr int kCaptionZOrder = 10;
constexpr Color4B kSeparatorColour(100, 100, 100, 255);
constexpr Color3B kToboChosenBackground(0, 191, 255);
constexpr Color4B kToboText(100, 100, 100, 255);
constexpr Color3B kBimletChosenBackground(255, 220, 0);
constexpr Color4B kBimletChosenText(0, 0, 0, 255);

} // namespace

SelectSoundPopup* SelectSoundPopup::create(int projectType, const Color3B& barColor, const Color3B& titleColor,
                                           const std::string& title, int soundIndex) {
    return initOrDelete(new SelectSoundPopup(), [&](SelectSoundPopup* popup) {
        return popup->init(projectType, barColor, titleColor, title, soundIndex);
    });
}

bool SelectSoundPopup::init(int projectType, const Color3B& barColor, const Color3B& titleColor,
                            const std::string& title, int soundIndex) {
    // The card is capped at nine tenths of the visible height: in the small layout a height of 400
    // gives min(400, 360), so 360.
    const float visibleHeight = Director::getInstance()->getVisibleSize().height;
    const Size cardSize = isLargeLayout()
                              ? Size(kSoundCardWidthLarge, std::min(kSoundCardMaxHeightLarge, 0.9f * visibleHeight))
                              : Size(kSoundCardWidthSmall, std::min(kSoundCardMaxHeightSmall, 0.9f * visibleHeight));
    if (!BaseBlockPopup::init(projectType, barColor, titleColor, title, cardSize)) return false;
    _currentSound = soundIndex;

    // The lists are filled before the table is created and loaded. A project type that is neither
    // of these leaves them empty, and the table then has no rows.
    if (projectType == kProjectTypeBimlet) {
        _chosenBackgroundColor = kBimletChosenBackground;
        // Ordinary rows use the caller's bar colour as text colour, made opaque, while the chosen
        // row has its own.
        _textColor = Color4B(barColor, 255);
        _chosenTextColor = kBimletChosenText;
        constructBimletSoundList();
    } else if (projectType == kProjectTypeTobo) {
        _chosenBackgroundColor = kToboChosenBackground;
        _textColor = kToboText;
        _chosenTextColor = kToboText;
        // The last index is included. These sounds keep their numeric order, unlike the other
        // list, which is sorted by caption.
        for (int index = RobotSoundTable::kToboFirstSoundIndex; index <= RobotSoundTable::kToboLastSoundIndex;
             ++index) {
            _soundIndices.push_back(index);
            _captions.push_back(LocalizedString::create(RobotSoundTable::getToboCaptionKey(index).c_str()));
        }
    }

    _tableView =
        TableView::create(this, Size(cardSize.width, cardSize.height - static_cast<float>(_barHeight) - kTableBottom));
    if (!_tableView) return false;
    _tableView->setDelegate(this);
    _tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    _tableView->setPosition(Vec2(0.f, kTableBottom));
    _card->addChild(_tableView, 1);
    _tableView->reloadData();
    // Scrolling comes after reloadData because the offset is worked out from the loaded list's
    // height.
    _scrollToCurrent();
    return true;
}

// Clearing both lists first lets this be called again without doubling the rows. Captions are
// sorted as pairs with their indices, so each caption keeps its own sound when the rows change
// places.
void SelectSoundPopup::constructBimletSoundList() {
    _soundIndices.clear();
    _captions.clear();
    std::vector<std::pair<std::string, int>> rows;
    for (int index : RobotSoundTable::getBimletPickerIndices())
        rows.emplace_back(LocalizedString::create(RobotSoundTable::getBimletCaptionKey(index).c_str()), index);
    // Byte by byte, a prefix first; equal captions keep their index order.
    std::sort(rows.begin(), rows.end());
    for (const auto& [caption, index] : rows) {
        _soundIndices.push_back(index);
        _captions.push_back(caption);
    }
}

void SelectSoundPopup::_scrollToCurrent() {
    auto found = std::find(_soundIndices.begin(), _soundIndices.end(), _currentSound);
    // A sound that is not in the list is allowed: no row is marked and the list stays where the
    // reload left it.
    if (found == _soundIndices.end()) return;
    const auto row = static_cast<float>(found - _soundIndices.begin());
    // The minimum offset shows the first row at the top, and each row further adds one row height.
    // With a minimum of -200 and rows 50 high, row 1 gives -150, while row 6 gives 100 and is cut
    // to 0.
    const float y = _tableView->minContainerOffset().y + row * _rowHeight();
    // Row r at the top of the view, unless the rows after it cannot fill the view: then the end of the list.
    _tableView->setContentOffset(Vec2(0.f, y < 0.f ? y : 0.f));
}

float SelectSoundPopup::_rowHeight() {
    return pickLayoutSize(kRowHeightSmall, kRowHeightLarge);
}

// The range check comes first, so an index past the end is simply not current and never reaches
// the vector.
bool SelectSoundPopup::_isCurrent(std::size_t idx) const {
    return idx < _soundIndices.size() && _soundIndices[idx] == _currentSound;
}

// Background and text colour change together, so a row cannot end up half marked. A child that is
// absent is skipped.
void SelectSoundPopup::_showRow(TableViewCell* cell, bool marked) const {
    if (Node* background = cell->getChildByTag(kBackgroundTag)) background->setVisible(marked);
    if (auto* caption = dynamic_cast<Label*>(cell->getChildByTag(kCaptionTag)))
        caption->setTextColor(marked ? _chosenTextColor : _textColor);
}

Size SelectSoundPopup::cellSizeForTable(TableView* table) {
    return Size(table->getViewSize().width, _rowHeight());
}

std::size_t SelectSoundPopup::numberOfCellsInTableView(TableView*) {
    return _soundIndices.size();
}

TableViewCell* SelectSoundPopup::tableCellAtIndex(TableView* table, std::size_t idx) {
    // A new cell gets its fixed parts here; the caption text and the mark are set below for new
    // and reused cells alike, since a reused one still carries those of its former row.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = TableViewCell::create();
        const float width = table->getViewSize().width;
        Label* caption =
            createLanguageFontLabel("Unknown", pickLayoutSize(kCaptionFontSizeSmall, kCaptionFontSizeLarge));
        caption->setTextColor(_textColor);
        caption->setAnchorPoint(Vec2(0.f, 0.5f));
        caption->setPosition(Vec2(kCaptionInset * width, pickLayoutSize(kCaptionYSmall, kCaptionYLarge)));
        cell->addChild(caption, kCaptionZOrder, kCaptionTag);
        LayerColor* background = LayerColor::create(Color4B(_chosenBackgroundColor, 255), width, _rowHeight());
        background->setPosition(Vec2::ZERO);
        cell->addChild(background, 0, kBackgroundTag);
        LayerColor* separator = LayerColor::create(kSeparatorColour, kSeparatorShare * width, 1.f);
        separator->setPosition(Vec2(kCaptionInset * width, 0.f));
        cell->addChild(separator, kSeparatorZOrder);
    }
    cell->setContentSize(cellSizeForTable(table));
    if (auto* caption = dynamic_cast<Label*>(cell->getChildByTag(kCaptionTag)))
        caption->setString(idx < _captions.size() ? _captions[idx] : std::string());
    _showRow(cell, _isCurrent(idx));
    return cell;
}

// A pressed row looks just like the chosen one, before the choice is made.
void SelectSoundPopup::tableCellHighlight(TableView*, TableViewCell* cell) {
    _showRow(cell, true);
}

// Goes back to the row's real state instead of plainly clearing the mark, so pressing the current
// sound and letting go leaves it marked.
void SelectSoundPopup::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    _showRow(cell, _isCurrent(cell->getIdx()));
}

// Touching the current sound again reports it again. Touches during closing and cells with an
// index past the list are ignored.
void SelectSoundPopup::tableCellTouched(TableView* table, TableViewCell* cell) {
    const std::size_t idx = cell->getIdx();
    if (isHiding() || idx >= _soundIndices.size()) return;
    const int soundIndex = _soundIndices[idx];
    if (_delegate) _delegate->popupDidSelectFile(this, soundIndex);
    // Must be set before the reload, because tableCellAtIndex reads it through _isCurrent to
    // unmark the old row and mark the new one.
    _currentSound = soundIndex;
    // The mark moves to the touched row; the list stays where the user scrolled it.
    const Vec2 offset = table->getContentOffset();
    table->reloadData();
    // The reload may reset the scroll position, so the offset saved before it is put back.
    table->setContentOffset(offset);
}
