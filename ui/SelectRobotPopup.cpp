/*
 * Lists robots in a table and hands the chosen one to the delegate. init builds the card, the rows
 * and two message boxes, registers two event listeners, then starts the scan and a timer. Scan
 * results replace _robots and reload the table, which builds its rows from that list. A row touch,
 * a device-ready event and the disconnect button all end in _report, which calls the delegate and
 * hides the popup. Handlers that can still fire during the closing animation check isHiding()
 * first. The destructor stops the scan and removes the listeners.
 */
#include "ui/SelectRobotPopup.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/TextureCache.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotDeviceReadyEventInfo.h"
#include "robot/ToboRobotFinder.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/SelectRobotPopupDelegate.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kRobotIconFile = "res/StartHead.png";
constexpr const char* kDisconnectFile = "res/disconnect.png";
constexpr const char* kBoxFile = "res/Scrollbar.png";
// The nine-slice picture stretches only in the 1 by 1 patch at (5, 5), so its 5-unit left and top
// borders keep their shape at both box sizes.
const Rect kBoxCapInsets(5, 5, 1, 1);
const Color3B kBoxColor(100, 100, 100);
const Color3B kPressedTint(166, 166, 166);
constexpr uint8_t kConnectingBoxOpacity = 200;
constexpr float kScanningBoxY = 35.f;
constexpr float kRowMargin = 10.f;
constexpr float kSeparatorShare = 0.8f;
// Both boxes must lie above the table, which is added at 1, and the connecting box above the
// scanning box, which may still be fading out when it appears.
constexpr int kScanningBoxZOrder = 1000;
constexpr int kConnectingBoxZOrder = 1001;

// The bar and title colours go straight to the base init; highlight and text are copied into
// members because rows are built later, whenever the table asks for them.
struct PickerColors {
    Color3B bar;
    Color3B title;
    Color4B highlight;
    Color4B text;
};

// Any project type other than kProjectTypeBimlet gets the second palette, so an unknown type still
// has usable colours.
PickerColors colorsFor(int projectType) {
    if (projectType == kProjectTypeBimlet) {
        return {Color3B(255, 220, 0), Color3B::BLACK, Color4B(254, 110, 22, 255), Color4B(255, 220, 0, 255)};
    }
    return {Color3B(192, 57, 42), Color3B::WHITE, Color4B(200, 200, 200, 255), Color4B(100, 100, 100, 255)};
}

void preload(const std::string& file) {
    TextureCache::getInstance()->addImage(file);
}

} // namespace

// The row height is fixed here, 50 or 65 by layout, because init already needs it to place the
// no-device label.
SelectRobotPopup::SelectRobotPopup() : _rowHeight(pickLayoutSize(50, 65)) {}

SelectRobotPopup* SelectRobotPopup::create(ToboRobot* currentRobot, int projectType) {
    return initOrDelete(new SelectRobotPopup(), [currentRobot, projectType](SelectRobotPopup* popup) {
        return popup->init(currentRobot, projectType);
    });
}

// Also has to work on a popup whose init failed early: the listeners are then still null and are
// skipped. Stopping the scan here covers a picker closed before its five seconds are over.
SelectRobotPopup::~SelectRobotPopup() {
    ToboRobotFinder::sharedInstance()->stopScanForTobos();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The listeners' lambdas hold a bare this, so they must leave the dispatcher before the object
    // is gone. The release balances the retain in init and comes after the removal, which still
    // needs the pointer.
    for (EventListenerCustom* listener : {_scanResultListener, _robotEventListener}) {
        if (!listener) continue;
        dispatcher->removeEventListener(listener);
        listener->release();
    }
}

std::string SelectRobotPopup::getBimletIconFile(const std::string& identifier) {
    // The non-negative remainder, so any generated number picks one of the five marks.
    const long long number = ToboRobot::getToboGeneratedNumber(identifier);
    // A plain remainder can be negative in C++. For -7 the steps are -2, then 3, then 3 again, and
    // the final 1 makes it icon 4; for 12 they are 2, 7, 2 and icon 3.
    const long long index = ((number % kBimletIconCount) + kBimletIconCount) % kBimletIconCount + 1;
    char file[40];
    std::snprintf(file, sizeof file, "res/bimlet/start_icon_%02lld.png", index);
    return file;
}

bool SelectRobotPopup::init(ToboRobot* currentRobot, int projectType) {
    _projectType = projectType;
    // The card takes at most nine tenths of the visible height. In the small layout a height of
    // 320 gives min(300, 288), so 288; from about 334 upwards the card stays at 300.
    const Size cardSize = isLargeLayout()
                              ? Size(460.f, std::min(500.f, 0.9f * Director::getInstance()->getVisibleSize().height))
                              : Size(260.f, std::min(300.f, 0.9f * Director::getInstance()->getVisibleSize().height));
    const PickerColors colors = colorsFor(projectType);
    _highlightColor = colors.highlight;
    _textColor = colors.text;
    // Each numbered icon is put in the texture cache up front, because tableCellAtIndex switches
    // between them by file name while the list scrolls.
    if (projectType == kProjectTypeBimlet) {
        for (int i = 1; i <= kBimletIconCount; ++i) {
            char file[40];
            std::snprintf(file, sizeof file, "res/bimlet/start_icon_%02d.png", i);
            preload(file);
        }
    }
    // The base init must succeed before anything below runs: the code that follows relies on _card
    // and _barHeight.
    if (!BaseBlockPopup::init(projectType, colors.bar, colors.title, LocalizedString::create("start_select_device"),
                              cardSize)) {
        return false;
    }
    if (currentRobot) {
        _hasCurrentRobot = true;
        _currentRobotIdentifier = currentRobot->identifier;
    }
    preload(kRobotIconFile);
    preload(kDisconnectFile);
    const float fontSize = pickLayoutSize(16.f, 20.f);

    const Size tableSize(cardSize.width, cardSize.height - static_cast<float>(_barHeight));
    _tableView = TableView::create(this, tableSize);
    _tableView->setDelegate(this);
    _tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    _tableView->setPosition(Vec2::ZERO);
    _card->addChild(_tableView, 1);

    _noDeviceLabel = createLanguageFontLabel(LocalizedString::create("start_no_device"), fontSize, Size::ZERO,
                                             TextHAlignment::CENTER);
    _noDeviceLabel->setTextColor(_textColor);
    _noDeviceLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Centres the text where the first row would be. The halving is done in integers, so a row
    // height of 65 puts it 32 below the top of the table.
    _noDeviceLabel->setPosition(cardSize.width / 2, tableSize.height - static_cast<float>(_rowHeight / 2));
    _noDeviceLabel->setVisible(false);
    _card->addChild(_noDeviceLabel);

    _scanningBox = _createMessageBox("start_scanning", Size(180.f, 60.f), fontSize);
    _scanningBox->setPosition(cardSize.width / 2, kScanningBoxY);
    _scanningBox->setOpacity(0);
    _card->addChild(_scanningBox, kScanningBoxZOrder);
    _scanningBox->runAction(FadeIn::create(kBoxFadeSeconds));

    _connectingBox = _createMessageBox("start_connecting", Size(180.f, 100.f), fontSize);
    _connectingBox->setOpacity(kConnectingBoxOpacity);
    _connectingBox->setPosition(cardSize.width / 2, cardSize.height / 2);
    _connectingBox->setVisible(false);
    _card->addChild(_connectingBox, kConnectingBoxZOrder);

    // Both listeners are in place before the scan starts, so an early result is not missed. The
    // extra reference keeps each pointer valid until the destructor has removed it.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    _scanResultListener = dispatcher->addCustomEventListener(
        kToboRobotFinderNotification, [this](EventCustom* event) { listenToboScanResult(event); });
    _scanResultListener->retain();
    _robotEventListener = dispatcher->addCustomEventListener(kToboRobotEventNotification,
                                                             [this](EventCustom* event) { listenToboCallback(event); });
    _robotEventListener->retain();

    ToboRobotFinder* finder = ToboRobotFinder::sharedInstance();
    // Finds from an earlier scan are dropped first, so the list later read in listenToboScanResult
    // belongs to this scan. Until then the table shows the robots already connected.
    finder->clearFoundToboList();
    _robots = finder->getTobosConnected();
    _tableView->reloadData();
    // A project type that is neither of these starts no scan; the picker then offers just the
    // connected robots, and the timer still clears the scanning box.
    if (projectType == kProjectTypeTobo) {
        finder->scanForTobosForDuration(kScanSeconds);
    } else if (projectType == kProjectTypeBimlet) {
        finder->scanForBimletsForDuration(kScanSeconds);
    }
    // The timer fires half a second after the scan's five seconds, so the scanning box also goes
    // away when no result event arrives.
    runAction(Sequence::create(DelayTime::create(kScanOvertimeSeconds), CallFunc::create([this] { scanOvertime(); })));
    return true;
}

NineSliceSprite* SelectRobotPopup::_createMessageBox(const char* textKey, const Size& size, float fontSize) {
    NineSliceSprite* box = NineSliceSprite::create(kBoxFile, kBoxCapInsets);
    box->setColor(kBoxColor);
    box->setPreferredSize(size);
    // Without cascading, a fade or a set opacity would change the box alone and leave its text at
    // full strength. The caller places the box and adds it to the card.
    box->setCascadeOpacityEnabled(true);
    Label* text = createLanguageFontLabel(LocalizedString::create(textKey), fontSize);
    text->setPosition(size.width / 2, size.height / 2);
    box->addChild(text);
    return box;
}

std::size_t SelectRobotPopup::numberOfCellsInTableView(TableView* table) {
    (void)table;
    return _robots.size();
}

Size SelectRobotPopup::tableCellSizeForIndex(TableView* table, std::size_t idx) {
    (void)idx;
    return Size(table->getViewSize().width, static_cast<float>(_rowHeight));
}

// Fixed parts are built once per cell, while everything that depends on the robot is set again on
// each call, since a dequeued cell still shows the row it served before. The index must be below
// _robots.size(), which is why each change to _robots is followed by reloadData.
TableViewCell* SelectRobotPopup::tableCellAtIndex(TableView* table, std::size_t idx) {
    const float width = table->getViewSize().width;
    const float rowHeight = static_cast<float>(_rowHeight);
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = TableViewCell::create();
        LayerColor* background = LayerColor::create(_highlightColor, width, rowHeight);
        background->setVisible(false);
        cell->addChild(background, 0, kRowBackgroundTag);

        // The first bimlet picture serves to lay out the row and is replaced below by the robot's
        // own. With a picture 30 wide, the icon's centre is at 25 and the name starts at 50.
        Sprite* icon =
            Sprite::create(_projectType == kProjectTypeBimlet ? "res/bimlet/start_icon_01.png" : kRobotIconFile);
        const float iconWidth = icon->getContentSize().width;
        icon->setPosition(iconWidth / 2 + kRowMargin, rowHeight / 2);
        cell->addChild(icon, 0, kRowIconTag);

        Label* name = createLanguageFontLabel("Unknown", pickLayoutSize(16.f, 20.f));
        name->setTextColor(_textColor);
        name->setAnchorPoint(Vec2(0.f, 0.5f));
        name->setPosition(icon->getPositionX() + iconWidth / 2 + kRowMargin, rowHeight / 2);
        cell->addChild(name, 0, kRowNameTag);

        Sprite* pressed = Sprite::create(kDisconnectFile);
        pressed->setColor(kPressedTint);
        MenuItemSprite* disconnect = MenuItemSprite::create(Sprite::create(kDisconnectFile), pressed,
                                                            [this](Ref* sender) { disconnectAction(sender); });
        // This tag has the same value as the icon's. They do not clash because the button is
        // looked up through the menu and the icon through the cell.
        disconnect->setTag(kRowDisconnectTag);
        disconnect->setPosition(width - disconnect->getContentSize().width / 2 - kRowMargin, rowHeight / 2);
        Menu* menu = Menu::create(disconnect);
        menu->setPosition(Vec2::ZERO);
        cell->addChild(menu, 0, kRowMenuTag);

        // The line covers 0.8 of the row and is centred: in a row 260 wide it is 208 long and
        // starts at 26.
        LayerColor* separator = LayerColor::create(_textColor, kSeparatorShare * width, 1.f);
        separator->setPosition((1.f - kSeparatorShare) / 2 * width, 0.f);
        cell->addChild(separator);
    }
    cell->setContentSize(Size(width, rowHeight));
    ToboRobot* robot = _robots.at(idx);
    auto* icon = static_cast<Sprite*>(cell->getChildByTag(kRowIconTag));
    if (_projectType == kProjectTypeBimlet) {
        icon->setTexture(getBimletIconFile(robot->identifier));
    } else {
        icon->setColor(ToboRobot::getToboRepresentingColor(robot->identifier));
    }
    static_cast<Label*>(cell->getChildByTag(kRowNameTag))->setString(robot->getName());
    // A reused cell may have been left highlighted, so the background is hidden again.
    cell->getChildByTag(kRowBackgroundTag)->setVisible(false);
    cell->getChildByTag(kRowMenuTag)->getChildByTag(kRowDisconnectTag)->setVisible(_isCurrentRobot(robot));
    return cell;
}

// The flag is needed besides the identifier: without a current robot the stored identifier is
// empty, and a robot with an empty identifier would otherwise count as current.
bool SelectRobotPopup::_isCurrentRobot(const ToboRobot* robot) const {
    return _hasCurrentRobot && robot->identifier == _currentRobotIdentifier;
}

void SelectRobotPopup::tableCellHighlight(TableView* table, TableViewCell* cell) {
    (void)table;
    cell->getChildByTag(kRowBackgroundTag)->setVisible(true);
}

void SelectRobotPopup::tableCellUnhighlight(TableView* table, TableViewCell* cell) {
    (void)table;
    cell->getChildByTag(kRowBackgroundTag)->setVisible(false);
}

// A connected robot is reported at once. For any other, connect() only starts the work, and the
// report waits until listenToboCallback hears a device-ready event; the connecting box stays up
// until the picker closes.
void SelectRobotPopup::tableCellTouched(TableView* table, TableViewCell* cell) {
    (void)table;
    if (isHiding() || cell->getIdx() >= _robots.size()) return;
    ToboRobot* robot = _robots.at(cell->getIdx());
    robot->registerToCallbackConnector();
    if (robot->isConnected()) {
        _report(robot);
        return;
    }
    robot->connect();
    _fadeOutScanningBox();
    _connectingBox->setVisible(true);
    _connectingBox->runAction(FadeIn::create(kBoxFadeSeconds));
}

void SelectRobotPopup::listenToboScanResult(EventCustom* event) {
    (void)event;
    if (isHiding()) return;
    _robots = ToboRobotFinder::sharedInstance()->getTobosFound();
    _noDeviceLabel->setVisible(_robots.empty());
    _tableView->reloadData();
    _fadeOutScanningBox();
}

// Runs whether or not results came in. With robots listed, the label stays hidden and a scanning
// box that has already faded is left alone.
void SelectRobotPopup::scanOvertime() {
    _noDeviceLabel->setVisible(_robots.empty());
    _fadeOutScanningBox();
}

// The user data is cast without a type check, so whoever sends this notification must attach a
// ToboRobotEventInfo or null. Null and other event types are ignored.
void SelectRobotPopup::listenToboCallback(EventCustom* event) {
    if (isHiding()) return;
    auto* info = static_cast<ToboRobotEventInfo*>(event->getUserData());
    if (!info || info->getToboEventType() != kToboEventTypeDeviceReady) return;
    _report(info->getTobo());
}

void SelectRobotPopup::disconnectAction(Ref* sender) {
    (void)sender;
    if (isHiding()) return;
    _report(nullptr);
}

// The delegate is called before hidePopup, so it still sees a picker that is not hiding. A null
// robot is a valid answer meaning none.
void SelectRobotPopup::_report(ToboRobot* robot) {
    // The delegate may take the picker out of the scene; it must live until it has started to hide.
    retain();
    if (_delegate) _delegate->popupDidSelectRobot(this, robot);
    hidePopup(true);
    release();
}

// A touch, a scan result and the timer can each call this, so a box already at opacity 0 does not
// start another fade.
void SelectRobotPopup::_fadeOutScanningBox() {
    if (_scanningBox->getOpacity() != 0) _scanningBox->runAction(FadeOut::create(kBoxFadeSeconds));
}
