/*
 * Opens the picker for the two head lights and checks its two button columns, its blinking picture
 * and the pair of states it reports. Each column sets one light, and the left state comes first
 * wherever the two travel together: in the factory call, in the sampled pairs and in the recorded
 * report. Blinking is checked by stepping the clock to chosen moments, as the on and off times of
 * a state determine what shows then.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "ui/LocalizedString.h"
#include "ui/PickerButton.h"
#include "ui/SelectHeadLEDPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

class SelectHeadLEDPopupTest : public PickerHarness {
protected:
    SelectHeadLEDPopup* openHead(int left, int right) {
        SelectHeadLEDPopup* popup =
            SelectHeadLEDPopup::create(kProjectTypeTobo, left, right, Color3B(0, 150, 200), Color3B::WHITE, "Eyes");
        popup->setDelegate(&recorder);
        return open(popup);
    }
    // The caption of the one selected button of the menu, or "" when none or several are.
    static std::string selectedCaption(Menu* menu) {
        std::vector<std::string> captions;
        for (Node* child : menu->getChildren())
            if (auto* item = dynamic_cast<MenuItem*>(child); item && item->isSelected())
                captions.push_back(static_cast<Label*>(item->getChildByTag(PickerButton::kCaptionTag))->getString());
        // Returning "" for several selected buttons as well lets a comparison with one caption
        // also prove that nothing else is selected.
        return captions.size() == 1 ? captions[0] : "";
    }
    // Whether each light shows at each of the times after now, stepping exactly to each.
    std::vector<std::pair<bool, bool>> lightsAt(SelectHeadLEDPopup* popup, std::initializer_list<float> times) {
        std::vector<std::pair<bool, bool>> shown;
        float now = 0.f;
        // Times are measured from the call, so each step covers just the gap since the previous
        // sample.
        for (float t : times) {
            step(t - now);
            now = t;
            shown.emplace_back(popup->getLeftLight()->getOpacity() == 255, popup->getRightLight()->getOpacity() == 255);
        }
        return shown;
    }

    PickerRecorder recorder;
};

TEST_F(SelectHeadLEDPopupTest, LeftLightIsTheRightHandColumnAndThePicturesRightHandLight) {
    SelectHeadLEDPopup* popup = openHead(2, 0);
    // Left and right are the robot's own, so the left light has the larger x, as when one faces
    // the robot.
    EXPECT_GT(popup->getLeftMenu()->getChildByTag(0)->getPositionX(),
              popup->getRightMenu()->getChildByTag(0)->getPositionX());
    EXPECT_GT(popup->getLeftLight()->getPositionX(), popup->getRightLight()->getPositionX());
    EXPECT_EQ(selectedCaption(popup->getLeftMenu()), LocalizedString::create("eyes_blink_slow"));
    EXPECT_EQ(selectedCaption(popup->getRightMenu()), LocalizedString::create("eyes_light_off"));

    // Setting both states again starts the blinking afresh, so the sample times count from here.
    popup->setLeftStatus(2);
    popup->setRightStatus(0);
    using Shown = std::vector<std::pair<bool, bool>>;
    // State 2 is on for 0.7 s and off for 0.5 s, a round of 1.2 s. 0.35 is lit, 0.95 is in the
    // gap, 1.55 is 0.35 into the second round and 1.95 is 0.75 into it, dark again. The right
    // light, in state 0, stays dark.
    EXPECT_EQ(lightsAt(popup, {0.35f, 0.95f, 1.55f, 1.95f}),
              (Shown{{true, false}, {false, false}, {true, false}, {false, false}}));
    closeByTapOutside();
    EXPECT_EQ(recorder.lightStates, (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST_F(SelectHeadLEDPopupTest, ColumnsChangeIndependently) {
    SelectHeadLEDPopup* popup = openHead(1, 1);
    // A button's tag is the state it sets; 3 is the fast blink.
    tapNode(popup->getLeftMenu()->getChildByTag(3));
    EXPECT_EQ(selectedCaption(popup->getLeftMenu()), LocalizedString::create("eyes_blink_fast"));
    EXPECT_EQ(selectedCaption(popup->getRightMenu()), LocalizedString::create("eyes_light_on"));
    EXPECT_EQ(popup->getRightStatus(), 1);
    tapNode(popup->getRightMenu()->getChildByTag(0));
    EXPECT_EQ(selectedCaption(popup->getLeftMenu()), LocalizedString::create("eyes_blink_fast"));
    EXPECT_EQ(selectedCaption(popup->getRightMenu()), LocalizedString::create("eyes_light_off"));
    using Shown = std::vector<std::pair<bool, bool>>;
    // State 3 switches every 0.3 s, and each sample lies 0.15 s away from the nearest switch.
    EXPECT_EQ(lightsAt(popup, {0.15f, 0.45f, 0.75f}), (Shown{{true, false}, {false, false}, {true, false}}));
    closeByBack();
    EXPECT_EQ(recorder.lightStates, (std::vector<std::pair<int, int>>{{3, 0}}));
}

TEST_F(SelectHeadLEDPopupTest, BlinkTimesByState) {
    struct Case {
        int state;
        float on, off;
    };
    // State 0 has no lit time and state 1 no dark time. 4 and -1 are not among the four states and
    // get the times of state 1, steadily lit.
    const Case cases[] = {{0, 0.f, 10.f},  {1, 10.f, 0.f}, {2, 0.7f, 0.5f},
                          {3, 0.3f, 0.3f}, {4, 10.f, 0.f}, {-1, 10.f, 0.f}};
    for (const Case& c : cases) {
        SelectHeadLEDPopup::BlinkTimes times = SelectHeadLEDPopup::getBlinkTimes(c.state);
        EXPECT_FLOAT_EQ(times.onSeconds, c.on) << c.state;
        EXPECT_FLOAT_EQ(times.offSeconds, c.off) << c.state;
    }
}

TEST_F(SelectHeadLEDPopupTest, StateOutsideTheFourSelectsNothingAndComesBack) {
    // No button stands for 7, yet the picker must not replace it: a value it can't show is
    // reported back unchanged, next to the valid 2.
    SelectHeadLEDPopup* popup = openHead(7, 2);
    EXPECT_EQ(selectedCaption(popup->getLeftMenu()), "");
    // An unknown state has 10 s on and none off, so the light is lit at any sample.
    EXPECT_EQ(lightsAt(popup, {0.5f}).front().first, true);
    closeByBack();
    EXPECT_EQ(recorder.lightStates, (std::vector<std::pair<int, int>>{{7, 2}}));
}

TEST_F(SelectHeadLEDPopupTest, Gallery) {
    keepGallery("SelectHeadLEDPopup", [](int projectType) {
        const bool bimlet = projectType == kProjectTypeBimlet;
        return SelectHeadLEDPopup::create(projectType, 1, 3, bimlet ? Color3B(255, 220, 0) : Color3B(0, 150, 200),
                                          bimlet ? Color3B::BLACK : Color3B::WHITE, "Head lights");
    });
}

} // namespace
