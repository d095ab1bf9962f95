/*
 * Gives an event start block its sensor controls: a value button beside the robot button, a
 * listener for robot events, and the pickers that change the value. The block calls build first,
 * since setValueText uses the button and label made there. Robot events go straight to the
 * callback given to build, and findReport tells whether one concerns the block's chosen robot.
 * Both pickers take their look from the block's project type and answer through the delegate
 * passed in.
 */
#include "blocks/SensorEventFace.h"

#include "blocks/EventStartBlock.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "robot/ToboRobot.h"
#include "robot/ToboRobotEventInfo.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LocalizedString.h"
#include "ui/PopupHost.h"
#include "ui/SelectDistancePopup.h"
#include "ui/UiConstants.h"

#include <algorithm>

using namespace engine;

namespace {

// The pickers' titles are white on the standard bar and black on the licensed one.
Color3B titleColourOf(const EventStartBlock& block) {
    return block.getProjectType() == kProjectTypeBimlet ? Color3B::BLACK : Color3B::WHITE;
}

} // namespace

// Undoes build's registration: the listener leaves the dispatcher before the reference taken by
// retain is released, so no later event calls back into a block that is gone.
SensorEventFace::~SensorEventFace() {
    if (!sensorEventListener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(sensorEventListener);
    sensorEventListener->release();
}

// The robot button must already have a parent, because the value button is added to that same
// parent.
void SensorEventFace::build(EventStartBlock* block, const MenuItem::Callback& buttonAction,
                            const std::function<void(EventCustom*)>& onRobotEvent) {
    MenuItemImage* robotButton = block->getRobotButton();
    valueButton = MenuItemImage::create(kValueButtonPicture, kValueButtonPicture, buttonAction);
    // Both states share one picture, so both are tinted alike; otherwise the button would change
    // colour while pressed.
    valueButton->getNormalImage()->setColor(block->getButtonColour());
    valueButton->getSelectedImage()->setColor(block->getButtonColour());
    // Works leftward from the robot button's centre: with that at x 200, widths of 40 and 60 and a
    // margin of 10, the value button is centred at 200 - 20 - 10 - 30 = 140.
    valueButton->setPosition(robotButton->getPositionX() - 0.5f * robotButton->getContentSize().width - kButtonMargin -
                                 0.5f * valueButton->getContentSize().width,
                             robotButton->getPositionY());
    robotButton->getParent()->addChild(valueButton);

    valueLabel =
        createLanguageFontLabel("1", kValueFontSize, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::CENTER);
    valueLabel->setTextColor(block->getValueTextColour());
    const Size buttonSize = valueButton->getContentSize();
    valueLabel->setPosition(0.5f * buttonSize.width, 0.5f * buttonSize.height);
    valueButton->addChild(valueLabel);

    sensorEventListener = EventListenerCustom::create(kToboRobotEventNotification, onRobotEvent);
    // This reference keeps the pointer valid until the destructor, which needs it to unregister.
    sensorEventListener->retain();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(sensorEventListener, 1);
}

void SensorEventFace::setValueText(const std::string& text) {
    valueLabel->setString(text);
    const float width = valueLabel->getContentSize().width;
    // Text is shrunk to fit but never enlarged: 80 wide with 60 allowed gives 0.75, while 40 wide
    // gives 1.5 and stays at 1. Empty text has no width, so the test avoids a division by zero.
    const float fit = width > 0.f ? kValueWidthShare * valueButton->getContentSize().width / width : 1.f;
    valueLabel->setScale(fit < 1.f ? fit : 1.f);
}

// Null means the event is to be ignored: no robot chosen, no data, another event type or another
// robot. The cast is unchecked, so the event must carry a ToboRobotEventInfo.
ToboRobotEventInfo* SensorEventFace::findReport(const EventStartBlock& block, EventCustom* event, kToboEventType type) {
    ToboRobot* chosen = block.getSelectedTobo();
    if (!chosen) return nullptr;
    auto* info = static_cast<ToboRobotEventInfo*>(event->getUserData());
    if (!info || info->getToboEventType() != type) return nullptr;
    ToboRobot* reporter = info->getTobo();
    // Robots are matched by identifier, so two different objects with the same identifier count as
    // one robot.
    if (!reporter || reporter->identifier != chosen->identifier) return nullptr;
    return info;
}

// The caller's two colours apply to the standard edition only; the licensed one replaces them with
// its own.
void SensorEventFace::showChoicePicker(const EventStartBlock& block, GeneralSelectPopupDelegate* delegate,
                                       const std::vector<Choice>& choices, int value, const std::string& title,
                                       const Color3B& normalColour, const Color3B& selectedColour) {
    const bool licensed = block.getProjectType() == kProjectTypeBimlet;
    const Color3B normal = licensed ? Color3B(255, 220, 0) : normalColour;
    const Color3B selected = licensed ? Color3B(254, 110, 22) : selectedColour;
    const Color4B text = licensed ? Color4B::BLACK : Color4B::WHITE;
    std::vector<GeneralSelectableItem> items;
    int selectedIndex = -1;
    for (const Choice& choice : choices) {
        // The first choice with the value wins, even if a later one repeats it.
        if (selectedIndex < 0 && choice.value == value) selectedIndex = static_cast<int>(items.size());
        GeneralSelectableItem item;
        item.value = choice.value;
        item.imageFile = choice.imageFile[licensed ? 1 : 0];
        item.title = LocalizedString::create(choice.titleKey);
        item.normalColour = normal;
        item.selectedColour = selected;
        item.normalTextColour = text;
        item.selectedTextColour = text;
        items.push_back(item);
    }
    const Color3B bar = licensed ? Color3B(255, 220, 0) : Color3B(192, 57, 42);
    // A value that matches no choice leaves -1, which becomes 0, so the picker opens on the first
    // item.
    GeneralSelectPopup* picker = GeneralSelectPopup::create(block.getProjectType(), std::max(selectedIndex, 0), bar,
                                                            titleColourOf(block), title, items);
    picker->setDelegate(delegate);
    PopupHost::post(picker);
}

// The caller's function builds the popup from the two colours and must not return null, as the
// result is used at once.
void SensorEventFace::showDialPicker(
    const EventStartBlock& block, SelectDistancePopupDelegate* delegate,
    const std::function<SelectDistancePopup*(const Color3B& bar, const Color3B& title)>& create) {
    SelectDistancePopup* picker = create(block.getBlockColour(), titleColourOf(block));
    picker->setDelegate(delegate);
    PopupHost::post(picker);
}
