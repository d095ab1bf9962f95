#include "engine/backend/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/Director.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/LocalizedString.h"
#include "ui/NoToboConnectedPopup.h"
#include "ui/PermissionPopup.h"
#include "ui/SelectRobotPopup.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

struct Shot {
    const char* name;
    Size frame;
    int projectType;
};

// Renders each popup over a plain screen, as a person would see it, and keeps the frames for looking at; each frame
// must show the screen behind it dimmed and the card over it: white in the standard edition, the near-black middle of
// the licensed edition's frame there.
class PopupScreenshotsTest : public PopupHarness {
protected:
    void SetUp() override {
        PopupHarness::SetUp();
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
    }

    void shoot(const Shot& shot, const char* what, const std::function<BaseControlPopup*()>& make,
               float seconds = 0.5f) {
        SCOPED_TRACE(testing::Message() << what << " " << shot.name);
        useFrame(shot.frame);
        Size visible = Director::getInstance()->getVisibleSize();
        host()->addChild(LayerColor::create(Color4B(250, 246, 236, 255)));
        BaseControlPopup* popup = make();
        postPopup(popup);
        advance(seconds);
        Image frame = render();
        HeadlessRenderer::keep(frame, std::string("popup-") + what + "-" + shot.name);
        Color4B corner = HeadlessRenderer::pixelAt(frame, Vec2(2.f, 2.f));
        EXPECT_LT(corner.r, 140) << "the screen behind is dimmed";
        Color4B middle = HeadlessRenderer::pixelAt(frame, Vec2(visible.width / 2, visible.height / 2));
        const int brightness = int(middle.r) + middle.g + middle.b;
        if (shot.projectType == kProjectTypeBimlet)
            EXPECT_LT(brightness, 3 * 40) << "the licensed card's dark middle covers the screen";
        else
            EXPECT_GT(brightness, 3 * 140) << "the card is lit";
    }
};

const Shot kShots[] = {
    {"phone-tobo", Size(640.f, 960.f), kProjectTypeTobo},
    {"phone-bimlet", Size(640.f, 960.f), kProjectTypeBimlet},
    {"tablet-tobo", Size(768.f, 1024.f), kProjectTypeTobo},
    {"tablet-bimlet", Size(768.f, 1024.f), kProjectTypeBimlet},
};

TEST_F(PopupScreenshotsTest, RobotPickerScanningAndWithFoundRobots) {
    for (const Shot& shot : kShots) {
        shoot(
            shot, "robot-picker-scanning", [&] { return SelectRobotPopup::create(nullptr, shot.projectType); }, 0.4f);
        shoot(
            shot, "robot-picker-found", [&] { return SelectRobotPopup::create(nullptr, shot.projectType); }, 1.0f);
    }
}

TEST_F(PopupScreenshotsTest, NoRobotNoticeAndPermissionPrompts) {
    for (const Shot& shot : kShots) {
        shoot(shot, "no-robot", [&] { return NoToboConnectedPopup::create(shot.projectType); });
        if (shot.projectType != kProjectTypeTobo) continue;
        shoot(shot, "permission", [] { return PermissionPopup::create(); });
        shoot(shot, "detail-settings", [] { return DetailSettingsPopup::create(); });
    }
}

} // namespace
