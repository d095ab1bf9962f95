/*
 * Builds a card with a title bar, a body text and two text buttons, and answers presses on them.
 * The constructor only stores the subclass's text and Java method name; init() builds the nodes,
 * and the base takes them as its content in the last step. Both buttons share buttonAction(),
 * which tells them apart by comparing the sender with the item pointers init() kept.
 */
#include "ui/LocationAccessPopup.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/services/JavaBridge.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/TouchableLayerColor.h"

#include <utility>

using namespace engine;

namespace {

const Color4B kCardColor(250, 250, 255, 255);
const Color4B kBarColor(255, 255, 255, 255);
const Color4B kTextColor(100, 100, 100, 255);
constexpr float kButtonMarginX = 20.f;
constexpr float kButtonMarginY = 10.f;

} // namespace

LocationAccessPopup::LocationAccessPopup(std::string bodyText, std::string grantMethod)
    : _bodyText(std::move(bodyText)), _grantMethod(std::move(grantMethod)) {
    _showType = kPopupSlideFromLeft;
}

bool LocationAccessPopup::init() {
    if (!BaseControlPopup::init()) return false;
    const Size cardSize = pickLayoutSize(Size(260.f, 220.f), Size(460.f, 300.f));
    const float barHeight = pickLayoutSize(50.f, 65.f);
    const float textSize = pickLayoutSize(16.f, 20.f);

    // The content is an empty node at the card's centre, so the popup centres the card on the view.
    Node* content = Node::create();
    _card = TouchableLayerColor::create(kCardColor, cardSize.width, cardSize.height);
    // The layer is placed by its lower left corner, so shifting it by half its size puts the
    // card's middle on the content's origin: a 260 by 220 card goes to (-130, -110).
    _card->setPosition(-cardSize.width / 2, -cardSize.height / 2);
    content->addChild(_card);

    LayerColor* bar = LayerColor::create(kBarColor, cardSize.width, barHeight);
    bar->setAnchorPoint(Vec2::ZERO);
    // The bar's top edge meets the card's: 220 - 50 = 170 in the small layout.
    bar->setPosition(0, cardSize.height - barHeight);
    _card->addChild(bar, 2);
    _titleLabel = createLanguageFontBoldLabel(kTitle, pickLayoutSize(20.f, 30.f), Size::ZERO, TextHAlignment::CENTER);
    _titleLabel->setTextColor(kTextColor);
    _titleLabel->setPosition(cardSize.width / 2, barHeight / 2);
    bar->addChild(_titleLabel);

    _bodyLabel = createLanguageFontBoldLabel(_bodyText, textSize, Size::ZERO, TextHAlignment::CENTER);
    _bodyLabel->setTextColor(kTextColor);
    _bodyLabel->setPosition(cardSize.width / 2, cardSize.height / 2);
    _card->addChild(_bodyLabel);

    auto makeButton = [&](const char* text) {
        MenuItemLabel* item = MenuItemLabel::create(createLanguageFontLabel(text, textSize),
                                                    [this](Ref* sender) { buttonAction(sender); });
        item->setColor(Color3B(kTextColor.r, kTextColor.g, kTextColor.b));
        return item;
    };
    _cancelItem = makeButton("Cancel");
    const Size cancel = _cancelItem->getContentSize();
    // Positions are the items' centres, so half the measured size plus the margin keeps a caption
    // of any width 20 from the side and 10 from the bottom.
    _cancelItem->setPosition(cancel.width / 2 + kButtonMarginX, cancel.height / 2 + kButtonMarginY);
    _grantItem = makeButton("Grant");
    const Size grant = _grantItem->getContentSize();
    _grantItem->setPosition(cardSize.width - grant.width / 2 - kButtonMarginX, grant.height / 2 + kButtonMarginY);
    Menu* menu = Menu::create(_cancelItem, _grantItem);
    menu->setPosition(Vec2::ZERO);
    _card->addChild(menu, 1);

    setPopupContentNode(content);
    return true;
}

void LocationAccessPopup::buttonAction(Ref* sender) {
    // Presses that arrive while the popup is hiding are dropped, so Grant does not call the host
    // activity a second time.
    if (isHiding()) return;
    if (sender == _cancelItem) {
        hidePopup(true);
    } else if (sender == _grantItem) {
        JavaBridge::callStaticVoidMethod(JavaBridge::kAppActivityClassName, _grantMethod);
        hidePopup(true);
    }
}
