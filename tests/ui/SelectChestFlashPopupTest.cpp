/*
 * Opens the chest flash picker and checks its blinking preview, its choices and what it reports on
 * closing. Each test opens the popup with the fixture's recorder as delegate, acts on it, closes
 * it and reads the recorder. Blinking is checked by stepping the clock to chosen moments and
 * reading the light's opacity, so the expected values follow from the on and off times of each
 * speed.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/TextureCache.h"
#include "ui/SelectChestFlashPopup.h"
#include "ui/UiConstants.h"

#include <vector>

using namespace engine;

namespace {

class SelectChestFlashPopupTest : public PickerHarness {
protected:
    SelectChestFlashPopup* openFlash(int speed, int projectType = kProjectTypeTobo) {
        SelectChestFlashPopup* popup =
            SelectChestFlashPopup::create(projectType, speed, Color3B(0, 150, 200), Color3B::WHITE, "Flash");
        popup->setDelegate(&delegate);
        return open(popup);
    }
    // Whether the light shows at each of the times after now, stepping exactly to each.
    std::vector<bool> lightAt(SelectChestFlashPopup* popup, std::initializer_list<float> times) {
        std::vector<bool> shown;
        float now = 0.f;
        // The times count from the call, so each step is the difference to the one before: 0.5,
        // 1.2, 1.5 steps by 0.5, 0.7 and 0.3.
        for (float t : times) {
            step(t - now);
            now = t;
            shown.push_back(popup->getLight()->getOpacity() == 255);
        }
        return shown;
    }

    PickerRecorder delegate;
};

TEST_F(SelectChestFlashPopupTest, BlinksAtTheChosenSpeedAndSwitchesAtOnce) {
    SelectChestFlashPopup* popup = openFlash(3);
    Menu* menu = popup->getMenu();
    EXPECT_TRUE(dynamic_cast<MenuItem*>(menu->getChildByTag(3))->isSelected());
    EXPECT_EQ(popup->getLight()->getColor(), Color3B(0, 255, 0));
    // Choosing the speed again restarts the blink, so the samples count from here and not from the
    // opening. With 0.05 s on and 0.05 s off they fall in the middle of each phase.
    popup->setSpeed(3);
    EXPECT_EQ(lightAt(popup, {0.025f, 0.075f, 0.125f, 0.175f}), (std::vector<bool>{true, false, true, false}));

    tapNode(menu->getChildByTag(0));
    EXPECT_EQ(popup->getSpeed(), 0);
    // Speed 0 is on for 1.0 s and off for 0.4 s: 0.5 is lit, 1.2 lies in the gap, and 1.5 is 0.1 s
    // into the second round.
    EXPECT_EQ(lightAt(popup, {0.5f, 1.2f, 1.5f}), (std::vector<bool>{true, false, true}));

    closeByTapOutside();
    // Tapping a choice and closing make one report between them.
    ASSERT_EQ(delegate.items.size(), 1u);
    EXPECT_EQ(delegate.items[0].value, 0);
}

TEST_F(SelectChestFlashPopupTest, FlashTimesBySpeed) {
    struct Case {
        int speed;
        float on, off;
    };
    // The last two speeds, -1 and 4, lie outside 0 to 3 and get the times of speed 0.
    const Case cases[] = {{0, 1.0f, 0.4f},   {1, 0.6f, 0.3f},  {2, 0.2f, 0.1f},
                          {3, 0.05f, 0.05f}, {-1, 1.0f, 0.4f}, {4, 1.0f, 0.4f}};
    for (const Case& c : cases) {
        SelectChestFlashPopup::FlashTimes times = SelectChestFlashPopup::getFlashTimes(c.speed);
        EXPECT_FLOAT_EQ(times.onSeconds, c.on) << c.speed;
        EXPECT_FLOAT_EQ(times.offSeconds, c.off) << c.speed;
    }
}

TEST_F(SelectChestFlashPopupTest, EditionsDressTheChoicesAndPreview) {
    SelectChestFlashPopup* tobo = openFlash(1);
    // The items are in speed order. The reference points into the popup, so it is read before the
    // popup closes.
    const GeneralSelectableItem& toboItem = tobo->getItems()[1];
    EXPECT_EQ(toboItem.normalColour, Color3B(0, 150, 200));
    EXPECT_EQ(toboItem.title, "Medium");
    closeByBack();

    SelectChestFlashPopup* bimlet = openFlash(2, kProjectTypeBimlet);
    EXPECT_EQ(bimlet->getItems()[2].selectedColour, Color3B(254, 110, 22));
    EXPECT_EQ(bimlet->getPreview()->getColor(), Color3B(255, 220, 0));
    // Compares texture pointers, which relies on the cache returning one texture per file.
    EXPECT_EQ(bimlet->getPreview()->getTexture(), TextureCache::getInstance()->addImage("res/bimlet/bimletFront.png"));
    closeByBack();
    // Both popups reported to the same recorder, so the second one's value is at index 1.
    ASSERT_EQ(delegate.items.size(), 2u);
    EXPECT_EQ(delegate.items[1].value, 2);
}

TEST_F(SelectChestFlashPopupTest, Gallery) {
    keepGallery("SelectChestFlashPopup", [](int projectType) {
        return SelectChestFlashPopup::create(
            projectType, 1, projectType == kProjectTypeBimlet ? Color3B(255, 220, 0) : Color3B(0, 150, 200),
            projectType == kProjectTypeBimlet ? Color3B::BLACK : Color3B::WHITE, "Chest flash");
    });
}

} // namespace
