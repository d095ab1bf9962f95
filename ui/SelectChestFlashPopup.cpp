/*
 * Builds a four-row speed picker on top of GeneralSelectPopup and keeps a light on its preview
 * picture blinking at the chosen speed. init turns the wanted speed into a row index, lets the
 * base class set itself up with the rows, then hangs the light on the preview. A later press runs
 * through buttonAction, which calls the base class first and then reads the speed of the selected
 * row. Both paths end in setSpeed, so the light must exist before it is called.
 */
#include "ui/SelectChestFlashPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Sprite.h"
#include "ui/LightBlink.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <array>

using namespace engine;

namespace {

// The position in this list is the speed, and kFlashTimes is indexed by the same number, so both
// lists must keep the same order and length.
constexpr std::array<const char*, 4> kCaptionKeys = {"chest_flash_slow", "chest_flash_medium", "chest_flash_fast",
                                                     "chest_flash_v_fast"};
// Seconds lit, then seconds dark: speed 2 is lit for 0.2 and dark for 0.1.
constexpr std::array<SelectChestFlashPopup::FlashTimes, 4> kFlashTimes = {{
    {1.0f, 0.4f},
    {0.6f, 0.3f},
    {0.2f, 0.1f},
    {0.05f, 0.05f},
}};

constexpr Color3B kBimletButton(255, 220, 0);
constexpr Color3B kBimletButtonSelected(254, 110, 22);
constexpr Color3B kToboButtonSelected(0, 191, 255);
constexpr Color3B kLightColour(0, 255, 0);
// Where the chest lens lies on the standard edition's front picture, as a share of its size.
constexpr Vec2 kToboChestLens(216.f / 432.f, 360.f / 586.f);

std::vector<GeneralSelectableItem> flashItems(int projectType, const Color3B& barColor) {
    const bool bimlet = projectType == kProjectTypeBimlet;
    std::vector<GeneralSelectableItem> items;
    for (std::size_t speed = 0; speed < kCaptionKeys.size(); ++speed) {
        GeneralSelectableItem item;
        item.value = static_cast<int>(speed);
        item.title = LocalizedString::create(kCaptionKeys[speed]);
        item.imageFile = bimlet ? "res/bimlet/bimletFront.png" : "res/ToboFront.png";
        item.normalColour = bimlet ? kBimletButton : barColor;
        item.selectedColour = bimlet ? kBimletButtonSelected : kToboButtonSelected;
        item.normalTextColour = item.selectedTextColour = bimlet ? Color4B::BLACK : Color4B::WHITE;
        items.push_back(item);
    }
    return items;
}

} // namespace

SelectChestFlashPopup* SelectChestFlashPopup::create(int projectType, int flashSpeed, const Color3B& barColor,
                                                     const Color3B& titleColor, const std::string& title) {
    return initOrDelete(new SelectChestFlashPopup(), [&](SelectChestFlashPopup* popup) {
        return popup->init(projectType, flashSpeed, barColor, titleColor, title);
    });
}

bool SelectChestFlashPopup::init(int projectType, int flashSpeed, const Color3B& barColor, const Color3B& titleColor,
                                 const std::string& title) {
    std::vector<GeneralSelectableItem> items = flashItems(projectType, barColor);
    int selected = 0;
    // The base class wants a row index, not a speed, so the row is found by its value. A speed
    // that matches no row, such as 7, leaves row 0 selected.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].value == flashSpeed) {
            selected = static_cast<int>(i);
            break;
        }
    if (!GeneralSelectPopup::init(projectType, selected, barColor, titleColor, title, items)) return false;

    const Size preview = _preview->getContentSize();
    if (projectType == kProjectTypeBimlet) {
        _preview->setColor(kBimletButton);
        _light = Sprite::create("res/bimlet/bimletFrontLight.png");
        _light->setPosition(Vec2(preview.width / 2.f, preview.height / 2.f));
    } else {
        _light = Sprite::create("res/ChestLight.png");
        // The share follows the picture's size: 216/432 puts the light at half the width, 360/586
        // at about 0.61 of the height.
        _light->setPosition(Vec2(preview.width * kToboChestLens.x, preview.height * kToboChestLens.y));
    }
    _light->setColor(kLightColour);
    _preview->addChild(_light);
    // Taken from the selected row rather than from flashSpeed, so an unknown speed of 7 is stored
    // as the 0 of the row shown.
    setSpeed(_items[static_cast<std::size_t>(_selectedIndex)].value);
    return true;
}

void SelectChestFlashPopup::buttonAction(Ref* sender) {
    // A press that arrives while the popup is closing changes neither the selection nor the
    // blinking.
    if (isHiding()) return;
    GeneralSelectPopup::buttonAction(sender);
    setSpeed(_items[static_cast<std::size_t>(_selectedIndex)].value);
}

void SelectChestFlashPopup::setSpeed(int speed) {
    // The speed is stored unchecked: setSpeed(7) makes getSpeed return 7 while the light blinks
    // with the times of speed 0.
    _speed = speed;
    FlashTimes times = getFlashTimes(speed);
    LightBlink::start(_light, times.onSeconds, times.offSeconds);
}

SelectChestFlashPopup::FlashTimes SelectChestFlashPopup::getFlashTimes(int speed) {
    // Speed 0 takes this branch too and gets its own entry. The test comes before the cast, which
    // would turn a negative speed into a huge index.
    if (speed < 1 || speed > 3) return kFlashTimes[0];
    return kFlashTimes[static_cast<std::size_t>(speed)];
}
