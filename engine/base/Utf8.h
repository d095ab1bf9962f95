#pragma once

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
};

} // namespace engine
