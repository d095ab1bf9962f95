/*
 * Drives the text input popup through taps, the shared TextInput and the back key, and records
 * what it reports to its delegate. Typing goes to the field while it is attached to the keyboard;
 * the popup takes the text over when the keyboard goes away and reports it when the popup is
 * hidden. The tests check this order, the card's height on screen and the single report for each
 * popup.
 */
#include "app/InputTextPopup.h"

#include "engine/backend/TextInput.h"
#include "engine/scene/TextField.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/InputTextPopupDelegate.h"
#include "ui/TouchableLayerColor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class ReportLog : public InputTextPopupDelegate {
public:
    void popupDidInputText(InputTextPopup* popup, const std::string& text) override {
        texts.push_back(text);
        // Sampled inside the callback, as afterwards the keyboard is down in any case. The initial
        // false proves nothing without a report, so tests check `texts` first.
        keyboardUpWhenReported = popup->getTextField()->isAttachedWithIME();
    }
    std::vector<std::string> texts;
    bool keyboardUpWhenReported = false;
};

class InputTextPopupTest : public PopupHarness {
protected:
    void TearDown() override {
        // TextInput is a singleton that outlives the test, so a keyboard left up would carry over
        // into the next one.
        keyboard()->closeKeyboard();
        PopupHarness::TearDown();
    }

    InputTextPopup* open(const std::string& text) {
        InputTextPopup* popup = InputTextPopup::create(text, Color3B(44, 53, 78), "Rename");
        popup->setDelegate(&log);
        openPopup(popup);
        return popup;
    }
    static TextInput* keyboard() { return TextInput::getInstance(); }
    void tapOutside() {
        tap(Vec2(2.f, 2.f));
        settle();
    }

    // The popup reports to this object. As a fixture member it still exists while TearDown runs.
    ReportLog log;
};

} // namespace

TEST_F(InputTextPopupTest, ClosingWithoutTypingReportsTheInitialTextOnce) {
    open("Robot dance");
    tap(Vec2(2.f, 2.f));
    // No settle() comes in between, so the back key arrives while the tap's hide is still under
    // way.
    pressBack();
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
    EXPECT_EQ(log.texts, std::vector<std::string>{"Robot dance"}) << "a second hide during the exit reports nothing";
}

TEST_F(InputTextPopupTest, TapOnTheFieldRaisesTheCardAndAHideTakesTheKeyboardDownBeforeReporting) {
    InputTextPopup* popup = open("Dance");
    const float restingY = popup->getCard()->getPositionY();
    // At rest the card sits half its height below zero: one 200 high is at -100, and a tap on the
    // field brings it to 0.
    EXPECT_FLOAT_EQ(restingY, -popup->getCard()->getContentSize().height / 2);

    tapNode(popup->getTextField());
    ASSERT_TRUE(popup->getTextField()->isAttachedWithIME());
    EXPECT_FLOAT_EQ(popup->getCard()->getPositionY(), 0.f);
    keyboard()->insertText(" party");
    EXPECT_EQ(popup->getInitText(), "Dance") << "the text is taken when the keyboard goes away";

    pressBack();
    // Checked before settle(), so the report has to come with the hide and not at the end of the
    // exit.
    EXPECT_EQ(log.texts, std::vector<std::string>{"Dance party"});
    EXPECT_FALSE(log.keyboardUpWhenReported);
    EXPECT_FALSE(keyboard()->isActive());
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
}

TEST_F(InputTextPopupTest, EmptiedFieldReportsAnEmptyText) {
    InputTextPopup* popup = open("Zoé");
    tapNode(popup->getTextField());
    // "Zoé" is four bytes in UTF-8 but three characters; three deletions empty it because each
    // takes a whole character.
    for (int i = 0; i < 3; ++i)
        keyboard()->deleteBackward();
    keyboard()->pressKey(TextInput::Key::RETURN);
    EXPECT_FALSE(popup->getTextField()->isAttachedWithIME());
    EXPECT_FLOAT_EQ(popup->getCard()->getPositionY(), -popup->getCard()->getContentSize().height / 2);
    EXPECT_EQ(popup->getInitText(), "");

    tapOutside();
    // A single entry also shows that RETURN, which took the text over, reported nothing by itself.
    EXPECT_EQ(log.texts, std::vector<std::string>{""});
}

TEST_F(InputTextPopupTest, LooksRightInBothLayouts) {
    for (const Size& frame : {kPhoneFrame, kTabletFrame}) {
        useFrame(frame);
        InputTextPopup* popup = open("My robot dance");
        const std::string size = std::to_string(static_cast<int>(frame.width));
        keepFrame("InputTextPopup-" + size);
        tapNode(popup->getTextField());
        // "My robot dance" has 14 characters, so the second picture shows the field empty with the
        // keyboard up.
        for (int i = 0; i < 14; ++i)
            keyboard()->deleteBackward();
        keepFrame("InputTextPopup-" + size + "-typing");
        keyboard()->closeKeyboard();
    }
}
