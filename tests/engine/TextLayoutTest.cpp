/*
 * Checks where text breaks into lines, by measuring and without drawing: a test fills a
 * TextRasterizer::Request and compares the lines and flags that measureLines returns. Box widths
 * come from the font's own measurements, so the expected breaks do not rest on fixed pixel widths.
 * The Latin tests reuse one request and change a few settings between calls, so each check depends
 * on the settings made above it.
 */
#include "engine/backend/Font.h"
#include "engine/backend/FontCache.h"
#include "engine/backend/SystemFontResolver.h"
#include "engine/backend/TextRasterizer.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

class TextLayoutTest : public EngineHarness {
protected:
    Font* font(const std::string& language) {
        Font* found = FontCache::getInstance()->getFont(
            SystemFontResolver::getInstance()->resolve("Helvetica", language), kPixels);
        // A fatal ASSERT needs a function that returns void, so a missing font is recorded here
        // with its language.
        EXPECT_NE(found, nullptr) << language;
        return found;
    }
    // A box as wide as so many full-width glyphs.
    TextRasterizer::Result layOutInGlyphs(const std::string& text, int glyphs, bool keepWordsWhole = false) {
        TextRasterizer::Request request;
        request.text = text;
        request.font = font("ja");
        // The spare pixel leaves room for rounding but not for another glyph: with glyphs 20 wide,
        // five give a box of 101, and a sixth would need 120.
        request.boxWidth = glyphs * request.font->measure("\xe4\xb8\x80") + 1;
        request.keepWordsWhole = keepWordsWhole;
        return TextRasterizer::measureLines(request);
    }

    static constexpr int kPixels = 20;
};

} // namespace

// Each text is laid out five full-width glyphs wide; the plain greedy break of each would start a line with
// closing punctuation or a small kana, end one with an opening bracket, or leave the full stop alone.
TEST_F(TextLayoutTest, EastAsianLinesFollowTheStartAndEndRules) {
    struct Case {
        const char* name;
        const char* text;
        Lines lines;
    };
    // In the first case five glyphs would fit, but the next line would then start with the full
    // stop, so 五 moves down with it and the lines hold four and four. In "opening bracket" the
    // bracket itself would be the fifth glyph, so it moves down to the text it opens.
    const Case cases[] = {
        {"full stop", "一二三四五。六七", {"一二三四", "五。六七"}},
        {"comma alone", "一二三四五、", {"一二三四", "五、"}},
        {"closing bracket", "一二三四五」六", {"一二三四", "五」六"}},
        {"opening bracket", "一二三四「五六」", {"一二三四", "「五六」"}},
        {"small kana", "あいうえおっと", {"あいうえ", "おっと"}},
        {"prolonged sound", "カタカナカーブ", {"カタカナ", "カーブ"}},
        {"full-width exclamation", "一二三四五！", {"一二三四", "五！"}},
        {"Chinese comma", "推倒它挥手，拍手", {"推倒它挥", "手，拍手"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layOutInGlyphs(c.text, 5).lines, c.lines) << c.name;
    }
}

TEST_F(TextLayoutTest, KanaRunsBreakInsideOnlyWhenWordsMayBreak) {
    // A hiragana run carries on the word before it; a katakana run is a word of its own.
    const char* text = "むねチカチカする";
    // Filled greedily, the eight glyphs split five and three, which falls inside チカチカする and so
    // counts as a broken word.
    TextRasterizer::Result loose = layOutInGlyphs(text, 5);
    EXPECT_EQ(loose.lines, (Lines{"むねチカチ", "カする"}));
    EXPECT_TRUE(loose.brokenWord);
    // The words are two and six glyphs long. They do not fit together in five, so むね stands alone,
    // and the second word then splits five and one.
    TextRasterizer::Result whole = layOutInGlyphs(text, 5, true);
    EXPECT_EQ(whole.lines, (Lines{"むね", "チカチカす", "る"}));
    EXPECT_TRUE(whole.brokenWord) << "the second word is wider than the box and still breaks";
    TextRasterizer::Result fits = layOutInGlyphs(text, 6, true);
    EXPECT_EQ(fits.lines, (Lines{"むね", "チカチカする"}));
    EXPECT_FALSE(fits.brokenWord);
    EXPECT_FALSE(layOutInGlyphs("一二三四五六七", 5).brokenWord) << "Han text breaks anywhere";
}

TEST_F(TextLayoutTest, LatinWordsBreakAtSpacesAndHyphensAndInsideOnlyWhenTooWide) {
    TextRasterizer::Request request;
    request.font = font("");
    request.boxWidth = request.font->measure("Tobo-App laden") + 1;
    request.text = "Die Tobo-App laden lassen";
    TextRasterizer::Result spaced = TextRasterizer::measureLines(request);
    // The space at the break belongs to neither line, whereas the hyphen in the next case stays at
    // the end of its line.
    EXPECT_EQ(spaced.lines, (Lines{"Die Tobo-App", "laden lassen"}));
    EXPECT_FALSE(spaced.brokenWord);
    request.text = "Die Tobo-Applikation";
    EXPECT_EQ(TextRasterizer::measureLines(request).lines, (Lines{"Die Tobo-", "Applikation"}));
    request.boxWidth = request.font->measure("Robot") + 1;
    request.text = "Roboterfreunde";
    TextRasterizer::Result broken = TextRasterizer::measureLines(request);
    EXPECT_GE(broken.lines.size(), 2u);
    // Only the start of the first line is checked, since where exactly the word splits depends on
    // the font's widths.
    EXPECT_EQ(broken.lines.front().rfind("Robo", 0), 0u) << broken.lines.front();
    EXPECT_TRUE(broken.brokenWord);
}

TEST_F(TextLayoutTest, LinesPastTheLimitOrTheBoxAreCutWithAnEllipsis) {
    TextRasterizer::Request request;
    request.font = font("");
    request.text = "one two three four five six";
    request.boxWidth = request.font->measure("one two") + 1;
    TextRasterizer::Result all = TextRasterizer::measureLines(request);
    // With fewer than three lines, the limit of two below would have nothing to cut.
    ASSERT_GE(all.lines.size(), 3u);
    EXPECT_FALSE(all.cut);

    request.maxLines = 2;
    TextRasterizer::Result two = TextRasterizer::measureLines(request);
    EXPECT_TRUE(two.cut);
    EXPECT_EQ(two.lines, (Lines{"one two", "three"})) << "dropped, not marked, without the ellipsis";

    request.ellipsis = true;
    TextRasterizer::Result marked = TextRasterizer::measureLines(request);
    ASSERT_EQ(marked.lines.size(), 2u);
    EXPECT_EQ(marked.lines[0], "one two");
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(marked.lines[1].substr(marked.lines[1].size() - 3), "\xe2\x80\xa6");
    EXPECT_EQ(marked.lines[1].rfind("three", 0), 0u) << marked.lines[1];
    // The ellipsis counts towards the width, so it must fit in the box together with the text
    // before it.
    EXPECT_LE(marked.width, request.boxWidth);

    // A box one line high shows one line whatever the limit.
    request.maxLines = 0;
    // Two pixels more than one line skip leave no room for a second line, so here the height does
    // the cutting.
    request.boxHeight = request.font->getLineSkip() + 2;
    TextRasterizer::Result oneHigh = TextRasterizer::measureLines(request);
    EXPECT_EQ(oneHigh.lines.size(), 1u);
    EXPECT_TRUE(oneHigh.cut);
}
