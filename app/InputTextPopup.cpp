/*
 * Shows a card with one editable line of text and hands the result to a delegate on closing.
 * _initText holds the opening text at first and is overwritten with the field's text when the
 * keyboard goes away. hidePopup therefore sends the keyboard away before it reports _initText.
 */
#include "app/InputTextPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/TextField.h"
#include "ui/InputTextPopupDelegate.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/TouchableLayerColor.h"

using namespace engine;

namespace {

constexpr Color4B kFieldTextColor(100, 100, 100, 255);
constexpr int kTitleBarZOrder = 2;
constexpr int kFieldZOrder = 3;

} // namespace

InputTextPopup* InputTextPopup::create(const std::string& initText, const Color3B& barColor, const std::string& title) {
    return initOrDelete(new InputTextPopup(),
                        [&](InputTextPopup* popup) { return popup->init(initText, barColor, title); });
}

InputTextPopup::~InputTextPopup() = default;

bool InputTextPopup::init(const std::string& initText, const Color3B& barColor, const std::string& title) {
    if (!BaseControlPopup::init()) return false;
    _initText = initText;

    const Size cardSize(kCardWidth, pickLayoutSize(kCardHeightSmall, kCardHeightLarge));
    const float barHeight = pickLayoutSize(kBarHeightSmall, kBarHeightLarge);

    // The content has no size, so it rests on the centre of the view and the card hangs around that point.
    Node* content = Node::create();
    _card = TouchableLayerColor::create(Color4B(255, 255, 255, 255), cardSize.width, cardSize.height);
    _card->setPosition(-cardSize.width / 2, -cardSize.height / 2);
    content->addChild(_card);

    LayerColor* bar = LayerColor::create(Color4B(barColor.r, barColor.g, barColor.b, 255), cardSize.width, barHeight);
    bar->setPosition(0.f, cardSize.height - barHeight);
    _card->addChild(bar, kTitleBarZOrder);
    Label* titleLabel = createLanguageFontBoldLabel(title, pickLayoutSize(kTitleFontSizeSmall, kTitleFontSizeLarge),
                                                    Size::ZERO, TextHAlignment::CENTER, TextVAlignment::CENTER);
    titleLabel->setTextColor(Color4B(255, 255, 255, 255));
    titleLabel->setPosition(cardSize.width / 2, barHeight / 2);
    bar->addChild(titleLabel);

    // The field fills the card below the title bar. On the small card it is 100 high and centred
    // at 50, so it spans 0 to 100, and the bar takes 100 to 150. The large one spans 0 to 130
    // under a bar from 130 to 195. Changing one height means changing the others.
    const Size fieldBox(cardSize.width, pickLayoutSize(kFieldHeightSmall, kFieldHeightLarge));
    _textField = TextField::create(kPlaceholder, kFieldFont, kFieldFontSize, fieldBox, TextHAlignment::CENTER);
    _textField->setString(_initText);
    _textField->setTextColor(kFieldTextColor);
    _textField->setPosition(cardSize.width / 2, barHeight);
    _textField->setDelegate(this);
    _card->addChild(_textField, kFieldZOrder);

    // The field has no touch handling of its own: an invisible button over it brings up the keyboard.
    MenuItem* fieldItem = MenuItem::create([this](Ref*) {
        // Without the test, a tap on a leaving card would bring the keyboard back up.
        if (!isHiding()) _textField->attachWithIME();
    });
    fieldItem->setContentSize(fieldBox);
    fieldItem->setPosition(_textField->getPosition());
    Menu* menu = Menu::create(fieldItem);
    menu->setPosition(Vec2::ZERO);
    _card->addChild(menu);

    setPopupContentNode(content);
    return true;
}

void InputTextPopup::hidePopup(bool animated) {
    // Read before the base class starts hiding. A second call finds the popup already hiding and
    // reports nothing, which keeps the report to one.
    const bool reports = !isHiding();
    // Leaving without animation takes the popup off the scene at once, which may drop its last other reference.
    retain();
    BaseControlPopup::hidePopup(animated);
    // Runs textFieldDidDetachWithIME, which copies the edited text into _initText; reporting
    // before this would hand over the old text.
    _textField->detachWithIME();
    // The delegate is a plain pointer, so it must outlive the popup or be cleared with setDelegate
    // first.
    if (reports && _delegate) _delegate->popupDidInputText(this, _initText);
    release();
}

void InputTextPopup::textFieldDidAttachWithIME(TextField*) {
    // Moves the card's bottom edge up to the centre of the view.
    _card->setPositionY(0.f);
}

void InputTextPopup::textFieldDidDetachWithIME(TextField* sender) {
    _card->setPositionY(-_card->getContentSize().height / 2);
    // This is the one place where typed text reaches _initText.
    _initText = sender->getString();
}
