/*
 * Opens the LED colour picker and checks that the selected button, the preview light and the
 * reported colour agree. The popup is given a colour, not a button number, so it has to find the
 * matching button itself and cope when there is none. One further test measures the buttons
 * against the card in the phone layout.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "ui/SelectLEDColorPopup.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

class SelectLEDColorPopupTest : public PickerHarness {
protected:
    SelectLEDColorPopup* openColors(const Color3B& current, int projectType = kProjectTypeTobo) {
        SelectLEDColorPopup* popup = SelectLEDColorPopup::create(projectType, current, Color3B(0, 150, 200), "LED");
        popup->setDelegate(&recorder);
        return open(popup);
    }
    // The tags of the selected buttons.
    static std::vector<int> selectedButtons(const SelectLEDColorPopup* popup) {
        // Collects every selected tag, so that no selection and a double selection both show up in
        // a comparison.
        std::vector<int> tags;
        for (Node* child : popup->getMenu()->getChildren())
            if (auto* item = dynamic_cast<MenuItem*>(child); item && item->isSelected()) tags.push_back(item->getTag());
        return tags;
    }

    PickerRecorder recorder;
};

TEST_F(SelectLEDColorPopupTest, OpensOnTheCurrentColourAndReportsItUntouched) {
    struct Case {
        Color3B current;
        std::vector<int> selected;
    };
    // The last colour matches no button: nothing is selected, but the light still shows it and
    // closing still reports it.
    const Case cases[] = {{{255, 127, 0}, {5}}, {{255, 0, 0}, {0}}, {{255, 255, 255}, {8}}, {{12, 34, 56}, {}}};
    for (const Case& c : cases) {
        SelectLEDColorPopup* popup = openColors(c.current);
        EXPECT_EQ(selectedButtons(popup), c.selected);
        EXPECT_EQ(popup->getLight()->getColor(), c.current);
        closeByTapOutside();
        // The recorder is not emptied between cases, so the newest colour is at the back. The four
        // cases differ, and the total of 4 after the loop shows that each popup reported once.
        ASSERT_FALSE(recorder.colors.empty());
        EXPECT_EQ(recorder.colors.back(), c.current);
    }
    EXPECT_EQ(recorder.colors.size(), 4u);
}

TEST_F(SelectLEDColorPopupTest, PressedButtonSelectsItsColourNotItsPressedShade) {
    SelectLEDColorPopup* popup = openColors(Color3B(255, 127, 0));
    tapNode(popup->getMenu()->getChildByTag(3));
    EXPECT_EQ(selectedButtons(popup), std::vector<int>{3});
    // The light takes the plain colour of button 3, cyan, even though the button was just pressed.
    EXPECT_EQ(popup->getLight()->getColor(), Color3B(0, 255, 255));
    closeByBack();
    EXPECT_EQ(recorder.colors, std::vector<Color3B>{Color3B(0, 255, 255)});
}

TEST_F(SelectLEDColorPopupTest, NineButtonsFitThePhoneCard) {
    // Set before opening, so that the popup is laid out for the phone frame.
    useFrame(kGalleryPhoneFrame);
    SelectLEDColorPopup* popup = openColors(Color3B(255, 0, 0), kProjectTypeBimlet);
    Rect card = cardRect(popup);
    for (Node* child : popup->getMenu()->getChildren()) {
        Rect button = child->getBoundingBox();
        // The button's box is in the menu's coordinates and the card's in world space, so both
        // edges are converted first. The middle x will do, as just the vertical fit is checked.
        Vec2 bottom = popup->getMenu()->convertToWorldSpace(Vec2(button.getMidX(), button.getMinY()));
        Vec2 top = popup->getMenu()->convertToWorldSpace(Vec2(button.getMidX(), button.getMaxY()));
        EXPECT_GE(bottom.y, card.getMinY()) << child->getTag();
        // The title bar takes the top of the card, so the buttons must end below it.
        EXPECT_LE(top.y, card.getMaxY() - popup->getBarHeight()) << child->getTag();
    }
}

TEST_F(SelectLEDColorPopupTest, Gallery) {
    keepGallery("SelectLEDColorPopup", [](int projectType) {
        return SelectLEDColorPopup::create(
            projectType, Color3B(140, 0, 255),
            projectType == kProjectTypeBimlet ? Color3B(255, 220, 0) : Color3B(0, 150, 200), "Chest LED");
    });
}

} // namespace
