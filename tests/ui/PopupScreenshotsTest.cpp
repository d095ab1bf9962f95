#include "engine/backend/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/Director.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/DrawPathPopup.h"
#include "ui/LocalizedString.h"
#include "ui/NoToboConnectedPopup.h"
#include "ui/PermissionPopup.h"
#include "ui/SelectRobotPopup.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

// The contrast ratio of two colours as a reader sees them (relative luminance of sRGB).
double contrast(const Color4B& a, const Color4B& b) {
    const auto luminance = [](const Color4B& c) {
        const auto channel = [](uint8_t value) {
            const double v = value / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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

// The licensed frame is tinted with each card's bar colour; its middle must let the texts cards put on it read at
// 3:1 or better: the grey (100, 100, 100) of the path hint and the creation card's title, the edition's yellow.
TEST_F(PopupScreenshotsTest, TextsReadOnTheLicensedCardWhateverItsTint) {
    const Color3B tints[] = {{255, 220, 0}, {254, 110, 22}, {68, 149, 199}, {79, 190, 190}, {255, 255, 255}};
    for (const Color3B& tint : tints) {
        SCOPED_TRACE(testing::Message() << int(tint.r) << ", " << int(tint.g) << ", " << int(tint.b));
        useFrame(Size(640.f, 960.f));
        DrawPathPopup* popup = DrawPathPopup::create(kProjectTypeBimlet, {}, tint, Color3B::BLACK, "Path");
        openPopup(popup);
        const Rect card = popup->getCard()->getTouchRect();
        const Color4B middle = HeadlessRenderer::pixelAt(render(), Vec2(card.getMidX(), card.getMidY()));
        EXPECT_GE(contrast(middle, Color4B(100, 100, 100, 255)), 3.0);
        EXPECT_GE(contrast(middle, Color4B(255, 220, 0, 255)), 3.0);
    }
}

} // namespace
