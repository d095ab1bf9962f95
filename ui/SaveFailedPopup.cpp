#include "ui/SaveFailedPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/NoticeColors.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <cerrno>

using namespace engine;

namespace {

constexpr float kMessageMargin = 10.f;
constexpr int kMessageZOrder = 2;

} // namespace

SaveFailedPopup* SaveFailedPopup::create(int projectType, Road road, int error) {
    return initOrDelete(new SaveFailedPopup(),
                        [&](SaveFailedPopup* popup) { return popup->init(projectType, road, error); });
}

const char* SaveFailedPopup::getReasonKey(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "save_failed_no_space";
    case EROFS:
    case EACCES:
    case EPERM:
        return "save_failed_read_only";
    case ENAMETOOLONG:
        return "save_failed_name_too_long";
    default:
        return "save_failed_other";
    }
}

bool SaveFailedPopup::init(int projectType, Road road, int error) {
    _road = road;
    const NoticeColors colors = NoticeColors::forEdition(projectType);
    const Size cardSize =
        pickLayoutSize(Size(kCardWidthSmall, kCardHeightSmall), Size(kCardWidthLarge, kCardHeightLarge));
    const bool editor = road == Road::EDITOR;
    if (!BaseBlockPopup::init(projectType, colors.bar, colors.title,
                              LocalizedString::create(editor ? "save_failed_title" : "create_failed_title"),
                              cardSize)) {
        return false;
    }
    const float fontSize = pickLayoutSize(16.f, 20.f);
    // Two sentences of their own: the words differ in every language, so they are not joined into one.
    const std::string message = LocalizedString::create(getReasonKey(error)) + "\n" +
                                LocalizedString::create(editor ? "save_failed_kept" : "create_failed_made_nothing");
    const Size box(cardSize.width - 2 * kMessageMargin,
                   cardSize.height - static_cast<float>(_barHeight) - kButtonHeight - 2 * kMessageMargin);
    _messageLabel = createLanguageFontLabel(message, box, fontSize);
    _messageLabel->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    _messageLabel->setTextColor(colors.text);
    _messageLabel->setAnchorPoint(Vec2(0.f, 0.f));
    _messageLabel->setPosition(kMessageMargin, kButtonHeight + kMessageMargin);
    _card->addChild(_messageLabel, kMessageZOrder);

    Label* okay =
        createLanguageFontLabel(LocalizedString::create("button_ok"), fontSize, Size(cardSize.width, kButtonHeight),
                                TextHAlignment::CENTER, TextVAlignment::CENTER);
    okay->setTextColor(colors.text);
    _okayItem = MenuItemLabel::create(okay, [this](Ref* sender) { okayAction(sender); });
    _okayItem->setPosition(cardSize.width / 2, kButtonHeight / 2);
    Menu* menu = Menu::create(_okayItem);
    menu->setPosition(Vec2::ZERO);
    _card->addChild(menu);
    return true;
}

void SaveFailedPopup::okayAction(Ref* sender) {
    (void)sender;
    if (isHiding()) return;
    hidePopup(true);
}
