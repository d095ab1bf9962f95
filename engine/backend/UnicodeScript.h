#pragma once

namespace engine {

// The few script facts text layout and font choice need.
class UnicodeScript {
public:
    static bool isHangul(char32_t c) {
        return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
    }
    static bool isKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
    static bool isHan(char32_t c) {
        return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
               (c >= 0x20000 && c <= 0x2FA1F);
    }
    // East Asian text has no spaces between words; a line may break beside any of these.
    static bool breaksAnywhere(char32_t c) {
        return isHan(c) || isKana(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
    }
    static bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
};

} // namespace engine
