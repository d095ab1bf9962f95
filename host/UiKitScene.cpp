/*
 * Builds a menu screen whose entries post popups, and shows the robot chosen through them. Picker
 * requests go through _openRobotPicker, which posts a settings popup instead while permissions are
 * lacking. Popups answer through the delegate methods: a choice lands in _chosenRobot and
 * _showChosenRobot updates the label and mark from it, while the notice's connect button leads
 * back to _openRobotPicker. The scene keeps its own reference to the chosen robot until another
 * choice or the destructor releases it.
 */
#include "host/UiKitScene.h"

#include "engine/base/InitOrDelete.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/UserDefaults.h"
#include "robot/SimulatedRobotHelper.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotFinder.h"
#include "ui/BaseControlPopup.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/NoToboConnectedPopup.h"
#include "ui/PermissionPopup.h"
#include "ui/PopupHost.h"
#include "ui/SelectRobotPopup.h"
#include "ui/UiConstants.h"

#include <functional>
#include <vector>

using namespace engine;

namespace {

const Color4B kBackground(250, 246, 236, 255);
const Color4B kInk(52, 58, 94, 255);

void post(BaseControlPopup* popup) {
    PopupHost::post(popup);
}

} // namespace

bool UiKitScene::runNamed(const std::string& name) {
    // False lets main try the next scene launcher with the same name, so nothing may be set up
    // before this check.
    if (name != "robot-picker") return false;
    runLikeLaunch([] { return create(); });
    return true;
}

UiKitScene* UiKitScene::create() {
    return initOrDelete(new UiKitScene(), [](UiKitScene* scene) { return scene->init(); });
}

UiKitScene::~UiKitScene() {
    if (_chosenRobot) _chosenRobot->release();
}

bool UiKitScene::init() {
    if (!Scene::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    const float fontSize = pickLayoutSize(18.f, 28.f);
    addChild(LayerColor::create(kBackground));

    Label* title = createLanguageFontBoldLabel("Robot road", fontSize * 1.4f);
    title->setTextColor(kInk);
    title->setPosition(visible.width / 2, visible.height * 0.9f);
    addChild(title);

    struct Entry {
        const char* text;
        std::function<void()> action;
    };
    const std::vector<Entry> entries = {
        {"Choose a Tobo", [this] { _openRobotPicker(kProjectTypeTobo); }},
        {"Choose a Bimlet", [this] { _openRobotPicker(kProjectTypeBimlet); }},
        {"Play without a robot",
         [this] {
             NoToboConnectedPopup* notice = NoToboConnectedPopup::create(kProjectTypeTobo);
             notice->setDelegate(this);
             post(notice);
         }},
        {"Ask for the permission", [] { post(PermissionPopup::create()); }},
        {"Take the permission away", [] { SimulatedRobotHelper::setPermissionGranted(false); }},
    };
    Menu* menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    // At font size 18 a row takes 39.6 units, which puts the fifth entry 158.4 below the first.
    const float spacing = fontSize * 2.2f;
    float y = visible.height * 0.75f;
    for (const Entry& entry : entries) {
        Label* label = createLanguageFontLabel(entry.text, fontSize);
        label->setTextColor(kInk);
        // Copied because entries is gone once init returns, while the item runs its action later.
        std::function<void()> action = entry.action;
        MenuItemLabel* item = MenuItemLabel::create(label, [action](Ref*) { action(); });
        item->setPosition(visible.width / 2, y);
        menu->addChild(item);
        y -= spacing;
    }
    addChild(menu);

    _robotMark = Sprite::create("res/StartHead.png");
    _robotMark->setPositionX(visible.width / 2);
    _robotMark->setVisible(false);
    addChild(_robotMark);
    _statusLabel = createLanguageFontLabel("", fontSize, Size::ZERO, TextHAlignment::CENTER);
    _statusLabel->setTextColor(kInk);
    _statusLabel->setPosition(visible.width / 2, visible.height * 0.2f);
    addChild(_statusLabel);
    // Comes last, since it uses the label and the mark without checking that they exist.
    _showChosenRobot();
    return true;
}

void UiKitScene::_openRobotPicker(int projectType) {
    if (!ToboRobotFinder::sharedInstance()->isAllPermissionGranted()) {
        post(DetailSettingsPopup::create());
        return;
    }
    // Noted before the picker opens because its answer brings only the robot, and _showChosenRobot
    // needs the edition to choose the mark.
    _chosenEdition = projectType;
    SelectRobotPopup* picker = SelectRobotPopup::create(_chosenRobot, projectType);
    picker->setDelegate(this);
    post(picker);
}

void UiKitScene::popupDidSelectRobot(SelectRobotPopup* popup, ToboRobot* robot) {
    (void)popup;
    // Retaining before releasing keeps the robot alive when the same one is chosen again. A null
    // robot clears the choice.
    if (robot) robot->retain();
    if (_chosenRobot) _chosenRobot->release();
    _chosenRobot = robot;
    _showChosenRobot();
}

void UiKitScene::popupDidPressConnect(NoToboConnectedPopup* popup) {
    (void)popup;
    _openRobotPicker(kProjectTypeTobo);
}

void UiKitScene::_showChosenRobot() {
    if (!_chosenRobot) {
        _statusLabel->setString("No robot chosen");
        _robotMark->setVisible(false);
        return;
    }
    _statusLabel->setString(_chosenRobot->getName() + "\n" + _chosenRobot->identifier);
    if (_chosenEdition == kProjectTypeBimlet) {
        _robotMark->setTexture(SelectRobotPopup::getBimletIconFile(_chosenRobot->identifier));
        // White removes the tint an earlier Tobo may have left on this shared sprite.
        _robotMark->setColor(Color3B::WHITE);
    } else {
        _robotMark->setTexture("res/StartHead.png");
        _robotMark->setColor(ToboRobot::getToboRepresentingColor(_chosenRobot->identifier));
    }
    _robotMark->setScale(2.f);
    // Worked out after the new text and texture are set, as both sizes count. At scale 2 the mark
    // reaches one unscaled height below its centre, so 1.5 leaves half a height free: 25 units for
    // a mark 50 high.
    _robotMark->setPositionY(_statusLabel->getPositionY() + _statusLabel->getContentSize().height / 2 +
                             _robotMark->getContentSize().height * 1.5f);
    _robotMark->setVisible(true);
}
