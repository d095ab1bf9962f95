/*
 * Opens the language list over a host scene and checks what touching a row sets off. A touch
 * stores the language, writes the defaults to disk, loads the texts, announces the change and then
 * closes the popup, and the tests hold it to that order by checking from inside the announcement.
 * Others cover the row colours, the caption font, closing without a choice, and scenes that tear
 * the popup down while it is still announcing. Tests that need a particular stored language set it
 * before opening the popup.
 */
#include "ui/SelectLanguagePopup.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefaults.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "tests/support/TableRows.h"
#include "ui/LanguageFontLabel.h"
#include "ui/ListCard.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Background of the stored language's row while no finger is on it.
constexpr Color3B kStoredRow(0, 191, 255);
// Background of any row under a finger; it covers the stored mark for as long as the touch lasts.
constexpr Color3B kHighlightedRow(200, 200, 200);

class SelectLanguagePopupTest : public PopupHarness {
protected:
    void SetUp() override {
        PopupHarness::SetUp();
        // Gives each test English texts to start from, whatever language an earlier one loaded.
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
    }
    void TearDown() override {
        // The listener's function refers to local variables of the test body, which are gone by
        // now, so it must not hear another announcement. It goes before the harness takes its own
        // parts down.
        if (_listener) director()->getEventDispatcher()->removeEventListener(_listener);
        PopupHarness::TearDown();
    }

    static void storeLanguage(int language) {
        UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, language);
    }
    SelectLanguagePopup* open() {
        auto* popup = new SelectLanguagePopup();
        EXPECT_TRUE(popup->init());
        // Gives up the test's own reference, so that from here on the popup lives through the
        // scene that shows it.
        popup->autorelease();
        openPopup(popup);
        return popup;
    }
    void onLanguageChange(std::function<void()> heard) {
        // Keeps the listener, because removing it in TearDown needs the pointer.
        _listener = director()->getEventDispatcher()->addCustomEventListener(kChangeLanguageNotification,
                                                                             [heard](EventCustom*) { heard(); });
    }
    static Node* rowBackground(SelectLanguagePopup* popup, int row) {
        return tableRow(popup->getTableView(), row)->getChildByTag(kListRowBackgroundTag);
    }
    static Label* rowLabel(SelectLanguagePopup* popup, int row) {
        return static_cast<Label*>(tableRow(popup->getTableView(), row)->getChildByTag(kListRowLabelTag));
    }

private:
    EventListenerCustom* _listener = nullptr;
};

} // namespace

// A plain TEST: the row mapping is static and needs neither a popup nor an engine.
TEST(SelectLanguageRows, EachRowStoresItsLanguageAndOtherNumbersGiveEnglish) {
    // Nine rows, 0 to 8. Row 9 is the first past the end and falls back to English, as do -1 and
    // 1000.
    const std::vector<std::pair<int, int>> cases = {
        {0, kLanguageEnglish}, {1, kLanguageGerman},   {2, kLanguageSpanish},  {3, kLanguageFrench},
        {4, kLanguageItalian}, {5, kLanguageJapanese}, {6, kLanguageDutch},    {7, kLanguageSwedish},
        {8, kLanguageChinese}, {9, kLanguageEnglish},  {-1, kLanguageEnglish}, {1000, kLanguageEnglish},
    };
    for (const auto& [row, language] : cases)
        EXPECT_EQ(SelectLanguagePopup::getLanguageByIndex(row), language) << row;
    // Korean is a known language without a row, so no touch can lead to it.
    for (int row = 0; row < SelectLanguagePopup::kRowCount; ++row)
        EXPECT_NE(SelectLanguagePopup::getLanguageByIndex(row), kLanguageKorean) << "Korean has no row";
}

TEST_F(SelectLanguagePopupTest, TouchStoresTheLanguageAndLoadsItsTextsBeforeTellingTheSceneThenCloses) {
    SelectLanguagePopup* popup = open();
    const std::string defaultsFile = UserDefaults::getInstance()->getFilePath();
    int heard = 0;
    // These checks run during the announcement, so they prove what is done by that moment and,
    // with isHiding(), what has not begun.
    onLanguageChange([&] {
        ++heard;
        EXPECT_EQ(UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey), kLanguageGerman);
        // Reads the defaults file itself; the line before could be satisfied by the value in
        // memory.
        EXPECT_EQ(FileUtils::getInstance()->getValueMapFromFile(defaultsFile).at(kSelectedLangKey).asInt(),
                  kLanguageGerman)
            << "flushed before the scene hears of it";
        EXPECT_EQ(LocalizedString::create("settings"), "Einstellungen");
        EXPECT_FALSE(popup->isHiding());
    });

    // Row 1 is German. showTableRow() gives the point to touch.
    tap(showTableRow(popup->getTableView(), 1));
    // Also guards the checks above, which would pass unnoticed if the listener were never called.
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(popup->isHiding());
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
}

TEST_F(SelectLanguagePopupTest, TouchingTheStoredLanguageStoresAndAnnouncesItAgain) {
    storeLanguage(kLanguageJapanese);
    SelectLanguagePopup* popup = open();
    int heard = 0;
    onLanguageChange([&] { ++heard; });
    // Row 5 is Japanese, the language already stored; the picker does not skip the announcement
    // for it.
    tap(showTableRow(popup->getTableView(), 5));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey), kLanguageJapanese);
}

TEST_F(SelectLanguagePopupTest, TapOutsideTheCardStoresNothing) {
    storeLanguage(kLanguageFrench);
    open();
    int heard = 0;
    onLanguageChange([&] { ++heard; });
    // A point near the corner of the screen, outside the card.
    tap(Vec2(2.f, 2.f));
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey), kLanguageFrench);
}

TEST_F(SelectLanguagePopupTest, StoredLanguageIsMarkedAndKeepsItsMarkAfterAHighlight) {
    storeLanguage(kLanguageSpanish);
    SelectLanguagePopup* popup = open();
    EXPECT_EQ(popup->getStoredLanguage(), kLanguageSpanish);
    // Row 2 is Spanish, so it alone carries the mark.
    for (int row = 0; row < SelectLanguagePopup::kRowCount; ++row)
        EXPECT_EQ(rowBackground(popup, row)->getColor(), row == 2 ? kStoredRow : Color3B::WHITE) << row;

    // One marked row and one plain row: each must return to its own colour, not to a common one.
    for (int row : {2, 3}) {
        const Vec2 at = showTableRow(popup->getTableView(), row);
        touchDown(at);
        EXPECT_EQ(rowBackground(popup, row)->getColor(), kHighlightedRow) << row;
        // Cancelled instead of lifted, since lifting would choose the row and close the popup.
        touchCancel(at);
        EXPECT_EQ(rowBackground(popup, row)->getColor(), row == 2 ? kStoredRow : Color3B::WHITE) << row;
    }
}

TEST_F(SelectLanguagePopupTest, StoredLanguageWithoutARowMarksNone) {
    storeLanguage(kLanguageKorean);
    SelectLanguagePopup* popup = open();
    for (int row = 0; row < SelectLanguagePopup::kRowCount; ++row)
        EXPECT_EQ(rowBackground(popup, row)->getColor(), Color3B::WHITE) << row;
}

TEST_F(SelectLanguagePopupTest, CaptionsKeepOneSystemFontWhateverTheInterfaceUses) {
    for (int language : {kLanguageEnglish, kLanguageJapanese}) {
        SCOPED_TRACE(language);
        storeLanguage(language);
        LocalizedString::loadLocalizedContent(language);
        SelectLanguagePopup* popup = open();
        // English, Japanese and Chinese: captions in different scripts that must still share one
        // font.
        for (int row : {0, 5, 8}) {
            Label* caption = rowLabel(popup, row);
            EXPECT_TRUE(caption->isSystemFont());
            EXPECT_EQ(caption->getFontName(), "Arial");
            // The font is fixed but the wording is not: captions come from the texts loaded for
            // this round.
            EXPECT_EQ(caption->getString(), LocalizedString::create(SelectLanguagePopup::getCaptionKey(row)));
        }
        // Closed completely, so that the next round opens its own popup on an empty host.
        popup->hidePopup(true);
        settle();
    }
}

TEST_F(SelectLanguagePopupTest, SceneThatRebuildsItselfInsideTheAnnouncementDoesNotBringThePopupDown) {
    // As the app's scenes do: a new scene takes over at the next frame.
    SelectLanguagePopup* popup = open();
    onLanguageChange([] { Director::getInstance()->replaceScene(PopupHostScene::create()); });
    tap(showTableRow(popup->getTableView(), 8));
    // Time enough for the scene change and for whatever the popup still does after its
    // announcement.
    advance(0.5f);
    EXPECT_NE(director()->getRunningScene(), host());

    // A scene that takes its children down at once, the popup among them.
    useFrame(kTabletFrame);
    popup = open();
    Node* card = popup->getPopupContentNode();
    // Keeps the card alive after its popup is gone, so that its reference count can still be read
    // below.
    card->retain();
    PopupHostScene* scene = host();
    // Removes the popup from its scene while it is still in the middle of handling the touch.
    onLanguageChange([scene] { scene->removeAllChildren(); });
    tap(showTableRow(popup->getTableView(), 0));
    advance(0.5f);
    EXPECT_EQ(scene->getOpenPopup(), nullptr);
    EXPECT_EQ(UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey), kLanguageEnglish);
    // The one reference left is the test's own. A running action would hold another on its target.
    EXPECT_EQ(card->getReferenceCount(), 1u) << "nothing is left running on the popup that was taken down";
    card->release();
}

TEST_F(SelectLanguagePopupTest, LooksRightInBothLayouts) {
    for (const Size& frame : {kPhoneFrame, kTabletFrame}) {
        useFrame(frame);
        storeLanguage(kLanguageFrench);
        SelectLanguagePopup* popup = open();
        // French is stored, in row 3, and row 5 is held down, so the picture shows both the mark
        // and the highlight.
        touchDown(showTableRow(popup->getTableView(), 5));
        keepFrame("SelectLanguagePopup-" + std::to_string(static_cast<int>(frame.width)));
        // Ends the touch before the next layout is set up.
        touchCancel(Vec2::ZERO);
    }
}
