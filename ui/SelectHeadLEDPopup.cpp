#include "ui/SelectHeadLEDPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "ui/LightBlink.h"
#include "ui/LocalizedString.h"
#include "ui/PickerButton.h"
#include "ui/SelectHeadLEDPopupDelegate.h"
#include "ui/TouchableLayerColor.h"

#include <array>

using namespace engine;

namespace {

constexpr const char* kHeadPicture = "res/ToboHead_off.png";
constexpr const char* kLightPicture = "res/headLED.png";
constexpr const char* kButtonPicture = "res/LargeEditSection.png";
constexpr float kHeadGap = 20.f;
constexpr float kBottomMargin = 30.f;
// The three gaps between four buttons add up to 3 * 10 = 30, the amount kBottomMargin contributes
// to the height in init. Changing one without the other moves the block off centre.
constexpr float kRowGap = 10.f;
constexpr int kRightMenuZOrder = 6;
constexpr int kLeftMenuZOrder = 7;
constexpr int kHeadZOrder = 70;
// The lights on the head picture, as a share of its size; the robot's left light is on the picture's right.
constexpr Vec2 kLeftLightAt(0.6935f, 0.3952f);
// The mirror image of the left light: 0.3065 is 1 - 0.6935, at the same height.
constexpr Vec2 kRightLightAt(0.3065f, 0.3952f);
constexpr Color3B kRightColumnNormal(51, 152, 219);
constexpr Color3B kRightColumnSelected(0, 191, 255);
constexpr Color3B kLeftColumnNormal(192, 57, 42);
constexpr Color3B kLeftColumnSelected(255, 99, 71);

// Indexed by state, in the same order as kBlinkTimes. The index also becomes the button's tag, so
// reordering these entries changes what the states mean to the delegate.
constexpr std::array<const char*, SelectHeadLEDPopup::kStateCount> kCaptionKeys = {
    "eyes_light_off", "eyes_light_on", "eyes_blink_slow", "eyes_blink_fast"};
// The steady states are written as blinks too: off has no lit time and on has no dark time, so all
// four go through the same LightBlink call.
constexpr std::array<SelectHeadLEDPopup::BlinkTimes, SelectHeadLEDPopup::kStateCount> kBlinkTimes = {{
    {0.f, 10.f},
    {10.f, 0.f},
    {0.7f, 0.5f},
    {0.3f, 0.3f},
}};

} // namespace

SelectHeadLEDPopup* SelectHeadLEDPopup::create(int projectType, int leftStatus, int rightStatus,
                                               const Color3B& barColor, const Color3B& titleColor,
                                               const std::string& title) {
    return initOrDelete(new SelectHeadLEDPopup(), [&](SelectHeadLEDPopup* popup) {
        return popup->init(projectType, leftStatus, rightStatus, barColor, titleColor, title);
    });
}

bool SelectHeadLEDPopup::init(int projectType, int leftStatus, int rightStatus, const Color3B& barColor,
                              const Color3B& titleColor, const std::string& title) {
    if (!BaseBlockPopup::init(projectType, barColor, titleColor, title, Size::ZERO)) return false;
    const Size card = _card->getContentSize();
    const float below = card.height - static_cast<float>(_barHeight);

    Sprite* head = Sprite::create(kHeadPicture);
    const Size headSize = head->getContentSize();
    const float pictureHeight = Sprite::create(kButtonPicture)->getContentSize().height;
    // Where the card is too short for both, the head picture gives up its room first: a smaller button would shrink
    // its caption with it, below what a child reads.
    const float scale = fitPictureScale(4.f * pictureHeight, kHeadGap + kBottomMargin, below);
    const float buttonHeight = scale * pictureHeight;
    const float headScale = fitPictureScale(headSize.height, kHeadGap + kBottomMargin + 4.f * buttonHeight, below);
    const float headHeight = headScale * headSize.height;
    // Picture and buttons together are centred in the area below the title bar.
    const float top = (below + headHeight + kHeadGap + 4.f * buttonHeight + kBottomMargin) / 2.f;
    head->setScale(headScale);
    head->setPosition(Vec2(card.width / 2.f, top - headHeight / 2.f));
    _card->addChild(head, kHeadZOrder);
    _leftLight = Sprite::create(kLightPicture);
    _leftLight->setPosition(Vec2(kLeftLightAt.x * headSize.width, kLeftLightAt.y * headSize.height));
    head->addChild(_leftLight);
    _rightLight = Sprite::create(kLightPicture);
    _rightLight->setPosition(Vec2(kRightLightAt.x * headSize.width, kRightLightAt.y * headSize.height));
    head->addChild(_rightLight);

    const float buttonsTop = top - (headHeight + kHeadGap);
    _rightMenu = _addColumn(0.25f * card.width, buttonsTop, scale, rightStatus, kRightColumnNormal,
                            kRightColumnSelected, &SelectHeadLEDPopup::buttonRightAction);
    _card->addChild(_rightMenu, kRightMenuZOrder);
    _leftMenu = _addColumn(0.75f * card.width, buttonsTop, scale, leftStatus, kLeftColumnNormal, kLeftColumnSelected,
                           &SelectHeadLEDPopup::buttonLeftAction);
    _card->addChild(_leftMenu, kLeftMenuZOrder);

    setLeftStatus(leftStatus);
    setRightStatus(rightStatus);
    return true;
}

PickerMenu* SelectHeadLEDPopup::_addColumn(float x, float top, float scale, int status, const Color3B& normal,
                                           const Color3B& selected, void (SelectHeadLEDPopup::*action)(Ref*)) {
    PickerMenu* menu = PickerMenu::create();
    // With the menu at the card's origin, the buttons below can be placed in card coordinates.
    menu->setPosition(Vec2::ZERO);
    for (int k = 0; k < kStateCount; ++k) {
        // The member pointer lets one builder serve both columns: the button calls whichever
        // action it was given, on this popup.
        MenuItemSprite* button = PickerButton::create(
            kButtonPicture, normal, selected, LocalizedString::create(kCaptionKeys[static_cast<size_t>(k)]),
            Color4B::WHITE, [this, action](Ref* sender) { (this->*action)(sender); });
        const float height = scale * button->getContentSize().height;
        PickerButton::setScaleKeepingCaption(button, scale);
        button->setTag(k);
        // Counts down from the column's top to the button's centre. With a height of 40, button 2
        // sits 2.5 * 40 + 2 * 10 = 120 below it.
        button->setPosition(Vec2(x, top - (static_cast<float>(k) + 0.5f) * height - kRowGap * static_cast<float>(k)));
        menu->addChild(button);
        if (k == status) menu->setChosenItem(button);
    }
    return menu;
}

void SelectHeadLEDPopup::buttonLeftAction(Ref* sender) {
    auto* button = dynamic_cast<MenuItem*>(sender);
    // A sender that is no menu item has no state to offer and is ignored, as is a press during
    // closing.
    if (isHiding() || !button) return;
    setLeftStatus(button->getTag());
    _leftMenu->setChosenItem(button);
}

void SelectHeadLEDPopup::buttonRightAction(Ref* sender) {
    auto* button = dynamic_cast<MenuItem*>(sender);
    if (isHiding() || !button) return;
    setRightStatus(button->getTag());
    _rightMenu->setChosenItem(button);
}

void SelectHeadLEDPopup::setLeftStatus(int status) {
    _leftStatus = status;
    BlinkTimes times = getBlinkTimes(status);
    LightBlink::start(_leftLight, times.onSeconds, times.offSeconds);
}

void SelectHeadLEDPopup::setRightStatus(int status) {
    _rightStatus = status;
    BlinkTimes times = getBlinkTimes(status);
    LightBlink::start(_rightLight, times.onSeconds, times.offSeconds);
}

SelectHeadLEDPopup::BlinkTimes SelectHeadLEDPopup::getBlinkTimes(int status) {
    // An unknown state such as 9 takes the entry for on, while getCaptionKey answers the same
    // state with an empty key.
    if (status < 0 || status >= kStateCount) return kBlinkTimes[1];
    return kBlinkTimes[static_cast<std::size_t>(status)];
}

const char* SelectHeadLEDPopup::getCaptionKey(int status) {
    if (status < 0 || status >= kStateCount) return "";
    return kCaptionKeys[static_cast<std::size_t>(status)];
}

void SelectHeadLEDPopup::hidePopup(bool animated) {
    // Remembers whether closing had already begun before the base class is told to hide, so a
    // second call reports nothing.
    const bool reported = isHiding();
    BaseBlockPopup::hidePopup(animated);
    if (!reported && _delegate) _delegate->popupDidPickLightStatus(this, _leftStatus, _rightStatus);
}
