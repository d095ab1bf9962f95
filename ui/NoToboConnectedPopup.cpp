#include "ui/NoToboConnectedPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/NoToboConnectedPopupDelegate.h"
#include "ui/NoticeColors.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

constexpr float kMessageMarginWidth = 20.f;
constexpr float kMessageBoxHeight = 200.f;
constexpr float kMessageTopGap = 10.f;
constexpr float kSeparatorShare = 0.8f;

} // namespace

NoToboConnectedPopup* NoToboConnectedPopup::create(int projectType) {
    return initOrDelete(new NoToboConnectedPopup(),
                        [projectType](NoToboConnectedPopup* popup) { return popup->init(projectType); });
}

bool NoToboConnectedPopup::init(int projectType) {
    const NoticeColors colors = NoticeColors::forEdition(projectType);
    const Size cardSize =
        pickLayoutSize(Size(kCardWidthSmall, kCardHeightSmall), Size(kCardWidthLarge, kCardHeightLarge));
    if (!BaseBlockPopup::init(projectType, colors.bar, colors.title, LocalizedString::create("warning_no_tobo_title"),
                              cardSize)) {
        return false;
    }
    const float fontSize = pickLayoutSize(16.f, 20.f);
    const float width = cardSize.width;
    const float height = cardSize.height;

    _messageLabel = createLanguageFontLabel(LocalizedString::create("warning_no_tobo_content"),
                                            Size(width - kMessageMarginWidth, kMessageBoxHeight), fontSize);
    _messageLabel->setHorizontalAlignment(TextHAlignment::CENTER);
    _messageLabel->setTextColor(colors.text);
    _messageLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _messageLabel->setPosition(width / 2, height - static_cast<float>(_barHeight) - kMessageTopGap -
                                              _messageLabel->getContentSize().height / 2);
    _card->addChild(_messageLabel, 2);

    auto makeButton = [&](const char* key, void (NoToboConnectedPopup::*action)(Ref*)) {
        Label* label = createLanguageFontLabel(LocalizedString::create(key), fontSize, Size(width, kButtonHeight),
                                               TextHAlignment::CENTER, TextVAlignment::CENTER);
        label->setTextColor(colors.text);
        return MenuItemLabel::create(label, [this, action](Ref* sender) { (this->*action)(sender); });
    };
    _connectItem = makeButton("warning_connect_tobo", &NoToboConnectedPopup::connectToboAction);
    _connectItem->setPosition(width / 2, kButtonHeight / 2);
    _okayItem = makeButton("button_ok", &NoToboConnectedPopup::okayAction);
    _okayItem->setPosition(width / 2, kButtonHeight / 2 + _connectItem->getContentSize().height);
    Menu* menu = Menu::create(_connectItem, _okayItem);
    menu->setPosition(Vec2::ZERO);
    _card->addChild(menu);

    LayerColor* separator = LayerColor::create(colors.text, kSeparatorShare * width, 1.f);
    separator->setPosition((1.f - kSeparatorShare) / 2 * width,
                           _connectItem->getPositionY() + _connectItem->getContentSize().height / 2);
    _card->addChild(separator);
    return true;
}

void NoToboConnectedPopup::connectToboAction(Ref* sender) {
    (void)sender;
    if (isHiding()) return;
    // Without a delegate the notice still closes.
    if (_delegate) _delegate->popupDidPressConnect(this);
    hidePopup(true);
}

void NoToboConnectedPopup::okayAction(Ref* sender) {
    (void)sender;
    if (isHiding()) return;
    hidePopup(true);
}
