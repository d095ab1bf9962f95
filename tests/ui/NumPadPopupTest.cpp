/*
 * Checks the number pad by tapping its keys and comparing the display, the popup's value and the
 * number reported on closing. Tests open a pad through openPad and type through press, which turns
 * each character of a text into a key tag. The number stays within 0 to 99999 whether it comes
 * from the opening value or from typing.
 */
#include "tests/support/PickerHarness.h"
#include "tests/support/PickerRecorder.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "ui/NumPadPopup.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <cmath>
#include <string>

using namespace engine;

namespace {

class NumPadPopupTest : public PickerHarness {
protected:
    // The digit limit is handed on to the popup, but the tests expect five digits whatever it is.
    NumPadPopup* openPad(int value, int digitLimit = 5, int projectType = kProjectTypeTobo) {
        NumPadPopup* popup = NumPadPopup::create(projectType, value, digitLimit, "Repeat");
        popup->setDelegate(&recorder);
        return open(popup);
    }
    // Taps the keys named by the text: digits, 'C' for clear and 'X' for delete.
    void press(NumPadPopup* popup, const std::string& keys) {
        for (char key : keys) {
            // Digit keys are tagged with their own number, so '7' - '0' gives tag 7. A failed
            // check below leaves press() but not the test that called it.
            int tag = key == 'C' ? NumPadPopup::kClearTag : key == 'X' ? NumPadPopup::kDeleteTag : key - '0';
            Node* button = popup->getKeys()->getChildByTag(tag);
            ASSERT_NE(button, nullptr) << key;
            tapNode(button);
        }
    }

    PickerRecorder recorder;
};

TEST_F(NumPadPopupTest, KeySequencesGiveTheirNumber) {
    struct Case {
        int opening;
        std::string keys;
        int value;
    };
    // A sixth digit is dropped: 1234 with "56" takes the 5 and stops at 12345. Delete removes the
    // last digit and ends at 0, so 9 with "X7X" goes 0, 7, 0. An opening value of -4 counts as 0,
    // and 250000 is cut to 99999.
    const Case cases[] = {
        {0, "7", 7},          {0, "0", 0},      {0, "00", 0},         {5, "", 5},          {12345, "6", 12345},
        {12345, "X", 1234},   {12345, "C", 0},  {0, "X", 0},          {1234, "56", 12345}, {9, "X7X", 0},
        {0, "908070", 90807}, {123, "C42", 42}, {99999, "X9", 99999}, {-4, "3", 3},        {250000, "", 99999},
    };
    for (const Case& c : cases) {
        NumPadPopup* popup = openPad(c.opening);
        press(popup, c.keys);
        EXPECT_EQ(popup->getDisplay()->getString(), std::to_string(c.value)) << c.opening << " + " << c.keys;
        // The recorder is shared by all rounds, so the report of the round before must go first.
        recorder.values.clear();
        closeByTapOutside();
        // The braces make a list that holds the one value, not a list of that length.
        EXPECT_EQ(recorder.values, std::vector<int>{c.value}) << c.opening << " + " << c.keys;
    }
}

TEST_F(NumPadPopupTest, DigitLimitChangesNothing) {
    NumPadPopup* popup = openPad(0, 3);
    press(popup, "123456");
    EXPECT_EQ(popup->getValue(), 12345);
    closeByBack();
    EXPECT_EQ(recorder.values, std::vector<int>{12345});
}

TEST_F(NumPadPopupTest, KeysLieInFourRowsOfThreeBelowTheDisplay) {
    useFrame(kPhoneFrame);
    NumPadPopup* popup = openPad(0);
    Menu* keys = popup->getKeys();
    const int rows[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {NumPadPopup::kClearTag, 0, NumPadPopup::kDeleteTag}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // Columns are spaced by the key width plus 10 and rows by the key height plus 5, both
            // counted from the key 1 at the top left.
            Node* key = keys->getChildByTag(rows[r][c]);
            Node* first = keys->getChildByTag(rows[0][0]);
            // Whole units of the key as shown (a 320 x 480 phone shrinks the keys into the card).
            const float width = std::trunc(key->getBoundingBox().size.width);
            const float height = std::trunc(key->getBoundingBox().size.height);
            EXPECT_FLOAT_EQ(key->getPositionX() - first->getPositionX(), c * (width + 10.f)) << r << c;
            EXPECT_FLOAT_EQ(first->getPositionY() - key->getPositionY(), r * (height + 5.f)) << r << c;
        }
    Rect top = keys->getChildByTag(2)->getBoundingBox();
    EXPECT_NEAR(popup->getDisplay()->getBoundingBox().getMinY() - top.getMaxY(), 10.f, 1e-3f);
    // Key 2 is in the middle column, so centring it centres the whole block of keys.
    EXPECT_FLOAT_EQ(keys->getChildByTag(2)->getPositionX(), popup->getCard()->getContentSize().width / 2.f);
}

TEST_F(NumPadPopupTest, Gallery) {
    keepGallery(
        "NumPadPopup", [](int projectType) { return NumPadPopup::create(projectType, 0, 5, "Repeat"); },
        [this](BaseBlockPopup* popup) { press(static_cast<NumPadPopup*>(popup), "305"); });
}

} // namespace
