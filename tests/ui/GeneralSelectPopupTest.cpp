/*
 * Checks the popup that offers a column of buttons, with a preview picture for the current choice.
 * Tests open it through openList with a start index, find buttons by their index used as tag, and
 * read the reported items from the recording delegate. A touch changes the selected button and the
 * preview at once, but the delegate hears of the choice when the popup closes, and then once.
 * Further tests measure the column's layout, the shrinking of long captions and the default
 * caption colours.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"
#include "tests/support/PopupHostScene.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/TextureCache.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/PickerButton.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

const char* const kPictures[] = {"res/ToboUprightIcon.png", "res/ToboFallIcon.png", "res/ToboFallBackIcon.png",
                                 "res/ToboPickupIcon.png"};

// The value also picks the picture by its remainder modulo 4, so it must not be negative. Normal
// captions are white and selected ones black, which lets a test tell the two states apart by
// caption colour.
GeneralSelectableItem makeItem(int value, const std::string& title) {
    GeneralSelectableItem item;
    item.value = value;
    item.title = title;
    item.imageFile = kPictures[value % 4];
    item.normalColour = Color3B(192, 57, 42);
    item.selectedColour = Color3B(255, 99, 71);
    item.normalTextColour = Color4B(255, 255, 255, 255);
    item.selectedTextColour = Color4B(0, 0, 0, 255);
    return item;
}

// Values equal positions in the list, so a reported value can be compared with a button index.
std::vector<GeneralSelectableItem> fourItems() {
    return {makeItem(0, "Upright"), makeItem(1, "Fall"), makeItem(2, "Fall back"), makeItem(3, "Lifted")};
}

class GeneralSelectPopupTest : public PickerHarness {
protected:
    // The delegate is set before opening, so the report on closing is recorded even when the popup
    // is left untouched.
    GeneralSelectPopup* openList(int index, const std::vector<GeneralSelectableItem>& items = fourItems()) {
        GeneralSelectPopup* popup =
            GeneralSelectPopup::create(kProjectTypeTobo, index, Color3B(192, 57, 42), Color3B::WHITE, "Title", items);
        popup->setDelegate(&delegate);
        return open(popup);
    }
    // The cast gives null when no sprite button has this tag, and caption() uses the result
    // unchecked, so the index must be in the list.
    static MenuItemSprite* button(GeneralSelectPopup* popup, int index) {
        return dynamic_cast<MenuItemSprite*>(popup->getMenu()->getChildByTag(index));
    }
    static Label* caption(GeneralSelectPopup* popup, int index) {
        return dynamic_cast<Label*>(button(popup, index)->getChildByTag(PickerButton::kCaptionTag));
    }
    // Compares texture pointers, which relies on the cache giving back the same texture for the
    // same picture file.
    static bool previewShows(GeneralSelectPopup* popup, const std::string& picture) {
        return popup->getPreview()->getTexture() == TextureCache::getInstance()->addImage(picture);
    }

    PickerRecorder delegate;
};

TEST_F(GeneralSelectPopupTest, OpensOnTheGivenChoiceAndReportsItWhenClosedUntouched) {
    GeneralSelectPopup* popup = openList(2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(button(popup, i)->isSelected(), i == 2);
        EXPECT_EQ(caption(popup, i)->getTextColor(), i == 2 ? Color4B(0, 0, 0, 255) : Color4B(255, 255, 255, 255));
    }
    EXPECT_TRUE(previewShows(popup, kPictures[2]));
    // Opening alone reports nothing; the report belongs to closing, and comes even if no button
    // was touched.
    EXPECT_TRUE(delegate.items.empty());
    closeByTapOutside();
    ASSERT_EQ(delegate.items.size(), 1u);
    EXPECT_EQ(delegate.items[0].value, 2);
    EXPECT_EQ(delegate.items[0].title, "Fall back");
}

TEST_F(GeneralSelectPopupTest, TouchedChoiceIsReportedOnceHoweverItCloses) {
    GeneralSelectPopup* popup = openList(2);
    tapNode(button(popup, 0));
    EXPECT_TRUE(button(popup, 0)->isSelected());
    EXPECT_FALSE(button(popup, 2)->isSelected());
    EXPECT_TRUE(previewShows(popup, kPictures[0]));
    EXPECT_TRUE(delegate.items.empty());
    pressBack();
    // The second press comes before the popup has settled and must not cause a second report.
    pressBack();
    settle();
    ASSERT_EQ(delegate.items.size(), 1u);
    EXPECT_EQ(delegate.items[0].value, 0);
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
}

TEST_F(GeneralSelectPopupTest, IndexOutsideTheListSelectsTheNearestEnd) {
    // The list has indexes 0 to 3, so 7 is brought down to 3. Closing untouched then reports the
    // item that was really selected, not the index asked for.
    GeneralSelectPopup* popup = openList(7);
    EXPECT_TRUE(button(popup, 3)->isSelected());
    closeByBack();
    ASSERT_EQ(delegate.items.size(), 1u);
    EXPECT_EQ(delegate.items[0].value, 3);
}

TEST_F(GeneralSelectPopupTest, ColumnIsCentredBelowTheTitleBarOnAPhone) {
    // The frame is chosen before the popup is created, so that the column is laid out for the
    // phone.
    useFrame(kPhoneFrame);
    GeneralSelectPopup* popup = openList(0, {makeItem(0, "A"), makeItem(1, "B")});
    // Height left for the column between the title bar and the card's bottom edge.
    const float below = popup->getCard()->getContentSize().height - static_cast<float>(popup->getBarHeight());
    Rect first = button(popup, 0)->getBoundingBox();
    Rect second = button(popup, 1)->getBoundingBox();
    // Positions grow upwards, so the first button is the higher one: its lower edge lies 10 units
    // above the upper edge of the second.
    EXPECT_NEAR(first.getMinY() - second.getMaxY(), 10.f, 1e-3f);
    // Both margins match but for the whole-unit rounding of the column's top.
    EXPECT_NEAR(below - first.getMaxY(), second.getMinY(), 1.f);
}

TEST_F(GeneralSelectPopupTest, LongCaptionShrinksToTheButtonAndAShortOneKeepsItsSize) {
    GeneralSelectPopup* popup = openList(0, {makeItem(0, "A caption far too long for any button"), makeItem(1, "Ok")});
    float width = button(popup, 0)->getContentSize().width;
    Label* longCaption = caption(popup, 0);
    EXPECT_LT(longCaption->getScale(), 1.f);
    // The content size leaves out the label's own scale, so the width shown is the product of the
    // two. A shrunken caption fills 90 percent of its button.
    EXPECT_NEAR(longCaption->getContentSize().width * longCaption->getScale(), 0.9f * width, 1e-2f);
    EXPECT_FLOAT_EQ(caption(popup, 1)->getScale(), 1.f);
}

// An opener that sets only the captions still gets readable ones: a new item's colours are opaque black.
TEST_F(GeneralSelectPopupTest, ItemsWithoutTextColoursShowBlackCaptions) {
    GeneralSelectableItem bare;
    bare.title = "Upright";
    bare.imageFile = kPictures[0];
    // Two items are needed to check both defaults: index 0 is selected and shows the selected text
    // colour, while index 1 shows the normal one.
    GeneralSelectPopup* popup = openList(0, {bare, bare});
    for (int index : {0, 1})
        EXPECT_EQ(caption(popup, index)->getTextColor(), Color4B(0, 0, 0, 255)) << "caption " << index;
}

TEST_F(GeneralSelectPopupTest, Gallery) {
    keepGallery("GeneralSelectPopup", [](int projectType) {
        const bool bimlet = projectType == kProjectTypeBimlet;
        std::vector<GeneralSelectableItem> items = fourItems();
        if (bimlet) {
            const char* const pictures[] = {"res/bimlet/bimletUpright.png", "res/bimlet/bimletFallYellow.png",
                                            "res/bimlet/bimletFallBackYellow.png", "res/bimlet/bimletPickup.png"};
            // Pictures are matched to items by position, so the array must have at least as many
            // entries as fourItems() returns.
            for (std::size_t i = 0; i < items.size(); ++i) {
                items[i].imageFile = pictures[i];
                items[i].normalColour = Color3B(255, 220, 0);
                items[i].selectedColour = Color3B(254, 110, 22);
                // With both caption colours black, the caption no longer marks the selected item
                // here; that is left to selectedColour.
                items[i].normalTextColour = items[i].selectedTextColour = Color4B(0, 0, 0, 255);
            }
        }
        return GeneralSelectPopup::create(projectType, 1, bimlet ? Color3B(255, 220, 0) : Color3B(192, 57, 42),
                                          bimlet ? Color3B::BLACK : Color3B::WHITE, "Position", items);
    });
}

} // namespace
