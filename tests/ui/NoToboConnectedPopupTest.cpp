/*
 * Checks the notice shown when no robot is connected: how it closes, what it reports, and how its
 * card is laid out and coloured. Connect calls the delegate and then hides the notice, while OK, a
 * tap outside and the back key hide it without a call. Tests of behaviour open the notice in the
 * host scene and let it settle after hiding; tests of colour and text fit just create it and read
 * its labels. The text fit test changes the stored language and the loaded texts, so it sets both
 * back to English at the end.
 */
#include "ui/NoToboConnectedPopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/services/UserDefaults.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LocalizedString.h"
#include "ui/NoToboConnectedPopupDelegate.h"
#include "ui/TouchableLayerColor.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts the presses and notes whether the notice was already hiding at the time of the call.
class CountingDelegate : public NoToboConnectedPopupDelegate {
public:
    void popupDidPressConnect(NoToboConnectedPopup* popup) override {
        ++presses;
        hidingWhenTold = popup->isHiding();
    }
    int presses = 0;
    // Starts as true, so that a later false can come from nothing but a call made before hiding
    // began.
    bool hidingWhenTold = true;
};

class NoToboConnectedPopupTest : public PopupHarness {
protected:
    engine::Size getFramePreset() const override { return kPhoneFrame; }

    NoToboConnectedPopup* open(int projectType = kProjectTypeTobo) {
        NoToboConnectedPopup* popup = NoToboConnectedPopup::create(projectType);
        popup->setDelegate(&delegate);
        openPopup(popup);
        return popup;
    }

    CountingDelegate delegate;
};

TEST_F(NoToboConnectedPopupTest, ConnectTellsTheDelegateOnceBeforeTheNoticeHides) {
    NoToboConnectedPopup* popup = open();
    tapNode(popup->getConnectItem());
    EXPECT_EQ(delegate.presses, 1);
    EXPECT_FALSE(delegate.hidingWhenTold);
    EXPECT_TRUE(popup->isHiding());

    // One step into the hiding, the notice is still there to be tapped, but the tap must not count
    // as a second press.
    step();
    tapNode(popup->getConnectItem());
    EXPECT_EQ(delegate.presses, 1) << "a leaving notice reports nothing more";
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
}

TEST_F(NoToboConnectedPopupTest, OkTapOutsideAndBackCloseWithoutAReport) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        NoToboConnectedPopup* popup = open();
        if (way == 0) tapNode(popup->getOkayItem());
        // This point is near the corner of the screen, off the card in the middle.
        if (way == 1) tap(Vec2(5.f, 5.f));
        if (way == 2) pressBack();
        EXPECT_TRUE(popup->isHiding());
        // The notice has to be gone from the host before the next round opens a new one.
        settle();
        EXPECT_EQ(host()->getOpenPopup(), nullptr);
    }
    // Checked after the loop, so one zero covers all three ways of closing.
    EXPECT_EQ(delegate.presses, 0);
}

TEST_F(NoToboConnectedPopupTest, PhoneCardStacksOkAboveConnectAtTheBottom) {
    NoToboConnectedPopup* popup = open();
    EXPECT_EQ(popup->getCard()->getContentSize(), Size(260.f, 230.f));
    EXPECT_EQ(popup->getConnectItem()->getContentSize(), Size(260.f, 50.f));
    // Connect fills the bottom 50 units of the card, so its centre is at 25, and OK is centred 50
    // units higher.
    EXPECT_EQ(popup->getConnectItem()->getPosition(), Vec2(130.f, 25.f));
    EXPECT_EQ(popup->getOkayItem()->getPosition(), Vec2(130.f, 75.f));
    // The label is placed by its centre, here at 230 - 50 - 10 - 100 = 70.
    EXPECT_FLOAT_EQ(popup->getMessageLabel()->getPositionY(), 230.f - 50.f - 10.f - 100.f);
}

TEST_F(NoToboConnectedPopupTest, TextColourFollowsTheEdition) {
    const Color4B grey(100, 100, 100, 255);
    const Color4B yellow(255, 220, 0, 255);
    for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
        NoToboConnectedPopup* popup = NoToboConnectedPopup::create(projectType);
        const Color4B expected = projectType == kProjectTypeBimlet ? yellow : grey;
        EXPECT_EQ(popup->getMessageLabel()->getTextColor(), expected);
        EXPECT_EQ(popup->getConnectItem()->getLabel()->getTextColor(), expected);
        EXPECT_EQ(popup->getTitleLabel()->getTextColor(),
                  projectType == kProjectTypeBimlet ? Color4B(0, 0, 0, 255) : Color4B(255, 255, 255, 255));
    }
}

// The message wraps in its box from the top down; on the small card every language's text has to end above the OK
// button, or the two overlap.
TEST_F(NoToboConnectedPopupTest, MessageEndsAboveTheOkButtonInEveryLanguage) {
    for (int language : {kLanguageEnglish, kLanguageChinese, kLanguageFrench, kLanguageItalian, kLanguageGerman,
                         kLanguageSpanish, kLanguageDutch, kLanguageJapanese, kLanguageSwedish}) {
        SCOPED_TRACE(LocalizedString::getLanguageCode(language));
        // The stored number selects the font and the loaded table gives the text. Both must change
        // before the notice is created, or the measured text would not be the one shown in that
        // language.
        UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, language);
        LocalizedString::loadLocalizedContent(language);
        NoToboConnectedPopup* popup = NoToboConnectedPopup::create(kProjectTypeTobo);
        const Label* message = popup->getMessageLabel();
        // The same text wrapped in the box's width alone measures the height the lines take.
        const Label* lines = createLanguageFontLabel(message->getString(), message->getFontSize(),
                                                     Size(message->getDimensions().width, 0.f));
        // The label's position is its centre, so half its height leads to the top of the box,
        // where the first line starts. The box may reach below the OK button; what counts is where
        // the lines end.
        const float textTop = message->getPositionY() + message->getContentSize().height / 2.f;
        const float textBottom = textTop - lines->getContentSize().height;
        const Label* ok = popup->getOkayItem()->getLabel();
        // Measured with a fresh label without a box, so the height is that of the caption and not
        // of the button around it.
        const float okTextHeight = createLanguageFontLabel(ok->getString(), ok->getFontSize())->getContentSize().height;
        const float okTextTop = popup->getOkayItem()->getPositionY() + okTextHeight / 2.f;
        EXPECT_GE(textBottom, okTextTop) << lines->getStringNumLines() << " lines";
    }
    // The checks in the loop do not stop the test when they fail, so these lines still run and
    // later tests start from English.
    UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, kLanguageEnglish);
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
}

} // namespace
