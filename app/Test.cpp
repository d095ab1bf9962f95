/*
 * Lays out a hand-driven test screen and ties it to the robot classes through two custom events.
 * Connect starts a scan, the scan event registers and connects the first robot found, and the
 * ready event stores that robot and reveals the command menu. From then on the menu callbacks send
 * commands to it, while further robot events rewrite the read-out labels. Until a robot is ready
 * _robot is null and the command callbacks return at once.
 */
#include "app/Test.h"

#include "engine/base/InitOrDelete.h"
#include "engine/base/RefVector.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "robot/RobotConstants.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotEventInfo.h"
#include "robot/ToboRobotFinder.h"
#include "robot/ToboRobotReceiveGestureEventInfo.h"
#include "robot/ToboRobotReceiveNumOfClapsEventInfo.h"
#include "robot/ToboRobotReceiveWeightReadingEventInfo.h"

#include <string>

using namespace engine;

namespace {

constexpr const char* kTitleFont = "fonts/Marker Felt.ttf";
constexpr const char* kItemFont = "fonts/arial.ttf";
constexpr float kTitleFontSize = 24.f;
constexpr float kItemFontSize = 14.f;
constexpr float kReadoutFontSize = 20.f;
constexpr float kConnectInset = 5.f;
constexpr float kCommandInset = 15.f;
constexpr float kItemGap = 5.f;
constexpr float kReadoutRightInset = 100.f;
constexpr float kClapReadoutY = 30.f;
constexpr float kReadoutGap = 20.f;
constexpr float kHeadDropFromTop = 200.f;
// The helper's scan status for "robots were found".
constexpr int32_t kScanStatusFound = 1;
constexpr int kDriveDistanceCm = 30;
constexpr int kTimedDriveMilliseconds = 5000;
constexpr int kForwardSpeed = 5;
constexpr int kBackwardSpeed = 15;
constexpr int kTurnDegrees = 90;
constexpr int kTurnSpeed = 10;

MenuItemLabel* textItem(const std::string& text, const MenuItem::Callback& callback) {
    return MenuItemLabel::create(Label::createWithTTF(text, kItemFont, kItemFontSize), callback);
}

} // namespace

// The scene is returned even when the layer could not be created; it is then empty.
Scene* Test::createScene() {
    Scene* scene = Scene::create();
    if (Test* layer = Test::create()) scene->addChild(layer);
    return scene;
}

Test* Test::create() {
    return initOrDelete(new Test(), [](Test* layer) { return layer->init(); });
}

Test::~Test() {
    // The listeners go first, since their callbacks capture this layer and use _robot and the
    // labels.
    _removeListeners();
    if (_robot) _robot->release();
}

bool Test::init() {
    if (!Layer::init()) return false;
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    // The visible area need not begin at (0, 0), so the title, the menu items and the picture add
    // its origin.
    const Vec2 origin = director->getVisibleOrigin();

    Label* title = Label::createWithTTF("Tobo Test", kTitleFont, kTitleFontSize);
    const float titleHeight = title->getContentSize().height;
    title->setPosition(origin.x + visible.width / 2, origin.y + visible.height - titleHeight);
    addChild(title, 1);

    MenuItemImage* closeItem = MenuItemImage::create("CloseNormal.png", "CloseSelected.png",
                                                     [this](Ref* sender) { menuCloseCallback(sender); });
    const Size closeSize = closeItem->getContentSize();
    closeItem->setPosition(origin.x + visible.width - closeSize.width / 2, origin.y + closeSize.height / 2);
    MenuItemLabel* connectItem = textItem("Connect", [this](Ref* sender) { menuConnectCallback(sender); });
    const Size connectSize = connectItem->getContentSize();
    // Goes from the title's centre to its lower edge, then down by the gap and half the item's
    // height. With the title centred at 296 and 24 high, and an item 16 high, this gives 296 - 12
    // - 5 - 8 = 271.
    const float connectY = title->getPositionY() - titleHeight / 2 - kItemGap - connectSize.height / 2;
    connectItem->setPosition(origin.x + kConnectInset + connectSize.width / 2, connectY);
    Menu* menu = Menu::create(closeItem, connectItem);
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 1);

    // Hands over the lower edge of the Connect item, 263 in the example above, so the command
    // column continues right under it.
    _addCommandItems(connectY - connectSize.height / 2);
    _addReadouts();

    Sprite* head = Sprite::create("res/StartHead.png");
    // The picture is optional: without it the rest of the screen still works.
    if (head) {
        head->setPosition(origin.x + visible.width / 2, origin.y + visible.height - kHeadDropFromTop);
        addChild(head);
    }

    // Comes last because the robot callback writes to the labels and the drive menu without
    // checking them for null.
    _addListeners();
    return true;
}

// Fills a second menu from a table of captions and member functions, so the commands can be hidden
// together while Connect stays in view. The table's order is the order on screen from top to
// bottom; a new command needs a row here and its callback method.
void Test::_addCommandItems(float firstTop) {
    struct Command {
        const char* text;
        void (Test::*callback)(Ref*);
    };
    static constexpr Command kCommands[] = {
        {"Drive forward", &Test::menuDriveCallback},
        {"Drive distance", &Test::menuDriveDistanceCallback},
        {"Forward time", &Test::menuDriveForwardForTimeCallback},
        {"Backward time", &Test::menuDriveBackwardForTimeCallback},
        {"Turn left", &Test::menuTurnLeftCallback},
        {"Turn right", &Test::menuTurnRightCallback},
    };
    const float originX = Director::getInstance()->getVisibleOrigin().x;
    _driveMenu = Menu::create();
    _driveMenu->setPosition(Vec2::ZERO);
    _driveMenu->setVisible(false);
    float top = firstTop;
    for (const Command& command : kCommands) {
        // A local copy for the lambda to capture by value, as the item keeps the lambda long after
        // the loop has ended.
        auto callback = command.callback;
        MenuItemLabel* item = textItem(command.text, [this, callback](Ref* sender) { (this->*callback)(sender); });
        const Size size = item->getContentSize();
        item->setPosition(originX + kCommandInset + size.width / 2, top - kItemGap - size.height / 2);
        // Moves to the lower edge of the item just placed. Starting at 263 with items 16 high, the
        // first is centred at 250 and top becomes 242, from which the next gap is measured.
        top -= kItemGap + size.height;
        _driveMenu->addChild(item);
    }
    addChild(_driveMenu, 1);
}

// Stacks the three labels upwards from the clap count. With labels 22 high their centres lie at
// 30, then 30 + 11 + 20 + 11 = 72, then 114. The places are worked out once from the starting
// texts and not again when a text changes.
void Test::_addReadouts() {
    const float x = Director::getInstance()->getVisibleSize().width - kReadoutRightInset;
    _clapLabel = Label::createWithTTF("clap count: 0", kItemFont, kReadoutFontSize);
    _clapLabel->setPosition(x, kClapReadoutY);
    addChild(_clapLabel);
    _gestureLabel = Label::createWithTTF("gesture value: 0", kItemFont, kReadoutFontSize);
    _gestureLabel->setPosition(x, _clapLabel->getPositionY() + _clapLabel->getContentSize().height / 2 + kReadoutGap +
                                      _gestureLabel->getContentSize().height / 2);
    addChild(_gestureLabel);
    _weightLabel = Label::createWithTTF("weight value: 0", kItemFont, kReadoutFontSize);
    _weightLabel->setPosition(x, _gestureLabel->getPositionY() + _gestureLabel->getContentSize().height / 2 +
                                     kReadoutGap + _weightLabel->getContentSize().height / 2);
    addChild(_weightLabel);
}

void Test::_addListeners() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    _scanListener = dispatcher->addCustomEventListener(kToboRobotFinderNotification,
                                                       [this](EventCustom* event) { listenToboScanResult(event); });
    // Our own reference keeps the pointer valid until _removeListeners hands it back to the
    // dispatcher.
    _scanListener->retain();
    _robotListener = dispatcher->addCustomEventListener(kToboRobotEventNotification,
                                                        [this](EventCustom* event) { listenToboCallback(event); });
    _robotListener->retain();
}

void Test::_removeListeners() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Loops over the addresses of the members so that each can be set to null. Members that were
    // never set, as after a failed init, are skipped, and a second call finds nothing to do. Each
    // listener is removed before its release because the dispatcher is still given the pointer.
    for (EventListenerCustom** listener : {&_scanListener, &_robotListener}) {
        if (!*listener) continue;
        dispatcher->removeEventListener(*listener);
        (*listener)->release();
        *listener = nullptr;
    }
}

void Test::menuCloseCallback(Ref*) {
    Director::getInstance()->end();
}

void Test::menuConnectCallback(Ref*) {
    // Only asks for the scan; the outcome is handled in listenToboScanResult.
    ToboRobotFinder::sharedInstance()->scanForTobos();
}

void Test::menuDriveCallback(Ref*) {
    if (!_robot) return;
    _robot->toboDrive(Vec2(0.f, 1.f));
}

void Test::menuDriveDistanceCallback(Ref*) {
    if (!_robot) return;
    _robot->toboDriveDistanceByCm(kDriveDistanceCm, 0);
}

void Test::menuDriveForwardForTimeCallback(Ref*) {
    if (!_robot) return;
    _robot->toboDriveForwardForMilliseconds(kTimedDriveMilliseconds, kForwardSpeed);
    // No menu item asks for the weight alone, so the request goes along with this drive. A reading
    // that comes back as an event is shown by listenToboCallback.
    _robot->readToboSensorWeightLevel();
}

void Test::menuDriveBackwardForTimeCallback(Ref*) {
    if (!_robot) return;
    _robot->toboDriveBackwardForMilliseconds(kTimedDriveMilliseconds, kBackwardSpeed);
}

void Test::menuTurnLeftCallback(Ref*) {
    if (!_robot) return;
    _robot->toboTurnLeftByDegrees(kTurnDegrees, kTurnSpeed);
    // The clap query and the switch to hand gestures have no items of their own either and share
    // this button; Turn right is the one that enables claps.
    _robot->getToboClapStatus();
    _robot->setToboGestureMode(kToboGestureModeHandGesture);
}

void Test::menuTurnRightCallback(Ref*) {
    if (!_robot) return;
    _robot->toboTurnRightByDegrees(kTurnDegrees, kTurnSpeed);
    _robot->setToboClapEnable(true);
}

void Test::listenToboScanResult(EventCustom* event) {
    // The cast is unchecked: whoever posts this event must pass a pointer to an int32_t. Null or
    // another status leaves everything as it was.
    const auto* status = static_cast<const int32_t*>(event->getUserData());
    if (!status || *status != kScanStatusFound) return;
    // The list holds the only lasting reference to each proxy and lets them go when it is dropped.
    RefVector<ToboRobot*> found = ToboRobotFinder::sharedInstance()->getTobosFound();
    if (found.empty()) return;
    ToboRobot* first = found.at(0);
    // Registering before connecting has the callbacks in place for whatever the connection
    // reports.
    first->registerToCallbackConnector();
    first->connect();
}

void Test::listenToboCallback(EventCustom* event) {
    auto* info = static_cast<ToboRobotEventInfo*>(event->getUserData());
    if (!info) return;
    // The event type alone decides which subclass the info is cast to, with no check at run time,
    // so a type must always be posted with its matching class.
    switch (info->getToboEventType()) {
    case kToboEventTypeDeviceReady: {
        ToboRobot* robot = info->getTobo();
        if (!robot) return;
        // Retained before the old one is released: if the same robot reports ready again,
        // releasing first could destroy it while it is still needed.
        robot->retain();
        if (_robot) _robot->release();
        _robot = robot;
        _driveMenu->setVisible(true);
        break;
    }
    case kToboEventTypeReceiveNumOfClaps:
        _clapLabel->setString("Clap count: " +
                              std::to_string(static_cast<ToboRobotReceiveNumOfClapsEventInfo*>(info)->getNumClaps()));
        break;
    case kToboEventTypeReceiveGesture: {
        // Keeps the low byte and makes it non-negative, so a value of -1 is shown as 255.
        const int gesture = static_cast<ToboRobotReceiveGestureEventInfo*>(info)->getGestureValue() & 0xFF;
        _gestureLabel->setString("Gesture value: " + std::to_string(gesture));
        break;
    }
    case kToboEventTypeReceiveWeightReading:
        _weightLabel->setString(
            "Weight value: " + std::to_string(static_cast<ToboRobotReceiveWeightReadingEventInfo*>(info)->getWeight()));
        break;
    default:
        break;
    }
}
