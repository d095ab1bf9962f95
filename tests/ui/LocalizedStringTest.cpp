/*
 * Checks the text lookup and the labels whose font depends on the language. The two take the
 * language from different places: loadLocalizedContent fills the text table, while the label
 * functions follow the number stored in the user defaults. The loaded table is static state that
 * outlives a test, so the fixture swaps the resource root for its own tree and afterwards puts
 * back both the root and the English texts.
 */
#include "ui/LocalizedString.h"
#include "engine/scene/Label.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefaults.h"
#include "tests/support/EngineHarness.h"
#include "ui/LanguageFontLabel.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace engine;

namespace {

// A resource tree of its own: one small text table per code, each naming its own code, so a lookup shows which
// file was read. The French table is left out on purpose.
class LocalizedStringTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        FileUtils* files = FileUtils::getInstance();
        // Saved before the tables are written: a failed ASSERT below leaves SetUp early, and
        // TearDown still needs the right root to restore.
        _savedRoot = files->getResourceRoot();
        std::string root = files->getWritablePath() + "texts/";
        files->createDirectory(root + "langs");
        for (const char* code : {"en", "zh-Hans", "it", "de", "es", "nl", "ja", "sv"}) {
            ValueMap table{
                {"code", Value(code)}, {std::string("only_") + code, Value("present")}, {"number", Value(7)}};
            ASSERT_TRUE(files->writeValueMapToFile(table, root + "langs/strings_" + code + ".plist"));
        }
        files->setResourceRoot(root);
    }
    void TearDown() override {
        FileUtils::getInstance()->setResourceRoot(_savedRoot);
        // The root has to be restored first, or English would be read from this test's small table
        // and stay loaded for later tests.
        LocalizedString::loadLocalizedContent(kLanguageEnglish);
        EngineHarness::TearDown();
    }

    std::string _savedRoot;
};

struct LanguageCase {
    int language;
    const char* code;
    bool systemFont;
};

TEST_F(LocalizedStringTest, EachLanguageReadsItsTableAndPicksItsFont) {
    // Numbers without a language of their own, such as 10, 25 and -1, fall back to English. Number
    // 8 shows that text and font are chosen separately: it reads the English table but uses the
    // system font.
    const LanguageCase cases[] = {
        {0, "en", false},  {1, "zh-Hans", true}, {3, "it", false},  {4, "de", false}, {5, "es", false},
        {6, "nl", false},  {7, "en", false},     {8, "en", true},   {9, "ja", true},  {19, "sv", false},
        {10, "en", false}, {25, "en", false},    {-1, "en", false},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        LocalizedString::loadLocalizedContent(c.language);
        EXPECT_EQ(LocalizedString::create("code"), c.code);

        UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, c.language);
        Label* label = createLanguageFontLabel("Tobo", 20.f);
        Label* title = createLanguageFontBoldLabel("Tobo", 20.f);
        EXPECT_EQ(label->isSystemFont(), c.systemFont);
        EXPECT_EQ(label->getFontName(), c.systemFont ? "Helvetica" : "fonts/Effra_Lt.ttf");
        // The font file is the same for normal and bold labels; the bold form has a name of its
        // own just for the system font.
        EXPECT_EQ(title->getFontName(), c.systemFont ? "Helvetica-Bold" : "fonts/Effra_Lt.ttf");
    }
}

TEST_F(LocalizedStringTest, NeverWrittenLanguageUsesTheFontFile) {
    Label* label = createLanguageFontLabel("Tobo");
    EXPECT_FALSE(label->isSystemFont());
    EXPECT_EQ(label->getFontName(), "fonts/Effra_Lt.ttf");
    EXPECT_EQ(label->getFontSize(), 18.f);
}

TEST_F(LocalizedStringTest, MissingKeyShowsTheKeyAndValuesBecomeText) {
    LocalizedString::loadLocalizedContent(kLanguageGerman);
    EXPECT_EQ(LocalizedString::create("setting_app_version"), "setting_app_version");
    EXPECT_EQ(LocalizedString::create(""), "");
    EXPECT_EQ(LocalizedString::create("number"), "7");
}

TEST_F(LocalizedStringTest, ReloadDropsThePreviousLanguageAndAMissingFileLeavesNothing) {
    LocalizedString::loadLocalizedContent(kLanguageGerman);
    ASSERT_EQ(LocalizedString::create("only_de"), "present");

    LocalizedString::loadLocalizedContent(kLanguageSwedish);
    // A missing key comes back as itself, so this result shows that the German entry is gone and
    // was not merged with the Swedish ones.
    EXPECT_EQ(LocalizedString::create("only_de"), "only_de");
    EXPECT_EQ(LocalizedString::create("only_sv"), "present");

    LocalizedString::loadLocalizedContent(kLanguageFrench);
    EXPECT_EQ(LocalizedString::create("only_sv"), "only_sv");
    // The key itself is returned here, not "en", so a language whose file is missing does not fall
    // back to the English table.
    EXPECT_EQ(LocalizedString::create("code"), "code");
}

TEST_F(LocalizedStringTest, LabelFormsKeepTheCallersBoxAndAlignment) {
    // Without a size argument the boxed form uses 14, whereas the form without a box uses 18.
    Label* caption = createLanguageFontLabel("Drive", Size(120.f, 30.f), TextVAlignment::CENTER);
    EXPECT_EQ(caption->getFontSize(), 14.f);
    EXPECT_EQ(caption->getDimensions(), Size(120.f, 30.f));
    EXPECT_EQ(caption->getHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_EQ(caption->getVerticalAlignment(), TextVAlignment::CENTER);

    Label* message = createLanguageFontLabel("No robot", Size(240.f, 200.f), 16.f);
    EXPECT_EQ(message->getFontSize(), 16.f);
    EXPECT_EQ(message->getVerticalAlignment(), TextVAlignment::TOP);
    EXPECT_EQ(message->getContentSize(), Size(240.f, 200.f));
}

} // namespace
