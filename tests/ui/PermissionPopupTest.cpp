/*
 * Checks the two prompts that ask for location access, which share the base type
 * LocationAccessPopup and differ in body text and in the call made by Grant. The permission prompt
 * asks the host activity to check the permission, and the detail prompt asks it to open the
 * settings. Tests read these calls from the log of the simulated robot helper, so the log is
 * cleared before each round that compares it. The others check the slide from the left, the fixed
 * texts and the fonts.
 */
#include "ui/PermissionPopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/services/Director.h"
#include "engine/services/UserDefaults.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/DetailSettingsPopup.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

class PermissionPopupTest : public PopupHarness {
protected:
    // Keeps the calls in their order but leaves out other methods, so unrelated robot calls cannot
    // upset a comparison.
    std::vector<std::string> hostActivityCalls() const {
        std::vector<std::string> calls;
        for (const RobotHelperCall& call : robotCalls()) {
            if (call.method == "CheckAppPermission" || call.method == "OpenSetting") calls.push_back(call.method);
        }
        return calls;
    }
};

LocationAccessPopup* makePrompt(bool detail) {
    // The cast gives the conditional a common type; pointers to two different derived classes do
    // not convert to each other.
    return detail ? static_cast<LocationAccessPopup*>(DetailSettingsPopup::create()) : PermissionPopup::create();
}

// An empty list of calls means that the button closes the prompt without asking the host for
// anything.
struct ButtonCase {
    bool detail;
    const char* button; // "grant", "cancel" or "outside"
    std::vector<std::string> calls;
};

TEST_F(PermissionPopupTest, EachButtonMakesItsHostActivityCallAndCloses) {
    const ButtonCase cases[] = {
        {false, "grant", {"CheckAppPermission"}}, {false, "cancel", {}}, {false, "outside", {}},
        {true, "grant", {"OpenSetting"}},         {true, "cancel", {}},  {true, "outside", {}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.detail ? "detail " : "permission ") << c.button);
        SimulatedRobotHelper::clearCallLog();
        LocationAccessPopup* prompt = makePrompt(c.detail);
        openPopup(prompt);
        // Made a std::string because == between char pointers would compare addresses and not the
        // text.
        const std::string button = c.button;
        if (button == "grant") tapNode(prompt->getGrantItem());
        if (button == "cancel") tapNode(prompt->getCancelItem());
        if (button == "outside") tap(Vec2(2.f, 2.f));
        EXPECT_EQ(hostActivityCalls(), c.calls);
        // Hiding starts with the tap itself; settle() then lets it finish, so the next round finds
        // an empty host.
        EXPECT_TRUE(prompt->isHiding());
        settle();
        EXPECT_EQ(host()->getOpenPopup(), nullptr);
    }
}

TEST_F(PermissionPopupTest, GrantOnThePermissionPromptLetsTheRobotSearchGoOn) {
    SimulatedRobotHelper::setPermissionGranted(false);
    PermissionPopup* prompt = PermissionPopup::create();
    openPopup(prompt);
    tapNode(prompt->getGrantItem());
    // The prompt is already leaving when this second tap comes, so the log must still hold one
    // call.
    tapNode(prompt->getGrantItem());
    EXPECT_EQ(hostActivityCalls().size(), 1u) << "a leaving prompt ignores its buttons";
}

TEST_F(PermissionPopupTest, BothSlideInFromTheLeftCentredOnTheView) {
    for (bool detail : {false, true}) {
        LocationAccessPopup* prompt = makePrompt(detail);
        EXPECT_EQ(prompt->getShowType(), kPopupSlideFromLeft);
        postPopup(prompt);
        Size visible = Director::getInstance()->getVisibleSize();
        // Checked before any time passes: the content is centred half a screen to the left of the
        // visible area and at its final height.
        EXPECT_EQ(prompt->getPopupContentNode()->getPosition(), Vec2(-0.5f * visible.width, 0.5f * visible.height));
        advance(0.5f);
        EXPECT_EQ(worldCenterOf(prompt->getCard()), Vec2(visible.width / 2, visible.height / 2));
        // Each prompt is removed before the next one is posted, so both start from the same empty
        // host.
        prompt->hidePopup(true);
        settle();
    }
}

TEST_F(PermissionPopupTest, TextsAreFixedEnglishInTheLanguagesFonts) {
    // With std::string the characters are compared; two bare char pointers would be compared by
    // address.
    EXPECT_EQ(std::string(PermissionPopup::kBody), "The Plinkit app requires\nlocation service to enable BLE\n"
                                                   "scanning nearby TOBO when the app\nis in use.");
    EXPECT_EQ(std::string(DetailSettingsPopup::kBody),
              "The Plinkit app requires\nlocation service to enable BLE\nscanning nearby TOBO when the\n"
              "app is in use.\nYou need to grant location\npermission in Settings");
    // Languages 1 and 9 use the system font, 0 and 2 the font file. The stored number changes
    // without loading any texts, and the wording must stay English throughout.
    for (int language : {0, 1, 9, 2}) {
        SCOPED_TRACE(language);
        UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, language);
        DetailSettingsPopup* prompt = DetailSettingsPopup::create();
        const bool system = language == 1 || language == 9;
        EXPECT_EQ(prompt->getTitleLabel()->getString(), "LOCATION ACCESS");
        EXPECT_EQ(prompt->getBodyLabel()->getString(), DetailSettingsPopup::kBody);
        EXPECT_EQ(prompt->getGrantItem()->getLabel()->getString(), "Grant");
        EXPECT_EQ(prompt->getCancelItem()->getLabel()->getString(), "Cancel");
        EXPECT_EQ(prompt->getTitleLabel()->getFontName(), system ? "Helvetica-Bold" : "fonts/Effra_Lt.ttf");
        // The body uses the bold font like the title, while the Grant caption uses the normal one;
        // the difference shows in the system font's name.
        EXPECT_EQ(prompt->getBodyLabel()->getFontName(), system ? "Helvetica-Bold" : "fonts/Effra_Lt.ttf");
        EXPECT_EQ(prompt->getGrantItem()->getLabel()->getFontName(), system ? "Helvetica" : "fonts/Effra_Lt.ttf");
    }
}

} // namespace
