/*
 * Builds a menu of block-parameter pickers and keeps the last value each one reported. A tap on a
 * row goes to _open, which notes the row in _openEntry, creates the popup with the stored value
 * and the edition's colours, and posts it with the scene as delegate. The popup's answer comes
 * back through a delegate method, which stores the value and shows it in the status line. Some
 * pickers share a delegate method, so _openEntry decides which field such an answer belongs to.
 */
#include "host/PickerGalleryScene.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/services/Director.h"
#include "ui/DrawPathPopup.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/NumPadPopup.h"
#include "ui/PopupHost.h"
#include "ui/SelectChestFlashPopup.h"
#include "ui/SelectDistancePopup.h"
#include "ui/SelectHeadLEDPopup.h"
#include "ui/SelectLEDColorPopup.h"
#include "ui/SelectRotationPopup.h"
#include "ui/SelectSoundPopup.h"
#include "ui/SelectSpeedPopup.h"
#include "ui/SelectWeightPopup.h"
#include "ui/UiConstants.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

const Color4B kBackground(250, 246, 236, 255);
const Color4B kInk(52, 58, 94, 255);

// The values index kEntryNames and set the order of the menu rows, so a new entry needs its name
// at the same position in that array and a case in _open. kEntryCount must stay last, as it sizes
// the array and bounds the menu loop.
enum Entry {
    kFallOver,
    kChestFlash,
    kDistance,
    kWeight,
    kClaps,
    kRotation,
    kSpeed,
    kNumPad,
    kChestColor,
    kHeadLights,
    kPath,
    kSound,
    kEntryCount
};
const char* const kEntryNames[kEntryCount] = {
    "Fall over (list)", "Chest flash",  "Drive distance", "Weight",      "Claps",      "Rotate", "Speed",
    "Number pad",       "Chest colour", "Head lights",    "Draw a path", "Robot sound"};

void post(BaseControlPopup* popup) {
    PopupHost::post(popup);
}

// The value is what popupDidSelect later stores and passes back as the current choice when the
// picker is reopened, so it must differ between the items of one list.
GeneralSelectableItem fallItem(bool bimlet, int value, const char* title, const char* toboPicture,
                               const char* bimletPicture) {
    GeneralSelectableItem item;
    item.value = value;
    item.title = title;
    item.imageFile = bimlet ? bimletPicture : toboPicture;
    item.normalColour = bimlet ? Color3B(255, 220, 0) : Color3B(192, 57, 42);
    item.selectedColour = bimlet ? Color3B(254, 110, 22) : Color3B(255, 99, 71);
    item.normalTextColour = item.selectedTextColour = bimlet ? Color4B::BLACK : Color4B::WHITE;
    return item;
}

} // namespace

bool PickerGalleryScene::runNamed(const std::string& name) {
    if (name != "pickers") return false;
    runLikeLaunch([] { return create(); });
    return true;
}

PickerGalleryScene* PickerGalleryScene::create() {
    return initOrDelete(new PickerGalleryScene(), [](PickerGalleryScene* scene) { return scene->init(); });
}

bool PickerGalleryScene::init() {
    if (!Scene::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    const float fontSize = pickLayoutSize(16.f, 26.f);
    addChild(LayerColor::create(kBackground));

    Label* title = createLanguageFontBoldLabel("Pickers", fontSize * 1.4f);
    title->setTextColor(kInk);
    title->setPosition(visible.width / 2, visible.height * 0.94f);
    addChild(title);

    Menu* menu = Menu::create();
    // With the menu at the origin, the positions given to its items below can be reckoned in the
    // scene's own coordinates.
    menu->setPosition(Vec2::ZERO);
    const float top = visible.height * 0.86f;
    // Rows sit two font sizes apart unless that would overrun the space. At a height of 600 the
    // cap is 0.72 * 600 / 12 = 36, so a font of 16 gives 32 while a font of 26 gives 36 instead of
    // 52. The last row is 12 spacings below the top, at 0.14 of the height or higher, which keeps
    // it above the status line at 0.06.
    const float spacing = std::min(fontSize * 2.f, visible.height * 0.72f / static_cast<float>(kEntryCount));
    // Entry -1 is the edition row. It takes the first position, as entry + 1 is then 0, and starts
    // with an empty text that _toggleEdition fills in.
    for (int entry = -1; entry < kEntryCount; ++entry) {
        Label* label = createLanguageFontLabel(entry < 0 ? "" : kEntryNames[entry], fontSize);
        label->setTextColor(kInk);
        MenuItemLabel* item = MenuItemLabel::create(label, [this, entry](Ref*) {
            if (entry < 0)
                _toggleEdition();
            else
                _open(entry);
        });
        item->setPosition(visible.width / 2, top - static_cast<float>(entry + 1) * spacing);
        menu->addChild(item);
        if (entry < 0) _editionItem = item;
    }
    addChild(menu);

    _statusLabel = createLanguageFontLabel("", fontSize, Size::ZERO, TextHAlignment::CENTER);
    _statusLabel->setTextColor(kInk);
    _statusLabel->setPosition(visible.width / 2, visible.height * 0.06f);
    addChild(_statusLabel);
    // Starting from Bimlet and toggling once leaves the scene in the Tobo edition with the row
    // text and sound set by the same code as a tap. It has to come after the edition item and the
    // status label exist, because _toggleEdition writes to both.
    _projectType = kProjectTypeBimlet;
    _toggleEdition();
    return true;
}

void PickerGalleryScene::_toggleEdition() {
    // The edition changes first, so the _isBimlet calls below already answer for the new one. The
    // sound is the one picker value set anew here, to 16 or 11; the others carry over between
    // editions.
    _projectType = _isBimlet() ? kProjectTypeTobo : kProjectTypeBimlet;
    _sound = _isBimlet() ? 16 : 11;
    _editionItem->setString(_isBimlet() ? "Edition: Bimlet (tap to change)" : "Edition: Tobo (tap to change)");
    _report("");
}

bool PickerGalleryScene::_isBimlet() const {
    return _projectType == kProjectTypeBimlet;
}

Color3B PickerGalleryScene::_barColor() const {
    return _isBimlet() ? Color3B(255, 220, 0) : Color3B(0, 150, 200);
}

Color3B PickerGalleryScene::_titleColor() const {
    return _isBimlet() ? Color3B::BLACK : Color3B::WHITE;
}

void PickerGalleryScene::_open(int entry) {
    const bool bimlet = _isBimlet();
    const Color4B valueText = bimlet ? Color4B(255, 220, 0, 255) : Color4B(100, 100, 100, 255);
    // Recorded before the popup is posted, because popupDidSelect and popupDidSelectDistance read
    // it to tell apart the pickers that answer through them.
    _openEntry = entry;
    switch (entry) {
    case kFallOver: {
        std::vector<GeneralSelectableItem> items = {
            fallItem(bimlet, 0, "Fall back", "res/ToboFallBackIcon.png", "res/bimlet/bimletFallBackYellow.png"),
            fallItem(bimlet, 1, "Fall forward", "res/ToboFallIcon.png", "res/bimlet/bimletFallYellow.png")};
        GeneralSelectPopup* popup =
            GeneralSelectPopup::create(_projectType, _fallStyle, _barColor(), _titleColor(), "Fall over", items);
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kChestFlash: {
        SelectChestFlashPopup* popup =
            SelectChestFlashPopup::create(_projectType, _flashSpeed, _barColor(), _titleColor(), "Chest flash");
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kDistance:
    case kClaps: {
        // Claps and distance use the same popup class and differ in the arguments: claps pass 1, 9
        // and a format with one number, distance passes 0, 100 and a format with centimetres and
        // inches.
        const bool claps = entry == kClaps;
        SelectDistancePopup* popup = SelectDistancePopup::create(
            _projectType, claps ? _claps : _distance, claps ? 1 : 0, claps ? 9 : 100, _barColor(), _titleColor(),
            claps ? "Claps" : "Drive distance", claps ? "%d" : "%d cm / %.2f inch",
            claps ? (bimlet ? "res/bimlet/bimletClapicon.png" : "res/ClapIcon.png")
                  : (bimlet ? "res/bimlet/DriveIcon.png" : "res/DriveIcon.png"),
            valueText);
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kWeight: {
        SelectWeightPopup* popup = SelectWeightPopup::create(_projectType, _weight, 0, 254, _barColor(), _titleColor(),
                                                             "Weight", "res/WeightIcon.png");
        // The answer arrives in popupDidSelectDistance, which has a branch for kWeight.
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kRotation: {
        SelectRotationPopup* popup =
            SelectRotationPopup::create(_projectType, _angle, -360, 360, _barColor(), _titleColor(), "Rotate",
                                        bimlet ? "res/bimlet/RotateLeftIcon.png" : "res/RotateLeftIcon.png",
                                        bimlet ? "res/bimlet/RotateRightIcon.png" : "res/RotateRightIcon.png",
                                        Color3B(51, 152, 219), Color3B(192, 57, 42), Color3B(100, 100, 100));
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kSpeed: {
        SelectSpeedPopup* popup =
            SelectSpeedPopup::create(_projectType, _speed, 1, 30, _barColor(), _titleColor(), _barColor(),
                                     Color3B(192, 57, 42), Color3B(100, 100, 100), "Speed", "Speed");
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kNumPad: {
        NumPadPopup* popup = NumPadPopup::create(_projectType, _repeats, 5, "Repeat");
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kChestColor: {
        SelectLEDColorPopup* popup = SelectLEDColorPopup::create(_projectType, _chestColor, _barColor(), "Chest LED");
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kHeadLights: {
        SelectHeadLEDPopup* popup = SelectHeadLEDPopup::create(_projectType, _leftLight, _rightLight, _barColor(),
                                                               _titleColor(), "Head lights");
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kPath: {
        // The path is empty until popupDidFinishDrawPath has stored one, so the first opening
        // passes no points.
        DrawPathPopup* popup = DrawPathPopup::create(_projectType, _path, _barColor(), _titleColor(), "Follow path");
        popup->setDelegate(this);
        post(popup);
        break;
    }
    case kSound: {
        // This title is looked up by key, unlike the literal titles of the other pickers, so it
        // follows the language that runLikeLaunch loaded.
        SelectSoundPopup* popup = SelectSoundPopup::create(_projectType, _barColor(), _titleColor(),
                                                           LocalizedString::create("sfx_title"), _sound);
        popup->setDelegate(this);
        post(popup);
        break;
    }
    default:
        break;
    }
}

void PickerGalleryScene::_report(const std::string& text) {
    _statusLabel->setString(text);
}

// Serves both the fall-over list and the chest flash picker; an answer to anything but kChestFlash
// counts as a fall style. Choosing the second fall item reports "Fall forward (1)".
void PickerGalleryScene::popupDidSelect(GeneralSelectPopup*, GeneralSelectableItem item) {
    if (_openEntry == kChestFlash)
        _flashSpeed = item.value;
    else
        _fallStyle = item.value;
    _report(item.title + " (" + std::to_string(item.value) + ")");
}

// Serves distance, weight and claps. _openEntry also picks the name for the report, so it must be
// a valid entry by now, which holds because _open sets it before posting a popup. Four claps are
// reported as "Claps: 4".
void PickerGalleryScene::popupDidSelectDistance(SelectDistancePopup*, int value) {
    if (_openEntry == kWeight)
        _weight = value;
    else if (_openEntry == kClaps)
        _claps = value;
    else
        _distance = value;
    _report(std::string(kEntryNames[_openEntry]) + ": " + std::to_string(value));
}

void PickerGalleryScene::popupDidSelectRotation(SelectRotationPopup*, int value) {
    _angle = value;
    _report("Rotate: " + std::to_string(value));
}

void PickerGalleryScene::popupDidSelectSpeed(SelectSpeedPopup*, int value) {
    _speed = value;
    _report("Speed: " + std::to_string(value));
}

void PickerGalleryScene::popupDidEnterNumber(NumPadPopup*, int value) {
    _repeats = value;
    _report("Number: " + std::to_string(value));
}

void PickerGalleryScene::popupDidPickColor(SelectLEDColorPopup*, const Color3B& color) {
    _chestColor = color;
    // The longest text, "Colour: 255, 255, 255", takes 21 characters and the closing null, well
    // within the buffer.
    char text[48];
    std::snprintf(text, sizeof text, "Colour: %d, %d, %d", color.r, color.g, color.b);
    _report(text);
}

void PickerGalleryScene::popupDidPickLightStatus(SelectHeadLEDPopup*, int leftStatus, int rightStatus) {
    _leftLight = leftStatus;
    _rightLight = rightStatus;
    // The stored value is the status number; the caption shown for it is found in two steps, from
    // status to text key and from key to the text in the loaded language.
    _report("Left " + LocalizedString::create(SelectHeadLEDPopup::getCaptionKey(leftStatus)) + ", right " +
            LocalizedString::create(SelectHeadLEDPopup::getCaptionKey(rightStatus)));
}

void PickerGalleryScene::popupDidFinishDrawPath(DrawPathPopup*, const std::vector<Vec2>& points) {
    _path = points;
    _report("Path of " + std::to_string(points.size()) + " points");
}

void PickerGalleryScene::popupDidSelectFile(SelectSoundPopup*, int soundIndex) {
    _sound = soundIndex;
    _report("Sound " + std::to_string(soundIndex));
}
