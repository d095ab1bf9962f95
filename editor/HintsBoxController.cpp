/*
 * Opens, places and closes the hint box for a tapped palette entry. A tap first closes whatever
 * box is open, then opens a new one unless the open box was for the same kind. Closing also
 * cancels the timer, so each box gets its full time.
 */
#include "editor/HintsBoxController.h"

#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "editor/HintsBoxView.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/services/AudioEngine.h"
#include "ui/LocalizedString.h"

using namespace engine;

namespace {

constexpr Size kTabletBoxSize(320.f, 100.f);
constexpr Size kPhoneBoxSize(200.f, 140.f);
constexpr float kTabletAnchorShare = 0.8f;
constexpr float kPhoneAnchorShare = 0.5f;
// The box hangs this share of its height below the entry's middle.
constexpr float kHangShare = 0.8f;
constexpr float kLowestY = 1.f;

} // namespace

void HintsBoxController::cellSectionDidTouched(ControlViewCellSection* section) {
    if (!section || !host) return;
    const int type = section->getControlType();
    if (hintsBoxView) {
        // Must be read before removeHintView, which clears the pointer.
        const int openType = hintsBoxView->getType();
        removeHintView();
        if (openType == type) return;
    }
    const Size size = isTablet ? kTabletBoxSize : kPhoneBoxSize;
    hintsBoxView = HintsBoxView::create(size, LocalizedString::create(HintsBoxView::getTitleKey(type)),
                                        LocalizedString::create(HintsBoxView::getTextKey(type)));
    hintsBoxView->setType(type);

    const Size& entry = section->getContentSize();
    const Vec2 anchor(entry.width * (isTablet ? kTabletAnchorShare : kPhoneAnchorShare), entry.height * 0.5f);
    const Vec2 point = host->convertToNodeSpace(section->convertToWorldSpace(anchor));
    // With the tablet height of 100, an entry middle at 300 puts the bottom edge at 220; a middle
    // at 50 would give -30, so the box is held at 1.
    const float bottom = point.y - kHangShare * size.height;
    hintsBoxView->setPosition(point.x, bottom > kLowestY ? bottom : kLowestY);
    host->addChild(hintsBoxView, kHintBoxZOrder);
    AudioEngine::getInstance()->playEffect(kClickSound);

    Action* autoClose =
        Sequence::create(DelayTime::create(kAutoCloseSeconds), CallFunc::create([this] { removeHintView(); }));
    autoClose->setTag(kHintAutoCloseActionTag);
    host->runAction(autoClose);
}

void HintsBoxController::removeHintView() {
    // Without this the timer of a box closed early would go on and close the next one too soon.
    if (host) host->stopAllActionsByTag(kHintAutoCloseActionTag);
    if (!hintsBoxView) return;
    hintsBoxView->removeFromParent();
    hintsBoxView = nullptr;
}
