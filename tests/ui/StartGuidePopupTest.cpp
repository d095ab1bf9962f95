/*
 * Drives the guide popup as a user would, with swipes and taps, and checks that its page view,
 * description and row of dots stay in step. The fixture opens the popup on the harness's host and
 * offers one check that compares all three against a page index. Further tests cover the dots'
 * positions, how pictures scale on phone and tablet frames, and whether the text of each page
 * suits its picture in the interface languages. A test that needs a given frame or language sets
 * it before opening the popup, so that the guide is built under it.
 */
#include "ui/StartGuidePopup.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/TextureCache.h"
#include "engine/services/UserDefaults.h"
#include "tests/support/PopupHarness.h"
#include "tests/support/PopupHostScene.h"
#include "tests/support/TextFitChecks.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The dots are compared with these two colours exactly, so a change of tint in the popup has to be
// made here as well.
constexpr Color3B kCurrentDot(38, 188, 252);
constexpr Color3B kOtherDot(180, 180, 180);

class StartGuidePopupTest : public PopupHarness {
protected:
    // Loads English before each test, so a test that ends with another language's table loaded
    // does not pass it on to the next.
    void SetUp() override {
        PopupHarness::SetUp();
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
    }

    // Builds the popup by hand with new and init, then autorelease gives up the reference that new
    // took, so tests never delete it. A failed init is only recorded: the fatal ASSERT macros
    // cannot be used in a function that returns a value.
    StartGuidePopup* open() {
        auto* popup = new StartGuidePopup();
        EXPECT_TRUE(popup->init());
        popup->autorelease();
        openPopup(popup);
        return popup;
    }
    // A finger swipes across the pictures: towards the left turns to the next page.
    void swipe(StartGuidePopup* popup, bool toNext) {
        const Vec2 centre = worldCenterOf(popup->getPageView());
        // The drag starts and ends 0.3 of the view's width from its centre, so it covers 0.6 of
        // the width: in a view 200 wide, turning to the next page goes from 60 right of the centre
        // to 60 left of it.
        const Vec2 reach(0.3f * popup->getPageView()->getViewSize().width, 0.f);
        drag(toNext ? centre + reach : centre - reach, toNext ? centre - reach : centre + reach);
        // Gives the turn time to play out before the caller swipes again or checks the page.
        advance(0.4f);
    }
    // Pages count from 0 but the text keys from 1, so page 0 expects guide_step_1 and page 7
    // expects guide_step_8. Exactly one dot may have the current colour.
    static void expectShowing(StartGuidePopup* popup, int page) {
        EXPECT_EQ(popup->getPageView()->getCurrentPageIndex(), static_cast<std::size_t>(page));
        EXPECT_EQ(popup->getDescriptionLabel()->getString(),
                  LocalizedString::create(("guide_step_" + std::to_string(page + 1)).c_str()));
        for (int dot = 0; dot < StartGuidePopup::kPageCount; ++dot)
            EXPECT_EQ(popup->getDots()[dot]->getColor(), dot == page ? kCurrentDot : kOtherDot) << dot;
    }
};

} // namespace

TEST_F(StartGuidePopupTest, OpensOnTheFirstOfEightPagesWithItsTextAndDot) {
    StartGuidePopup* popup = open();
    EXPECT_EQ(popup->getPageView()->getPageCount(), 8u);
    // Fatal because expectShowing indexes the dots up to the page count and would read past the
    // end of a shorter row.
    ASSERT_EQ(popup->getDots().size(), 8u);
    EXPECT_EQ(popup->getTitleLabel()->getString(), LocalizedString::create("guide_title"));
    expectShowing(popup, 0);
}

TEST_F(StartGuidePopupTest, SwipesTurnThePagesAndTheTextAndDotFollow) {
    StartGuidePopup* popup = open();
    // Seven swipes, for pages 1 to 7, lead from the first page to the last.
    for (int page = 1; page < StartGuidePopup::kPageCount; ++page)
        swipe(popup, true);
    expectShowing(popup, 7);
    // A swipe past the last page must leave the guide there: it neither wraps round to the first
    // page nor closes.
    swipe(popup, true);
    expectShowing(popup, 7);
    swipe(popup, false);
    expectShowing(popup, 6);

    settle();
    EXPECT_EQ(host()->getOpenPopup(), popup) << "swiping and tapping the card do not close the guide";
    tapNode(popup->getTitleLabel());
    settle();
    EXPECT_EQ(host()->getOpenPopup(), popup);
    // This point near the screen's corner is off the card, and a tap there does close the guide,
    // unlike the one on the title.
    tap(Vec2(2.f, 2.f));
    settle();
    EXPECT_EQ(host()->getOpenPopup(), nullptr);
}

TEST_F(StartGuidePopupTest, OnlyItsOwnPageTurnsMoveTheTextAndPagesThatDoNotExistChangeNothing) {
    StartGuidePopup* popup = open();
    // The text and dots are checked with no time advanced in between, so they must follow a
    // programmatic scroll at once.
    popup->getPageView()->scrollToPage(3);
    expectShowing(popup, 3);
    // The event comes from a page view that is not the popup's own, so it must be ignored even
    // though its type is a page turn.
    popup->pageViewCallback(PageView::create(), PageView::EventType::TURNING);
    // Valid pages are 0 to 7; 8 and -1 are the nearest values outside on either side, and both
    // must leave page 3 showing.
    popup->showTutorialDesc(8);
    popup->showTutorialDesc(-1);
    expectShowing(popup, 3);
}

TEST_F(StartGuidePopupTest, DotsSitCentredInARowBelowThePages) {
    useFrame(kPhoneFrame);
    StartGuidePopup* popup = open();
    const float dotY = popup->getPageView()->getPositionY() - 10.f;
    for (int dot = 0; dot < StartGuidePopup::kPageCount; ++dot) {
        // The dots run from 74 to 74 + 16 * 7 = 186, which puts the middle of the row at 130.
        EXPECT_FLOAT_EQ(popup->getDots()[dot]->getPositionX(), 74.f + 16.f * static_cast<float>(dot)) << dot;
        EXPECT_FLOAT_EQ(popup->getDots()[dot]->getPositionY(), dotY) << dot;
    }
}

TEST_F(StartGuidePopupTest, PicturesTallerThanThePageShrinkToItAndSmallerOnesKeepTheirSize) {
    struct Case {
        Size frame;
        bool shrinks;
    };
    // The phone's page is shorter than the pictures and the tablet's is taller, so the two frames
    // exercise both outcomes.
    for (const Case& c : {Case{kPhoneFrame, true}, Case{kTabletFrame, false}}) {
        SCOPED_TRACE(c.frame.width);
        useFrame(c.frame);
        StartGuidePopup* popup = open();
        const float pageHeight = popup->getPageView()->getViewSize().height;
        for (std::size_t page = 0; page < popup->getPageView()->getPageCount(); ++page) {
            // The cast is unchecked and relies on the picture being the first child of its page.
            auto* picture = static_cast<Sprite*>(popup->getPageView()->getPage(page)->getChildren().at(0));
            const float height = picture->getContentSize().height;
            // The height is a divisor below, so a picture without a size ends the test here.
            ASSERT_GT(height, 0.f);
            // Confirms the premise of the case before the scale is judged: without it, a new
            // picture size could leave one of the two outcomes untested.
            EXPECT_EQ(height > pageHeight, c.shrinks) << page;
            // A picture of height 400 on a page of height 200 would need a scale of 0.5; one that
            // fits stays at 1 and is not enlarged.
            EXPECT_FLOAT_EQ(picture->getScale(), c.shrinks ? pageHeight / height : 1.f) << page;
        }
    }
}

TEST_F(StartGuidePopupTest, LooksRightInBothLayouts) {
    for (const Size& frame : {kPhoneFrame, kTabletFrame}) {
        useFrame(frame);
        StartGuidePopup* popup = open();
        const std::string size = std::to_string(static_cast<int>(frame.width));
        keepFrame("StartGuidePopup-" + size + "-page1");
        // Four swipes from the first page reach index 4, the fifth page.
        for (int page = 1; page < 5; ++page)
            swipe(popup, true);
        keepFrame("StartGuidePopup-" + size + "-page5");
    }
    useFrame(kPhoneFrame);
    UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, kLanguageChinese);
    LocalizedString::loadLocalizedContent(kLanguageChinese);
    open();
    keepFrame("StartGuidePopup-320-zh");
}

// Each picture shows one step of a child's first project. The text under it must tell the same step, naming what
// the picture shows in the words the app itself shows there, in every language. One text serves phones and tablets
// alike, and a tablet has no menu button (its block list is always open), so no page may send a child to one.
TEST_F(StartGuidePopupTest, EveryPageTellsTheStepItsPictureShowsInTheAppsOwnWords) {
    // One row per page, in page order. The step text serves only to describe a failure, while
    // shownTexts are looked up in the current language and names are searched for as they stand.
    struct Page {
        const char* picture;
        const char* step;
        std::vector<const char*> shownTexts; // keys of texts the app shows on that step
        std::vector<const char*> names;      // written the same in every language
    };
    const Page pages[] = {
        {"res/guide_step_1.png", "the project list's + and its Examples tab", {"tab_examples"}, {}},
        {"res/guide_step_2.png", "the chooser's two robot badges", {}, {"Tobo", "Bimlet"}},
        {"res/guide_step_3.png",
         "the block list open on Events, Start dragged out",
         {"session_events", "event_start"},
         {}},
        {"res/guide_step_4.png", "a block snapped under the first", {}, {}},
        {"res/guide_step_5.png", "a block's button opens its picker", {}, {}},
        {"res/guide_step_6.png", "the event block's robot button and the robot list", {}, {}},
        {"res/guide_step_7.png", "the Play button, the robot moving", {"play", "stop"}, {}},
        {"res/guide_step_8.png", "a block dropped on the trash", {}, {}},
    };
    // The loop below indexes the table by page, so the two counts must agree before it runs.
    ASSERT_EQ(std::size(pages), static_cast<std::size_t>(StartGuidePopup::kPageCount));
    // "Menu" as each table writes it.
    const char* const menuWords[] = {"menu", "menü", "menú", "meny", "メニュー", "菜单"};

    for (int language : kInterfaceLanguages) {
        useInterfaceLanguage(language);
        StartGuidePopup* popup = open();
        for (int page = 0; page < StartGuidePopup::kPageCount; ++page) {
            const Page& expected = pages[page];
            SCOPED_TRACE(testing::Message() << LocalizedString::getLanguageCode(language) << " page " << page + 1
                                            << ", " << expected.step);
            popup->getPageView()->scrollToPage(static_cast<std::size_t>(page));
            auto* picture = static_cast<Sprite*>(popup->getPageView()->getPage(page)->getChildren().at(0));
            // Compares texture pointers, which works because the cache hands back the same texture
            // for a path it has already loaded.
            EXPECT_EQ(picture->getTexture(), TextureCache::getInstance()->addImage(expected.picture));

            const std::string text = popup->getDescriptionLabel()->getString();
            for (const char* key : expected.shownTexts) {
                const std::string shown = LocalizedString::create(key);
                EXPECT_NE(text.find(shown), std::string::npos) << "'" << text << "' does not name '" << shown << "'";
            }
            for (const char* name : expected.names)
                EXPECT_NE(text.find(name), std::string::npos) << "'" << text << "' does not name '" << name << "'";
            // Lowercases a copy so that a capitalised "Menu" is found too, while the searches
            // above stay case-sensitive. The unsigned char parameter matters: tolower is undefined
            // for negative values, which bytes of UTF-8 text can be as plain char.
            std::string lower = text;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            for (const char* menu : menuWords)
                EXPECT_EQ(lower.find(menu), std::string::npos) << "'" << text << "' sends a child to a menu button";
        }
    }
}
