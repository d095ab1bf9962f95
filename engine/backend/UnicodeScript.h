#pragma once

#include <string_view>

namespace engine {

// The few script facts text layout and font choice need.
class UnicodeScript {
public:
    static bool isHangul(char32_t c) {
        return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
    }
    static bool isKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
    static bool isHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }
    static bool isKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
    static bool isHan(char32_t c) {
        return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
               (c >= 0x20000 && c <= 0x2FA1F);
    }
    // East Asian text has no spaces between words; a line may break beside any of these.
    static bool breaksAnywhere(char32_t c) {
        return isHan(c) || isKana(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
    }
    static bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

    // Closing brackets and punctuation, small kana, the prolonged sound mark and iteration marks belong to what
    // stands before them: a line never starts with one.
    static bool isLineStartProhibited(char32_t c) { return kLineStartProhibited.find(c) != std::u32string_view::npos; }
    // Opening brackets and quotes belong to what follows them: a line never ends with one.
    static bool isLineEndProhibited(char32_t c) { return kLineEndProhibited.find(c) != std::u32string_view::npos; }

private:
    static constexpr std::u32string_view kLineStartProhibited =
        U")]},.!?:;\u00BB\u2019\u201D\u2026\u2025\u203A"
        U"、。，．！？：；・ー々〻ゝゞヽヾ゛゜゠）〕］｝〉》」』】〙〗〟｠｡｣､･"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
    static constexpr std::u32string_view kLineEndProhibited = U"([{\u00AB\u2018\u201C\u2039（〔［｛〈《「『【〘〖〝｟｢";
};

} // namespace engine
