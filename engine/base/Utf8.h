#pragma once

#include <cstddef>
#include <string>

namespace engine {

// UTF-8 to codepoints and back. Broken sequences decode to U+FFFD, so text from anywhere can be measured and drawn.
class Utf8 {
public:
    static std::u32string decode(const std::string& utf8);
    static void append(std::string& utf8, char32_t codepoint);
    static std::string encode(const std::u32string& codepoints);
    // The text with each broken sequence replaced by U+FFFD: valid UTF-8 whatever came in.
    static std::string repaired(const std::string& utf8) { return encode(decode(utf8)); }

    // The length in bytes of the text's first `clusters` grapheme clusters, what a reader takes for one character
    // each (a letter with its accents, an emoji sequence joined by ZWJ, a flag's two letters, a character with its
    // variation selector or skin tone, a Hangul syllable), so a cut there splits none of them; the whole length
    // when the text has fewer. No more than `maxCodepoints` codepoints are taken: the cut falls after the last whole
    // cluster within them, or inside the first one when that alone is longer. Only the bytes before the cut are
    // read.
    static std::size_t clusterPrefixLength(const std::string& utf8, std::size_t clusters, std::size_t maxCodepoints);
};

} // namespace engine
