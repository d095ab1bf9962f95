/*
 * Lists the languages in a table and switches the whole program to the one touched. init reads the
 * stored language and builds a card with a title bar and the table, which then asks this class for
 * row count, size and cells as it needs them. Rows are coloured by comparing their language with
 * the stored one. A touch saves the language, loads its texts and announces the change, in that
 * order, before the popup closes.
 */
#include "ui/SelectLanguagePopup.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/Director.h"
#include "engine/services/UserDefaults.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/ListCard.h"
#include "ui/LocalizedString.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

struct LanguageRow {
    const char* captionKey;
    int language;
};

// The order here is the order on screen, and every row lookup goes through this table. Too many
// entries fail to compile, but too few would leave rows with a null caption key.
constexpr LanguageRow kRows[SelectLanguagePopup::kRowCount] = {
    {"language_en", kLanguageEnglish}, {"language_de", kLanguageGerman},  {"language_es", kLanguageSpanish},
    {"language_fr", kLanguageFrench},  {"language_it", kLanguageItalian}, {"language_ja", kLanguageJapanese},
    {"language_nl", kLanguageDutch},   {"language_sv", kLanguageSwedish}, {"language_zh", kLanguageChinese},
};

constexpr Color4B kBarColor(44, 53, 78, 255);
constexpr Color4B kCaptionColor(100, 100, 100, 255);
constexpr Color3B kStoredRowColor(0, 191, 255);
constexpr Color3B kHighlightColor(200, 200, 200);
constexpr int kTableZOrder = 1;
constexpr int kTitleBarZOrder = 2;

bool isRow(int row) {
    return row >= 0 && row < SelectLanguagePopup::kRowCount;
}

} // namespace

// Fixed at construction, since the title bar, the cell size and the cells themselves must all use
// the same height.
SelectLanguagePopup::SelectLanguagePopup() : _rowHeight(pickLayoutSize(kListRowHeightSmall, kListRowHeightLarge)) {}

int SelectLanguagePopup::getLanguageByIndex(int row) {
    // A row outside the table counts as English, so callers always get a usable language.
    return isRow(row) ? kRows[row].language : kLanguageEnglish;
}

const char* SelectLanguagePopup::getCaptionKey(int row) {
    return isRow(row) ? kRows[row].captionKey : "";
}

bool SelectLanguagePopup::init() {
    if (!BaseControlPopup::init()) return false;
    // Read once on opening. With nothing stored yet, English is taken and its row is marked.
    _storedLanguage = UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey, kLanguageEnglish);

    const Size cardSize = getListCardSize();
    TouchableLayerColor* card =
        TouchableLayerColor::create(Color4B(255, 255, 255, 255), cardSize.width, cardSize.height);

    const float barHeight = static_cast<float>(_rowHeight);
    LayerColor* bar = LayerColor::create(kBarColor, cardSize.width, barHeight);
    bar->setAnchorPoint(Vec2::ZERO);
    // Positions count from the bottom, so a card of 400 with a bar of 40 puts the bar's lower edge
    // at 360.
    bar->setPosition(0.f, cardSize.height - barHeight);
    card->addChild(bar, kTitleBarZOrder);

    Label* title = createLanguageFontBoldLabel(LocalizedString::create("language_title"),
                                               pickLayoutSize(kTitleFontSizeSmall, kTitleFontSizeLarge));
    title->setTextColor(Color4B(255, 255, 255, 255));
    title->setHorizontalAlignment(TextHAlignment::CENTER);
    title->setPosition(cardSize.width / 2, barHeight / 2);
    bar->addChild(title);

    // The table fills what the bar and the bottom margin leave. With a card of 400, a bar of 40
    // and a margin of 10 it is 350 high and, starting at 10, ends exactly at the bar's lower edge.
    _tableView = TableView::create(this, Size(cardSize.width, cardSize.height - barHeight - kListTableBottom));
    _tableView->setDelegate(this);
    _tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    _tableView->setPosition(0.f, kListTableBottom);
    card->addChild(_tableView, kTableZOrder);

    setPopupContentNode(card);
    return true;
}

std::size_t SelectLanguagePopup::numberOfCellsInTableView(TableView*) {
    return kRowCount;
}

Size SelectLanguagePopup::tableCellSizeForIndex(TableView* table, std::size_t) {
    return Size(table->getViewSize().width, static_cast<float>(_rowHeight));
}

// The colour of a row that is not being pressed. It is computed from the row number each time, so
// nothing has to be remembered while a row is highlighted.
Color3B SelectLanguagePopup::_restingColorOf(int row) const {
    return getLanguageByIndex(row) == _storedLanguage ? kStoredRowColor : Color3B::WHITE;
}

TableViewCell* SelectLanguagePopup::tableCellAtIndex(TableView* table, std::size_t idx) {
    // A cell that has scrolled out of view may come back here for another row. Only a missing cell
    // is built, without a caption or row colour of its own.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        const Size rowSize(table->getViewSize().width, static_cast<float>(_rowHeight));
        Label* caption =
            Label::createWithSystemFont("", kRowFontName, pickLayoutSize(kListRowFontSizeSmall, kListRowFontSizeLarge),
                                        Size(kListRowLabelWidthShare * rowSize.width, rowSize.height),
                                        TextHAlignment::LEFT, TextVAlignment::CENTER);
        caption->setTextColor(kCaptionColor);
        cell = createListRow(rowSize, caption, Color4B(255, 255, 255, 255));
    }
    const int row = static_cast<int>(idx);
    // Set for new and reused cells alike, as a reused one still carries the caption and colour of
    // its former row. The cast relies on the child with this tag being the Label handed to
    // createListRow.
    static_cast<Label*>(cell->getChildByTag(kListRowLabelTag))->setString(LocalizedString::create(getCaptionKey(row)));
    cell->getChildByTag(kListRowBackgroundTag)->setColor(_restingColorOf(row));
    return cell;
}

void SelectLanguagePopup::tableCellHighlight(TableView*, TableViewCell* cell) {
    cell->getChildByTag(kListRowBackgroundTag)->setColor(kHighlightColor);
}

void SelectLanguagePopup::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    // Works the colour out again from the cell's current row, so the stored language's row gets
    // its blue back and the others turn white.
    cell->getChildByTag(kListRowBackgroundTag)->setColor(_restingColorOf(static_cast<int>(cell->getIdx())));
}

void SelectLanguagePopup::tableCellTouched(TableView*, TableViewCell* cell) {
    // After the first choice the popup is on its way out, so a further touch must not switch the
    // language again.
    if (isHiding()) return;
    const int language = getLanguageByIndex(static_cast<int>(cell->getIdx()));
    // Stored before anything else, so every label the rebuilt scene makes already follows the new language.
    UserDefaults* defaults = UserDefaults::getInstance();
    defaults->setIntegerForKey(kSelectedLangKey, language);
    // Writes the choice out at once, so it does not depend on a later save.
    defaults->flush();
    LocalizedString::loadLocalizedContent(language);
    // The running scene rebuilds itself inside this dispatch and may take this popup down with it: it stays alive
    // until the frame ends, and slides out only while it is still on the scene.
    retain();
    autorelease();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kChangeLanguageNotification);
    if (getParent()) hidePopup(true);
}
