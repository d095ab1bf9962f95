#include "ui/ShownTitle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string times(std::size_t count, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

} // namespace

// A shown title is its first 200 characters as a reader counts them: whatever straddles the cut comes whole or not
// at all, never a letter without its accent, half an emoji sequence or flag, or a selector or skin tone alone.
TEST(ShownTitle, IsCutBetweenWholeCharacters) {
    const std::string before = times(199, "a");
    const std::string acute = "\xCC\x81"; // U+0301
    const std::string family =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // 👨‍👩‍👧
    const std::string france = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";                  // 🇫🇷
    const std::string germany = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";                 // 🇩🇪
    const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";                           // ❤ with U+FE0F
    const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";                   // 👍 with a skin tone
    const std::string hangul = "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8";              // jamo L V T: one syllable
    const std::string devanagari = "\xE0\xA4\x95\xE0\xA4\xBF";                      // क with its vowel sign ि
    const struct {
        const char* what;
        std::string title;
        std::string shown;
    } cases[] = {
        {"short", "Robot", "Robot"},
        {"empty", "", ""},
        {"letters", times(250, "a"), times(200, "a")},
        {"a letter and its accent", before + "e" + acute + acute + "xyz", before + "e" + acute + acute},
        {"an accent after the last letter", times(200, "a") + acute + "b", times(200, "a") + acute},
        {"an emoji family", before + family + "b", before + family},
        {"a flag, then another", before + france + germany, before + france},
        {"a variation selector", before + heart + "z", before + heart},
        {"a skin tone", before + thumb + "z", before + thumb},
        {"a Hangul syllable of jamo", before + hangul + "z", before + hangul},
        {"a vowel sign", before + devanagari + "z", before + devanagari},
        {"two-letter flags all along", times(300, france), times(200, france)},
        {"a line break", before + "\r\n" + "z", before + "\r\n"},
        {"broken bytes", std::string(300, '\xFF'), std::string(200, '\xFF')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownTitle(c.title), c.shown) << c.what;
}

// A "character" of thousands of stacked marks costs no more than any other title: it is cut at the codepoint
// budget, after the last whole character when there is one.
TEST(ShownTitle, StackedMarksAreCutAtTheBudget) {
    const std::string acute = "\xCC\x81";
    EXPECT_EQ(shownTitle("abc" + std::string("d") + times(5000, acute)), "abc");
    const std::string alone = "a" + times(5000, acute);
    EXPECT_EQ(shownTitle(alone), alone.substr(0, 1 + 2 * (kShownTitleMaxCodepoints - 1)));
}
