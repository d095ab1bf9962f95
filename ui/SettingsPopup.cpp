/*
 * Builds a table of fixed rows and acts on a touched one by its index. The table pulls its
 * contents from the data source methods, which reuse cells and fill them per row, while the
 * highlight methods only swap colours and show or hide the background. A touch disconnects the
 * robots, replaces this card with another popup or opens a web page. The row index is the only
 * link between the Row enum, kRows and the switch in tableCellTouched, so the three must change
 * together.
 */
#include "ui/SettingsPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/services/Application.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotFinder.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/ListCard.h"
#include "ui/LocalizedString.h"
#include "ui/PopupHost.h"
#include "ui/SelectLanguagePopup.h"
#include "ui/StartGuidePopup.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

// The pages live on the app's own site, the one that serves the videos (a build setting).
constexpr const char* kWebSite = PLINKIT_WEB_SITE;

struct RowEntry {
    const char* captionKey;
    const char* webPath; // null: the row opens no page
};

// Indexed by SettingsPopup::Row, so the entries must stand in the enum's order. An entry left out
// would leave a null caption key at the end, which the compiler does not report.
constexpr RowEntry kRows[SettingsPopup::kRowCount] = {
    {"setting_disconnect_tobo", nullptr},
    {"setting_language", nullptr},
    {"guide_title", nullptr},
    {"setting_feedback_support", "/support"},
    {"setting_get_your_tobo", "/tobo"},
    {"setting_download_tobo_app", "/tobo-app"},
    {"setting_privacy_policy", "/privacy"},
    {"setting_app_version", nullptr},
};

struct EditionColors {
    Color3B bar;
    Color3B title;
    Color4B text;
    Color4B highlight;
    Color4B highlightedText;
};

constexpr int kTableZOrder = 1;

// The Bimlet edition highlights a row in the same yellow as its resting text, so the highlighted
// text turns black to stay readable. The other look keeps its grey text on a lighter grey.
EditionColors colorsFor(int projectType) {
    if (projectType == kProjectTypeBimlet) {
        const Color4B yellow(255, 220, 0, 255);
        return {Color3B(255, 220, 0), Color3B::BLACK, yellow, yellow, Color4B(0, 0, 0, 255)};
    }
    return {Color3B(44, 53, 78), Color3B::WHITE, Color4B(100, 100, 100, 255), Color4B(200, 200, 200, 255),
            Color4B(100, 100, 100, 255)};
}

bool isRow(int row) {
    return row >= 0 && row < SettingsPopup::kRowCount;
}

} // namespace

// Picked once per popup, so the size told to the table and the size of newly built cells stay the
// same.
SettingsPopup::SettingsPopup() : _rowHeight(pickLayoutSize(kListRowHeightSmall, kListRowHeightLarge)) {}

SettingsPopup* SettingsPopup::create(int projectType) {
    return initOrDelete(new SettingsPopup(), [&](SettingsPopup* popup) { return popup->init(projectType); });
}

// Joins the site and the row's path, so the path has to bring its own leading slash. Row 3 gives
// the site followed by "/support"; row 0, which has no page, and row -1, which is out of range,
// both give an empty string.
std::string SettingsPopup::getWebAddress(int row) {
    if (!isRow(row) || !kRows[row].webPath) return "";
    return std::string(kWebSite) + kRows[row].webPath;
}

std::string SettingsPopup::getRowCaption(int row) {
    if (!isRow(row)) return "";
    std::string caption = LocalizedString::create(kRows[row].captionKey);
    if (row == kRowAppVersion) {
        // The version is appended with nothing in between, so any space before it has to come from
        // the localized caption. Without an application the caption stands alone.
        if (Application* app = Application::getInstance()) caption += app->getVersion();
    }
    return caption;
}

bool SettingsPopup::init(int projectType) {
    const Size cardSize = getListCardSize();
    const EditionColors colors = colorsFor(projectType);
    // The row colours are stored before the table exists, since tableCellAtIndex reads them as
    // soon as the table asks for cells.
    _textColor = colors.text;
    _highlightColor = colors.highlight;
    _highlightedTextColor = colors.highlightedText;
    if (!BaseBlockPopup::init(projectType, colors.bar, colors.title, LocalizedString::create("settings"), cardSize))
        return false;

    // The table fills what the bar and the bottom margin leave: a card 600 high with a bar of 60
    // and a margin of 10 gives 530.
    const Size tableSize(cardSize.width, cardSize.height - static_cast<float>(getBarHeight()) - kListTableBottom);
    _tableView = TableView::create(this, tableSize);
    _tableView->setDelegate(this);
    _tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    _tableView->setPosition(0.f, kListTableBottom);
    getCard()->addChild(_tableView, kTableZOrder);
    return true;
}

std::size_t SettingsPopup::numberOfCellsInTableView(TableView*) {
    return kRowCount;
}

Size SettingsPopup::tableCellSizeForIndex(TableView* table, std::size_t) {
    return Size(table->getViewSize().width, static_cast<float>(_rowHeight));
}

TableViewCell* SettingsPopup::tableCellAtIndex(TableView* table, std::size_t idx) {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        const Size rowSize(table->getViewSize().width, static_cast<float>(_rowHeight));
        // Created without text, because the caption is set below for new and reused cells alike.
        Label* caption = createLanguageFontLabel("", pickLayoutSize(kListRowFontSizeSmall, kListRowFontSizeLarge),
                                                 Size(kListRowLabelWidthShare * rowSize.width, rowSize.height),
                                                 TextHAlignment::LEFT, TextVAlignment::CENTER);
        cell = createListRow(rowSize, caption, _highlightColor);
    }
    // A reused cell may still show the highlight and caption of its former row, so background,
    // colour and text are all set again.
    cell->getChildByTag(kListRowBackgroundTag)->setVisible(false);
    auto* label = static_cast<Label*>(cell->getChildByTag(kListRowLabelTag));
    label->setTextColor(_textColor);
    label->setString(getRowCaption(static_cast<int>(idx)));
    return cell;
}

void SettingsPopup::tableCellHighlight(TableView*, TableViewCell* cell) {
    static_cast<Label*>(cell->getChildByTag(kListRowLabelTag))->setTextColor(_highlightedTextColor);
    cell->getChildByTag(kListRowBackgroundTag)->setVisible(true);
}

void SettingsPopup::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    static_cast<Label*>(cell->getChildByTag(kListRowLabelTag))->setTextColor(_textColor);
    cell->getChildByTag(kListRowBackgroundTag)->setVisible(false);
}

void SettingsPopup::tableCellTouched(TableView*, TableViewCell* cell) {
    // Touches during the closing animation are dropped; otherwise a second tap could open another
    // popup.
    if (isHiding()) return;
    const int row = static_cast<int>(cell->getIdx());
    switch (row) {
    case kRowDisconnect:
        _disconnectEveryRobot();
        break;
    case kRowLanguage:
        // This card starts closing before the next popup is posted, so the new one takes its
        // place.
        hidePopup(true);
        _openNextPopup(
            initOrDelete(new SelectLanguagePopup(), [](SelectLanguagePopup* popup) { return popup->init(); }));
        break;
    case kRowStartGuide:
        hidePopup(true);
        _openNextPopup(initOrDelete(new StartGuidePopup(), [](StartGuidePopup* popup) { return popup->init(); }));
        break;
    // These rows differ only in their address, which comes from kRows. The card stays open behind
    // the page.
    case kRowFeedbackSupport:
    case kRowGetYourTobo:
    case kRowDownloadToboApp:
    case kRowPrivacyPolicy:
        if (Application* app = Application::getInstance()) app->openURL(getWebAddress(row));
        break;
    // The version row lands here: it can be touched but does nothing.
    default:
        break;
    }
}

void SettingsPopup::_disconnectEveryRobot() {
    // The list holds the only references to the proxies; they go with it.
    for (ToboRobot* robot : ToboRobotFinder::sharedInstance()->getTobosConnected())
        robot->disconnect();
}

void SettingsPopup::_openNextPopup(BaseControlPopup* popup) {
    // A popup whose init failed may arrive as null, and then nothing is posted.
    if (popup) PopupHost::post(popup);
}
