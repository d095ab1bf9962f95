/*
 * Builds the new-project card and turns its OK button into a stored project and an editor scene.
 * init lays everything out from one EditionStyle, chosen by project type, and ties the icons to
 * buttonIconAction and the other buttons to buttonAction. What _createProject needs later is kept
 * in members: the name field, the icon index, the large icon pattern and the example key. The
 * field's attach and detach callbacks move the card for the keyboard, so sending the keyboard away
 * also puts the card back.
 */
#include "app/CreateProjectPopup.h"

#include "app/AppConstants.h"
#include "blocks/SaveDataManager.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextField.h"
#include "engine/scene/TransitionFlipX.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/PopupHost.h"
#include "ui/SaveFailedPopup.h"
#include "ui/ShownTitle.h"
#include "ui/TouchableLayerColor.h"

#include "editor/Main.h"

#include <cstdio>
#include <ctime>

using namespace engine;

namespace {

// The looks that differ between editions. The two icon patterns are printf formats with one %d for
// the icon number: the small one draws the card's icons, the large one gives the path stored with
// the project.
struct EditionStyle {
    const char* smallIconPattern;
    const char* largeIconPattern;
    const char* selectionMark;
    Color4B cardColor;
    // When false, the caller's bar colour is ignored and the bar is fully transparent, so the card
    // picture shows through.
    bool barColorGiven;
    Color4B nameColor;
    Color4B fieldBackground;
    Color4B buttonColor;
    // Darker than the field's default grey where the field is yellow, so the hint reads at 3:1 or better.
    Color4B placeholderColor;
};

constexpr Color4B kTitleColor(100, 100, 100, 255);
constexpr Color3B kBimletTint(255, 220, 0);

constexpr EditionStyle kStandardStyle{"res/%d.png",
                                      "res/%dL.png",
                                      "res/SelectRing.png",
                                      Color4B(250, 250, 255, 255),
                                      true,
                                      Color4B(100, 100, 100, 255),
                                      Color4B(250, 250, 255, 255),
                                      Color4B(100, 100, 100, 255),
                                      Color4B(127, 127, 127, 255)};
constexpr EditionStyle kBimletStyle{
    "res/bimlet/zorvo_%d.png", "res/bimlet/zorvo_%dL.png", "res/bimlet/zorvo_on.png", Color4B(0, 0, 0, 0),     false,
    Color4B(0, 0, 0, 255),     Color4B(255, 220, 0, 255),  Color4B(255, 220, 0, 255), Color4B(90, 90, 90, 255)};

constexpr const char* kBimletCardPicture = "res/bimlet/popup_1_base.png";
// The frame and background of the name field are added without an order of their own and so lie
// below these three; the field's text is drawn over its box.
constexpr int kTitleBarZOrder = 2;
constexpr int kNameFieldZOrder = 3;
constexpr int kMenuZOrder = 1;

// Every type other than kProjectTypeBimlet gets the standard looks, an unknown one included.
const EditionStyle& styleFor(int projectType) {
    return projectType == kProjectTypeBimlet ? kBimletStyle : kStandardStyle;
}

// Puts a number into a pattern: "res/%dL.png" with 3 gives "res/3L.png". The pattern must hold
// exactly one int conversion, and a result longer than 255 characters is cut.
std::string formatPattern(const std::string& pattern, int number) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), number);
    return buffer;
}

} // namespace

CreateProjectPopup* CreateProjectPopup::create(int projectType, const Color3B& barColor, const std::string& title,
                                               const std::string& exampleKey) {
    return initOrDelete(new CreateProjectPopup(), [&](CreateProjectPopup* popup) {
        return popup->init(projectType, barColor, title, exampleKey);
    });
}

CreateProjectPopup::CreateProjectPopup() {
    _showType = kPopupSlideFromLeft;
}

CreateProjectPopup::~CreateProjectPopup() = default;

bool CreateProjectPopup::init(int projectType, const Color3B& barColor, const std::string& title,
                              const std::string& exampleKey) {
    if (!BaseControlPopup::init()) return false;
    _exampleKey = exampleKey;
    _projectType = projectType;
    _iconIndex = 1;
    const EditionStyle& style = styleFor(projectType);
    _smallIconPattern = style.smallIconPattern;
    _largeIconPattern = style.largeIconPattern;

    const Size cardSize =
        pickLayoutSize(Size(kCardWidthSmall, kCardHeightSmall), Size(kCardWidthLarge, kCardHeightLarge));
    const float barHeight = pickLayoutSize(kBarHeightSmall, kBarHeightLarge);

    // The content has no size, so its origin rests on the centre of the view and is the card's centre.
    Node* content = Node::create();
    _card = TouchableLayerColor::create(style.cardColor, cardSize.width, cardSize.height);
    // The layer is placed by its lower left corner, so half the size is taken off each way: a 260
    // x 220 card sits at (-130, -110).
    _card->setPosition(-cardSize.width / 2, -cardSize.height / 2);
    content->addChild(_card);

    if (projectType == kProjectTypeBimlet) {
        NineSliceSprite* frame = NineSliceSprite::create(kBimletCardPicture);
        const Size picture = frame->getOriginalSize();
        // The stretchable middle is a single unit, one third into the picture, so the corners keep
        // their shape when the frame grows to the card's size.
        frame->setCapInsets(Rect(picture.width / 3, picture.height / 3, 1.f, 1.f));
        frame->setPreferredSize(cardSize);
        frame->setColor(kBimletTint);
        frame->setPosition(cardSize.width / 2, cardSize.height / 2);
        _card->addChild(frame);
    }

    const Color4B barFill =
        style.barColorGiven ? Color4B(barColor.r, barColor.g, barColor.b, 255) : Color4B(0, 0, 0, 0);
    LayerColor* bar = LayerColor::create(barFill, cardSize.width, barHeight);
    bar->setPosition(0.f, cardSize.height - barHeight);
    _card->addChild(bar, kTitleBarZOrder);
    Label* titleLabel = createLanguageFontBoldLabel(title, pickLayoutSize(kTitleSizeSmall, kTitleSizeLarge), Size::ZERO,
                                                    TextHAlignment::CENTER, TextVAlignment::CENTER);
    titleLabel->setTextColor(kTitleColor);
    titleLabel->setPosition(cardSize.width / 2, barHeight / 2);
    bar->addChild(titleLabel);

    float rowY = 0.f;
    for (int n = 1; n <= kIconCount; ++n) {
        Sprite* normal = Sprite::create(formatPattern(_smallIconPattern, n));
        Sprite* selected = Sprite::create(formatPattern(_smallIconPattern, n));
        Sprite* mark = Sprite::create(style.selectionMark);
        const Size iconSize = selected->getContentSize();
        mark->setPosition(iconSize.width / 2, iconSize.height / 2);
        selected->addChild(mark);
        MenuItemSprite* item =
            MenuItemSprite::create(normal, selected, [this](Ref* sender) { buttonIconAction(sender); });
        // The tag is the icon's number in the file names; buttonIconAction copies it into
        // _iconIndex.
        item->setTag(n);
        // The row's height is worked out once, from the first icon, and shared by the rest. It is
        // cut to a whole number: on the small card the bar starts at 170, so an icon 45 high gives
        // 170 - 10 - 22.5 = 137.5, stored as 137.
        if (n == 1)
            rowY = static_cast<float>(static_cast<int>(bar->getPositionY() - 10.f - item->getContentSize().height / 2));
        // Centres lie at 10, 30, 50, 70 and 90 per cent of the card's width, so on a 260 card at
        // 26, 78, 130, 182 and 234. The spacing is tied to five icons: a sixth would land at 110
        // per cent, off the card.
        item->setPosition((0.1f + 0.2f * (n - 1)) * cardSize.width, rowY);
        _iconItems.push_back(item);
    }

    const Size fieldBox(cardSize.width - 20.f, barHeight);
    _nameField =
        TextField::create(LocalizedString::create("popup_input_name"), kFieldFont,
                          pickLayoutSize(kFieldFontSizeSmall, kFieldFontSizeLarge), fieldBox, TextHAlignment::CENTER);
    _nameField->setString("");
    _nameField->setTextColor(style.nameColor);
    _nameField->setPlaceholderColor(style.placeholderColor);
    _nameField->setPosition(cardSize.width / 2, rowY - 30.f - fieldBox.height / 2);
    _nameField->setDelegate(this);
    keepTitleOnOneLine(_nameField->getLabel());
    _card->addChild(_nameField, kNameFieldZOrder);

    const Vec2 fieldPosition = _nameField->getPosition();
    // The border is a filled layer one unit larger on each side, with the background laid over it
    // at (1, 1); what stays uncovered is the outline.
    LayerColor* fieldFrame = LayerColor::create(style.nameColor, fieldBox.width + 2.f, fieldBox.height + 2.f);
    fieldFrame->setPosition(fieldPosition.x - fieldBox.width / 2 - 1.f, fieldPosition.y - fieldBox.height / 2 - 1.f);
    _card->addChild(fieldFrame);
    LayerColor* fieldBackground = LayerColor::create(style.fieldBackground, fieldBox.width, fieldBox.height);
    fieldBackground->setPosition(1.f, 1.f);
    fieldFrame->addChild(fieldBackground);

    // The field has no touch handling of its own: an invisible button over it brings up the keyboard.
    _fieldItem = MenuItem::create([this](Ref* sender) { buttonAction(sender); });
    _fieldItem->setContentSize(fieldBox);
    _fieldItem->setPosition(fieldPosition);

    const float buttonSize = pickLayoutSize(kButtonSizeSmall, kButtonSizeLarge);
    auto makeButton = [&](const char* key) {
        Label* label = createLanguageFontLabel(LocalizedString::create(key), buttonSize);
        label->setTextColor(style.buttonColor);
        return MenuItemLabel::create(label, [this](Ref* sender) { buttonAction(sender); });
    };
    _cancelItem = makeButton("button_cancel");
    _cancelItem->setPosition(_cancelItem->getContentSize().width / 2 + 20.f,
                             _cancelItem->getContentSize().height / 2 + 10.f);
    _okItem = makeButton("button_ok");
    _okItem->setPosition(cardSize.width - _okItem->getContentSize().width / 2 - 20.f,
                         _okItem->getContentSize().height / 2 + 10.f);

    Menu* menu = Menu::create(_fieldItem, _okItem, _cancelItem);
    for (MenuItemSprite* item : _iconItems)
        menu->addChild(item);
    // With the menu at the card's origin, item positions are card coordinates, which is why
    // _fieldItem can take the field's own position.
    menu->setPosition(Vec2::ZERO);
    _card->addChild(menu, kMenuZOrder);

    // Runs the tap handler once, so that icon 1 is marked from the start and _iconIndex agrees
    // with the picture.
    buttonIconAction(_iconItems.front());
    setPopupContentNode(content);
    return true;
}

void CreateProjectPopup::hidePopup(bool animated) {
    // Leaving without animation takes the popup off the scene at once, which may drop its last other reference.
    retain();
    BaseControlPopup::hidePopup(animated);
    // Detaching can call back textFieldDidDetachWithIME, which moves the card, so the popup and
    // its children must still be alive here.
    _nameField->detachWithIME();
    release();
}

void CreateProjectPopup::textFieldDidAttachWithIME(TextField*) {
    // Lifts the card's lower edge to the centre of the view, clear of the keyboard; the detach
    // callback lowers it again, to -110 for the small card.
    _card->setPositionY(0.f);
}

void CreateProjectPopup::textFieldDidDetachWithIME(TextField*) {
    _card->setPositionY(-_card->getContentSize().height / 2);
}

void CreateProjectPopup::buttonIconAction(Ref* sender) {
    // Taps that arrive while the card is leaving do not change the icon.
    if (isHiding()) return;
    for (MenuItemSprite* item : _iconItems) {
        if (item == sender) {
            item->selected();
            _iconIndex = item->getTag();
        } else {
            item->unselected();
        }
    }
}

void CreateProjectPopup::buttonAction(Ref* sender) {
    // Without this, a second tap during the exit could start another hide or still create a
    // project.
    if (isHiding()) return;
    if (sender == _fieldItem) {
        _nameField->attachWithIME();
    } else if (sender == _cancelItem) {
        hidePopup(true);
    } else if (sender == _okItem) {
        _createProject();
    } else {
        BaseControlPopup::buttonAction(sender);
    }
}

std::string CreateProjectPopup::readExampleProgram(const std::string& exampleKey) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename("samples/" + exampleKey);
    return path.empty() ? std::string() : files->getStringFromFile(path);
}

void CreateProjectPopup::_createProject() {
    // Stored as typed, whole: only what is shown of a title is ever cut.
    const std::string title = _nameField->getString();
    if (title.empty()) return;
    SaveDataManager* store = SaveDataManager::sharedInstance();
    const std::string iconPath = formatPattern(_largeIconPattern, _iconIndex);
    // The name is claimed on disk first, so that no other copy of the app takes it; then the record lists the
    // project, and the editor's opening save writes its program. A kill between the two leaves a listed empty
    // project, which opens empty.
    const std::string filename = store->claimNewFilename(static_cast<long long>(std::time(nullptr)));
    if (filename.empty() || !store->createProject(title, filename, iconPath, _projectType)) {
        // The error is read before the release below, which is another call on the same store. A
        // release is needed when the claim succeeded but the record failed: the name would
        // otherwise stay taken by a project that is not listed.
        const int error = store->getLastWriteError();
        if (!filename.empty()) store->releaseClaimedFilename(filename);
        // The card stays, with the name, for another try.
        PopupHost::post(SaveFailedPopup::create(_projectType, SaveFailedPopup::Road::NEW_PROJECT, error));
        return;
    }
    const std::string programText = _exampleKey.empty() ? std::string() : readExampleProgram(_exampleKey);
    Scene* editor = Main::createScene(_projectType, filename, title, programText);
    // Done while the card still stands in the running scene, since the field's callback moves it.
    _nameField->detachWithIME();
    // The card is not hidden first: it leaves with the project list.
    if (editor) Director::getInstance()->replaceScene(TransitionFlipX::create(kOpenEditorSeconds, editor));
}
