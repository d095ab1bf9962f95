/*
 * Shows a full-screen popup with a title bar and a two-row table of badges, where touching a row
 * picks the type of project to create. Building the popup measures one badge and derives the scale
 * and row height that the table callbacks then use for both rows. A touch turns the row index into
 * the project type, hides this popup and posts the project creation popup, while the home button
 * just hides this one.
 */
#include "app/SelectProductPopup.h"

#include "app/AppConstants.h"
#include "app/CreateProjectPopup.h"
#include "engine/actions/ScaleTo.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/PopupHost.h"
#include "ui/TouchableLayerColor.h"

using namespace engine;

namespace {

constexpr Color4B kBackgroundColor(250, 250, 255, 255);
constexpr Color4B kBarColor(44, 53, 78, 255);
constexpr int kTitleBarZOrder = 2;
constexpr std::size_t kRowCount = 2;

// Indexed by table row, which is also the project type passed on by a touch, so the order must
// match the project type values. Raising kRowCount without adding pictures would leave null
// entries here.
constexpr const char* kBadgesLarge[kRowCount] = {"res/hdr/badge_tobo.png", "res/hdr/badge_bimlet.png"};
constexpr const char* kBadgesSmall[kRowCount] = {"res/badge_tobo.png", "res/badge_bimlet.png"};

} // namespace

SelectProductPopup::SelectProductPopup() = default;

SelectProductPopup::~SelectProductPopup() = default;

// A row past the end falls back to the first badge. A negative type converted to size_t becomes
// huge and takes the same path.
const char* SelectProductPopup::getBadgePicture(std::size_t row, bool largeLayout) {
    if (row >= kRowCount) row = 0;
    return largeLayout ? kBadgesLarge[row] : kBadgesSmall[row];
}

bool SelectProductPopup::init() {
    if (!BaseControlPopup::init()) return false;
    setShowType(kPopupSlideFromLeft);
    // Read once and kept, so that the bar, the title and badges created later while scrolling all
    // use the same layout.
    _largeLayout = isLargeLayout();

    const Size visible = Director::getInstance()->getVisibleSize();
    TouchableLayerColor* content = TouchableLayerColor::create(kBackgroundColor, visible.width, visible.height);

    const float barHeight = _largeLayout ? kBarHeightLarge : kBarHeightSmall;
    LayerColor* bar = LayerColor::create(kBarColor, visible.width, barHeight);
    bar->setPosition(0.f, visible.height - barHeight);
    // The raised z-order keeps the bar above the table, which is added later with the default
    // order.
    content->addChild(bar, kTitleBarZOrder);
    Label* title = createLanguageFontBoldLabel(LocalizedString::create("select_product"),
                                               _largeLayout ? kTitleSizeLarge : kTitleSizeSmall, Size::ZERO,
                                               TextHAlignment::CENTER, TextVAlignment::CENTER);
    title->setTextColor(Color4B::WHITE);
    title->setPosition(visible.width / 2, barHeight / 2);
    bar->addChild(title);

    MenuItemImage* home =
        MenuItemImage::create("res/home.png", "res/home.png", [this](Ref* sender) { closeButtonAction(sender); });
    home->setPosition(home->getContentSize().width / 2 + 10.f, barHeight / 2);
    Menu* menu = Menu::create(home);
    menu->setPosition(Vec2::ZERO);
    bar->addChild(menu);

    Sprite* standardBadge = Sprite::create(getBadgePicture(kProjectTypeTobo, _largeLayout));
    const Size badgeSize = standardBadge ? standardBadge->getContentSize() : Size::ZERO;
    // Scales the badge to a fixed share of the screen width. If the picture cannot be loaded, the
    // scale stays 1 and the division by zero is avoided.
    _badgeScale = badgeSize.width > 0.f ? kBadgeWidthShare * visible.width / badgeSize.width : 1.f;
    // Adds 20 units of spacing and drops the fraction: a badge 101 high at scale 0.5 gives 70.5,
    // stored as 70. Without a badge the row is 20 high. Must be set before the table is created,
    // since the table takes its row size from it.
    _rowHeight = static_cast<int>(badgeSize.height * _badgeScale + 20.f);

    _tableView = TableView::create(this, Size(visible.width, visible.height - barHeight));
    _tableView->setDelegate(this);
    _tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    _tableView->setPosition(Vec2::ZERO);
    content->addChild(_tableView);

    setPopupContentNode(content);
    return true;
}

void SelectProductPopup::closeButtonAction(Ref*) {
    hidePopup(true);
}

void SelectProductPopup::tableCellTouched(TableView*, TableViewCell* cell) {
    // Ignores touches while the popup is on its way out, so a second tap cannot post another
    // creation popup.
    if (isHiding()) return;
    const int projectType = static_cast<int>(cell->getIdx());
    hidePopup(true);
    CreateProjectPopup* next =
        CreateProjectPopup::create(projectType, Color3B::WHITE, LocalizedString::create("title_create_project"), "");
    // If creation fails nothing is posted, but this popup is already hiding by then.
    if (next) PopupHost::post(next);
}

// ScaleTo aims at an absolute scale, so both callbacks work from _badgeScale and repeated presses
// don't add up.
void SelectProductPopup::tableCellHighlight(TableView*, TableViewCell* cell) {
    if (Node* badge = cell->getChildByTag(kBadgeTag))
        badge->runAction(ScaleTo::create(kPressSeconds, _badgeScale * kPressedScale));
}

void SelectProductPopup::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    if (Node* badge = cell->getChildByTag(kBadgeTag)) badge->runAction(ScaleTo::create(kPressSeconds, _badgeScale));
}

Size SelectProductPopup::tableCellSizeForIndex(TableView* table, std::size_t) {
    return Size(table->getViewSize().width, static_cast<float>(_rowHeight));
}

// Scale, position and tag are set once for a new cell because they are the same in both rows. The
// texture is set on every call, since a reused cell may still show the other row's badge.
TableViewCell* SelectProductPopup::tableCellAtIndex(TableView* table, std::size_t idx) {
    TableViewCell* cell = table->dequeueCell();
    Sprite* badge = nullptr;
    if (cell) {
        badge = static_cast<Sprite*>(cell->getChildByTag(kBadgeTag));
    } else {
        cell = TableViewCell::create();
        badge = Sprite::create();
        badge->setTag(kBadgeTag);
        badge->setScale(_badgeScale);
        badge->setPosition(table->getViewSize().width / 2, static_cast<float>(_rowHeight / 2));
        cell->addChild(badge);
    }
    if (badge) badge->setTexture(getBadgePicture(idx, _largeLayout));
    return cell;
}

std::size_t SelectProductPopup::numberOfCellsInTableView(TableView*) {
    return kRowCount;
}
