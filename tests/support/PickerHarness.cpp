/*
 * Puts pickers through open and close gestures with the English texts loaded. The closing methods
 * send one gesture and then settle(), so a test that calls them sees the state after the exit has
 * run. The gallery run rebuilds the view for each picture, so no picker is carried over from one
 * frame to the next.
 */
#include "tests/support/PickerHarness.h"

#include "engine/services/Director.h"
#include "ui/BaseBlockPopup.h"
#include "ui/LocalizedString.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

using namespace engine;

void PickerHarness::SetUp() {
    PopupHarness::SetUp();
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
}

void PickerHarness::TearDown() {
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
    PopupHarness::TearDown();
}

void PickerHarness::closeByTapOutside() {
    Vec2 origin = Director::getInstance()->getVisibleOrigin();
    // The tap lands 2 units inside the visible corner, so it stays on the view and beside a card
    // that leaves that corner free.
    tap(origin + Vec2(2.f, 2.f));
    settle();
}

void PickerHarness::closeByBack() {
    pressBack();
    settle();
}

Rect PickerHarness::cardRect(const BaseBlockPopup* popup) {
    return popup->getCard()->getTouchRect();
}

void PickerHarness::keepGallery(const std::string& name, const std::function<BaseBlockPopup*(int)>& make,
                                const std::function<void(BaseBlockPopup*)>& touch) {
    const struct {
        Size frame;
        const char* layout;
    } layouts[] = {{kGalleryPhoneFrame, "phone"}, {kTabletFrame, "tablet"}};
    for (const auto& layout : layouts) {
        for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
            // The host scene is replaced here, so the picker has to be made and opened afterwards.
            // A name "speed" ends up as four pictures, from speed_phone_tobo to
            // speed_tablet_bimlet.
            useFrame(layout.frame);
            BaseBlockPopup* popup = make(projectType);
            // A null picker fails the test and leaves keepGallery at once, skipping the pictures
            // still to come; the calling test itself runs on.
            ASSERT_NE(popup, nullptr);
            openPopup(popup);
            if (touch) touch(popup);
            step(0.f);
            keepFrame(name + "_" + layout.layout + (projectType == kProjectTypeBimlet ? "_bimlet" : "_tobo"));
        }
    }
}
