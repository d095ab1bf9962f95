/*
 * Presses buttons in three kinds of picker, slides the finger off them and checks that the mark
 * returns to the button chosen when the picker opened. An open function builds one popup, sets the
 * shared recorder as its delegate, opens it and hands back the menu and tags to use. The test then
 * sends touch events with a frame after each, reads the marks from the menu and closes the popup
 * so that it reports. The reports pile up in the recorder until the checks at the end.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/MenuItem.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/PickerMenu.h"
#include "ui/SelectHeadLEDPopup.h"
#include "ui/SelectLEDColorPopup.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class PickerMenuTest : public PickerHarness {
public:
    // The pointers are plain and do not keep the popup alive, so a Picker is good only until its
    // popup closes.
    struct Picker {
        BaseBlockPopup* popup;
        engine::Menu* menu;
        int chosen; // the tag of the chosen button
        int other;
    };

    Picker openList() {
        std::vector<GeneralSelectableItem> items(3);
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].title = "Choice " + std::to_string(i);
        // The second argument is the chosen index; it has to agree with the tag 1 returned below
        // and with the title "Choice 1" expected at the end.
        GeneralSelectPopup* popup =
            GeneralSelectPopup::create(kProjectTypeTobo, 1, Color3B(192, 57, 42), Color3B::WHITE, "List", items);
        popup->setDelegate(&recorder);
        open(popup);
        return {popup, popup->getMenu(), 1, 2};
    }
    Picker openColours() {
        // The opening colour (0, 255, 255) belongs to the button tagged 3, so changing one means
        // changing the other.
        SelectLEDColorPopup* popup =
            SelectLEDColorPopup::create(kProjectTypeTobo, Color3B(0, 255, 255), Color3B(0, 150, 200), "Colour");
        popup->setDelegate(&recorder);
        open(popup);
        return {popup, popup->getMenu(), 3, 0};
    }
    Picker openHeadLights() {
        SelectHeadLEDPopup* popup =
            SelectHeadLEDPopup::create(kProjectTypeTobo, 2, 0, Color3B(51, 152, 219), Color3B::WHITE, "Head");
        popup->setDelegate(&recorder);
        open(popup);
        // Only the left column is pressed; the right light stays at 0, which gives the reported
        // pair {2, 0}.
        return {popup, popup->getLeftMenu(), 2, 3};
    }

protected:
    static MenuItem* button(const Picker& picker, int tag) {
        return dynamic_cast<MenuItem*>(picker.menu->getChildByTag(tag));
    }
    // The card's lower-left corner, inside the card and on no button.
    static Vec2 emptyCardPoint(const Picker& picker) {
        const Rect card = cardRect(picker.popup);
        return Vec2(card.getMinX() + 3.f, card.getMinY() + 3.f);
    }
    static std::vector<int> markedTags(const Picker& picker) {
        // Collecting all marked tags lets one comparison catch both a lost mark and a second one.
        std::vector<int> tags;
        for (Node* child : picker.menu->getChildren())
            if (auto* item = dynamic_cast<MenuItem*>(child); item && item->isSelected()) tags.push_back(item->getTag());
        return tags;
    }

    PickerRecorder recorder;
};

TEST_F(PickerMenuTest, TheChosenButtonIsMarkedAgainWheneverAPressEndsOffIt) {
    struct Case {
        const char* name;
        std::function<Picker(PickerMenuTest*)> open;
    };
    const Case pickers[] = {{"list", [](PickerMenuTest* t) { return t->openList(); }},
                            {"colour", [](PickerMenuTest* t) { return t->openColours(); }},
                            {"head lights", [](PickerMenuTest* t) { return t->openHeadLights(); }}};
    enum class Press { ChosenEndedOff, ChosenCancelled, OtherEndedOff };
    for (const Case& c : pickers) {
        // A fresh popup for each pairing gives 3 x 3 = 9 closes, so 3 reports of each kind.
        for (Press press : {Press::ChosenEndedOff, Press::ChosenCancelled, Press::OtherEndedOff}) {
            SCOPED_TRACE(testing::Message() << c.name << ", press " << static_cast<int>(press));
            const Picker picker = c.open(this);
            const int pressed = press == Press::OtherEndedOff ? picker.other : picker.chosen;
            const Vec2 off = emptyCardPoint(picker);
            touchDown(worldCenterOf(button(picker, pressed)));
            step();
            touchMove(off);
            step();
            if (press == Press::ChosenCancelled)
                touchCancel(off);
            else
                touchUp(off);
            step();
            EXPECT_EQ(markedTags(picker), std::vector<int>{picker.chosen});
            closeByTapOutside();
        }
    }
    // Nothing was chosen anew: every close reported the choice the picker opened with.
    EXPECT_EQ(recorder.items.size(), 3u);
    for (const GeneralSelectableItem& item : recorder.items)
        EXPECT_EQ(item.title, "Choice 1");
    EXPECT_EQ(recorder.colors, std::vector<Color3B>(3, Color3B(0, 255, 255)));
    EXPECT_EQ(recorder.lightStates, (std::vector<std::pair<int, int>>(3, {2, 0})));
}

} // namespace
