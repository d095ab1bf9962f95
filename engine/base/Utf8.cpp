/*
 * Turns UTF-8 bytes into codepoints and codepoints back into bytes, and finds where a text can be
 * cut without splitting what a reader sees as one character. Decoding and cutting both step
 * through decodeAt, so they agree on where each codepoint ends and on how much a broken sequence
 * takes up. The cut also asks graphemeOf for the kind of each codepoint and weighs it against the
 * kind just before, with a little extra memory for emoji sequences and flags. Nothing is kept
 * between calls.
 */
#include "engine/base/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace engine {

namespace {

// Stands in for whatever can't be decoded or encoded. It has no entry in the grapheme table, so a
// broken sequence behaves like an ordinary letter when clusters are counted.
constexpr char32_t kReplacement = 0xFFFD;

// One codepoint from `i`; gives where the next one starts. Broken sequences read as U+FFFD.
std::size_t decodeAt(const std::string& utf8, std::size_t i, char32_t& cp) {
    const std::size_t n = utf8.size();
    // The caller must pass an i inside the text. The cast to unsigned matters where char is
    // signed: a byte such as 0xE2 would otherwise be negative and fail the range tests below.
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the lead byte tell how many continuation bytes follow: 0xxxxxxx none,
    // 110xxxxx one, 1110xxxx two, 11110xxx three. Anything else, a stray continuation byte such as
    // 0x80 or a lead from 0xF8 up, gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        cp = kReplacement;
        // Only the one bad byte is skipped, so decoding picks up again at the very next byte and
        // the callers' loops still move forward.
        return i + 1;
    }
    // The payload of the lead shrinks by one bit per extra byte: the mask is 0x1F, 0x0F or 0x07
    // for one, two or three. Each continuation byte then adds six bits. For E2 82 AC the value
    // goes 0x2, 0x82, 0x20AC, the euro sign.
    cp = extra == 0 ? lead : lead & (0x3F >> extra);
    std::size_t j = 1;
    // Here j counts the bytes accepted so far, lead included. The loop stops early at the end of
    // the text or at a byte that isn't of the form 10xxxxxx.
    for (; j <= static_cast<std::size_t>(extra) && i + j < n; ++j) {
        auto next = static_cast<unsigned char>(utf8[i + j]);
        if ((next & 0xC0) != 0x80) break;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Too few continuation bytes: the accepted part becomes a single U+FFFD, and the byte that
    // broke the sequence is left to be read as a lead of its own. E2 82 41 thus gives U+FFFD and
    // then the letter A, so no good character is swallowed.
    if (j <= static_cast<std::size_t>(extra)) {
        cp = kReplacement;
        return i + j;
    }
    // The smallest value that needs each length, indexed by the number of extra bytes. A lower
    // value was written longer than necessary: C0 80 decodes to 0, below 0x80, and is refused, so
    // each codepoint has just one accepted spelling.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const bool overlong = cp < kSmallest[extra];
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // The bit patterns alone let through values that aren't codepoints for text: ED A0 80 yields
    // the surrogate 0xD800, and F5 80 80 80 yields 0x140000, past the last codepoint. The whole
    // well-shaped sequence becomes one U+FFFD.
    if (overlong || surrogate || cp > 0x10FFFF) cp = kReplacement;
    return i + j;
}

// What a codepoint is to the rules of grapheme clusters (spacing marks count as extends: no cluster breaks before
// either). LV and LVT are the Hangul syllables, which are computed rather than listed.
enum class Grapheme : std::uint8_t { NONE, CONTROL, EXTEND, ZWJ, REGIONAL, PREPEND, L, V, T, LV, LVT, PICTOGRAPHIC };

// Both ends are inclusive. The ranges must be sorted by their first codepoint and must not
// overlap, because the lookup is a binary search that inspects a single candidate.
struct GraphemeRange {
    char32_t first;
    char32_t last;
    Grapheme kind;
};

using enum Grapheme;
// Printed by scripts/unicode/grapheme-table.cpp from the Unicode data; keep it in order.
// clang-format off
constexpr GraphemeRange kGraphemeRanges[] = {
    {0x0, 0x1F, CONTROL}, {0x7F, 0x9F, CONTROL}, {0xA9, 0xA9, PICTOGRAPHIC},
    {0xAD, 0xAD, CONTROL}, {0xAE, 0xAE, PICTOGRAPHIC}, {0x300, 0x36F, EXTEND},
    {0x483, 0x489, EXTEND}, {0x591, 0x5BD, EXTEND}, {0x5BF, 0x5BF, EXTEND},
    {0x5C1, 0x5C2, EXTEND}, {0x5C4, 0x5C5, EXTEND}, {0x5C7, 0x5C7, EXTEND},
    {0x600, 0x605, PREPEND}, {0x610, 0x61A, EXTEND}, {0x61C, 0x61C, CONTROL},
    {0x64B, 0x65F, EXTEND}, {0x670, 0x670, EXTEND}, {0x6D6, 0x6DC, EXTEND},
    {0x6DD, 0x6DD, PREPEND}, {0x6DF, 0x6E4, EXTEND}, {0x6E7, 0x6E8, EXTEND},
    {0x6EA, 0x6ED, EXTEND}, {0x70F, 0x70F, PREPEND}, {0x711, 0x711, EXTEND},
    {0x730, 0x74A, EXTEND}, {0x7A6, 0x7B0, EXTEND}, {0x7EB, 0x7F3, EXTEND},
    {0x7FD, 0x7FD, EXTEND}, {0x816, 0x819, EXTEND}, {0x81B, 0x823, EXTEND},
    {0x825, 0x827, EXTEND}, {0x829, 0x82D, EXTEND}, {0x859, 0x85B, EXTEND},
    {0x890, 0x891, PREPEND}, {0x898, 0x89F, EXTEND}, {0x8CA, 0x8E1, EXTEND},
    {0x8E2, 0x8E2, PREPEND}, {0x8E3, 0x903, EXTEND}, {0x93A, 0x93C, EXTEND},
    {0x93E, 0x94F, EXTEND}, {0x951, 0x957, EXTEND}, {0x962, 0x963, EXTEND},
    {0x981, 0x983, EXTEND}, {0x9BC, 0x9BC, EXTEND}, {0x9BE, 0x9C4, EXTEND},
    {0x9C7, 0x9C8, EXTEND}, {0x9CB, 0x9CD, EXTEND}, {0x9D7, 0x9D7, EXTEND},
    {0x9E2, 0x9E3, EXTEND}, {0x9FE, 0x9FE, EXTEND}, {0xA01, 0xA03, EXTEND},
    {0xA3C, 0xA3C, EXTEND}, {0xA3E, 0xA42, EXTEND}, {0xA47, 0xA48, EXTEND},
    {0xA4B, 0xA4D, EXTEND}, {0xA51, 0xA51, EXTEND}, {0xA70, 0xA71, EXTEND},
    {0xA75, 0xA75, EXTEND}, {0xA81, 0xA83, EXTEND}, {0xABC, 0xABC, EXTEND},
    {0xABE, 0xAC5, EXTEND}, {0xAC7, 0xAC9, EXTEND}, {0xACB, 0xACD, EXTEND},
    {0xAE2, 0xAE3, EXTEND}, {0xAFA, 0xAFF, EXTEND}, {0xB01, 0xB03, EXTEND},
    {0xB3C, 0xB3C, EXTEND}, {0xB3E, 0xB44, EXTEND}, {0xB47, 0xB48, EXTEND},
    {0xB4B, 0xB4D, EXTEND}, {0xB55, 0xB57, EXTEND}, {0xB62, 0xB63, EXTEND},
    {0xB82, 0xB82, EXTEND}, {0xBBE, 0xBC2, EXTEND}, {0xBC6, 0xBC8, EXTEND},
    {0xBCA, 0xBCD, EXTEND}, {0xBD7, 0xBD7, EXTEND}, {0xC00, 0xC04, EXTEND},
    {0xC3C, 0xC3C, EXTEND}, {0xC3E, 0xC44, EXTEND}, {0xC46, 0xC48, EXTEND},
    {0xC4A, 0xC4D, EXTEND}, {0xC55, 0xC56, EXTEND}, {0xC62, 0xC63, EXTEND},
    {0xC81, 0xC83, EXTEND}, {0xCBC, 0xCBC, EXTEND}, {0xCBE, 0xCC4, EXTEND},
    {0xCC6, 0xCC8, EXTEND}, {0xCCA, 0xCCD, EXTEND}, {0xCD5, 0xCD6, EXTEND},
    {0xCE2, 0xCE3, EXTEND}, {0xCF3, 0xCF3, EXTEND}, {0xD00, 0xD03, EXTEND},
    {0xD3B, 0xD3C, EXTEND}, {0xD3E, 0xD44, EXTEND}, {0xD46, 0xD48, EXTEND},
    {0xD4A, 0xD4D, EXTEND}, {0xD4E, 0xD4E, PREPEND}, {0xD57, 0xD57, EXTEND},
    {0xD62, 0xD63, EXTEND}, {0xD81, 0xD83, EXTEND}, {0xDCA, 0xDCA, EXTEND},
    {0xDCF, 0xDD4, EXTEND}, {0xDD6, 0xDD6, EXTEND}, {0xDD8, 0xDDF, EXTEND},
    {0xDF2, 0xDF3, EXTEND}, {0xE31, 0xE31, EXTEND}, {0xE33, 0xE3A, EXTEND},
    {0xE47, 0xE4E, EXTEND}, {0xEB1, 0xEB1, EXTEND}, {0xEB3, 0xEBC, EXTEND},
    {0xEC8, 0xECE, EXTEND}, {0xF18, 0xF19, EXTEND}, {0xF35, 0xF35, EXTEND},
    {0xF37, 0xF37, EXTEND}, {0xF39, 0xF39, EXTEND}, {0xF3E, 0xF3F, EXTEND},
    {0xF71, 0xF84, EXTEND}, {0xF86, 0xF87, EXTEND}, {0xF8D, 0xF97, EXTEND},
    {0xF99, 0xFBC, EXTEND}, {0xFC6, 0xFC6, EXTEND}, {0x102D, 0x1037, EXTEND},
    {0x1039, 0x103E, EXTEND}, {0x1056, 0x1059, EXTEND}, {0x105E, 0x1060, EXTEND},
    {0x1071, 0x1074, EXTEND}, {0x1082, 0x1082, EXTEND}, {0x1084, 0x1086, EXTEND},
    {0x108D, 0x108D, EXTEND}, {0x109D, 0x109D, EXTEND}, {0x1100, 0x115F, L},
    {0x1160, 0x11A7, V}, {0x11A8, 0x11FF, T}, {0x135D, 0x135F, EXTEND},
    {0x1712, 0x1715, EXTEND}, {0x1732, 0x1734, EXTEND}, {0x1752, 0x1753, EXTEND},
    {0x1772, 0x1773, EXTEND}, {0x17B4, 0x17D3, EXTEND}, {0x17DD, 0x17DD, EXTEND},
    {0x180B, 0x180D, EXTEND}, {0x180E, 0x180E, CONTROL}, {0x180F, 0x180F, EXTEND},
    {0x1885, 0x1886, EXTEND}, {0x18A9, 0x18A9, EXTEND}, {0x1920, 0x192B, EXTEND},
    {0x1930, 0x193B, EXTEND}, {0x1A17, 0x1A1B, EXTEND}, {0x1A55, 0x1A5E, EXTEND},
    {0x1A60, 0x1A60, EXTEND}, {0x1A62, 0x1A62, EXTEND}, {0x1A65, 0x1A7C, EXTEND},
    {0x1A7F, 0x1A7F, EXTEND}, {0x1AB0, 0x1ACE, EXTEND}, {0x1B00, 0x1B04, EXTEND},
    {0x1B34, 0x1B44, EXTEND}, {0x1B6B, 0x1B73, EXTEND}, {0x1B80, 0x1B82, EXTEND},
    {0x1BA1, 0x1BAD, EXTEND}, {0x1BE6, 0x1BF3, EXTEND}, {0x1C24, 0x1C37, EXTEND},
    {0x1CD0, 0x1CD2, EXTEND}, {0x1CD4, 0x1CE8, EXTEND}, {0x1CED, 0x1CED, EXTEND},
    {0x1CF4, 0x1CF4, EXTEND}, {0x1CF7, 0x1CF9, EXTEND}, {0x1DC0, 0x1DFF, EXTEND},
    {0x200B, 0x200B, CONTROL}, {0x200C, 0x200C, EXTEND}, {0x200D, 0x200D, ZWJ},
    {0x200E, 0x200F, CONTROL}, {0x2028, 0x202E, CONTROL}, {0x203C, 0x203C, PICTOGRAPHIC},
    {0x2049, 0x2049, PICTOGRAPHIC}, {0x2060, 0x206F, CONTROL}, {0x20D0, 0x20F0, EXTEND},
    {0x2122, 0x2122, PICTOGRAPHIC}, {0x2139, 0x2139, PICTOGRAPHIC}, {0x2194, 0x2199, PICTOGRAPHIC},
    {0x21A9, 0x21AA, PICTOGRAPHIC}, {0x231A, 0x231B, PICTOGRAPHIC}, {0x2328, 0x2328, PICTOGRAPHIC},
    {0x2388, 0x2388, PICTOGRAPHIC}, {0x23CF, 0x23CF, PICTOGRAPHIC}, {0x23E9, 0x23F3, PICTOGRAPHIC},
    {0x23F8, 0x23FA, PICTOGRAPHIC}, {0x24C2, 0x24C2, PICTOGRAPHIC}, {0x25AA, 0x25AB, PICTOGRAPHIC},
    {0x25B6, 0x25B6, PICTOGRAPHIC}, {0x25C0, 0x25C0, PICTOGRAPHIC}, {0x25FB, 0x25FE, PICTOGRAPHIC},
    {0x2600, 0x2605, PICTOGRAPHIC}, {0x2607, 0x2612, PICTOGRAPHIC}, {0x2614, 0x2685, PICTOGRAPHIC},
    {0x2690, 0x2705, PICTOGRAPHIC}, {0x2708, 0x2712, PICTOGRAPHIC}, {0x2714, 0x2714, PICTOGRAPHIC},
    {0x2716, 0x2716, PICTOGRAPHIC}, {0x271D, 0x271D, PICTOGRAPHIC}, {0x2721, 0x2721, PICTOGRAPHIC},
    {0x2728, 0x2728, PICTOGRAPHIC}, {0x2733, 0x2734, PICTOGRAPHIC}, {0x2744, 0x2744, PICTOGRAPHIC},
    {0x2747, 0x2747, PICTOGRAPHIC}, {0x274C, 0x274C, PICTOGRAPHIC}, {0x274E, 0x274E, PICTOGRAPHIC},
    {0x2753, 0x2755, PICTOGRAPHIC}, {0x2757, 0x2757, PICTOGRAPHIC}, {0x2763, 0x2767, PICTOGRAPHIC},
    {0x2795, 0x2797, PICTOGRAPHIC}, {0x27A1, 0x27A1, PICTOGRAPHIC}, {0x27B0, 0x27B0, PICTOGRAPHIC},
    {0x27BF, 0x27BF, PICTOGRAPHIC}, {0x2934, 0x2935, PICTOGRAPHIC}, {0x2B05, 0x2B07, PICTOGRAPHIC},
    {0x2B1B, 0x2B1C, PICTOGRAPHIC}, {0x2B50, 0x2B50, PICTOGRAPHIC}, {0x2B55, 0x2B55, PICTOGRAPHIC},
    {0x2CEF, 0x2CF1, EXTEND}, {0x2D7F, 0x2D7F, EXTEND}, {0x2DE0, 0x2DFF, EXTEND},
    {0x302A, 0x302F, EXTEND}, {0x3030, 0x3030, PICTOGRAPHIC}, {0x303D, 0x303D, PICTOGRAPHIC},
    {0x3099, 0x309A, EXTEND}, {0x3297, 0x3297, PICTOGRAPHIC}, {0x3299, 0x3299, PICTOGRAPHIC},
    {0xA66F, 0xA672, EXTEND}, {0xA674, 0xA67D, EXTEND}, {0xA69E, 0xA69F, EXTEND},
    {0xA6F0, 0xA6F1, EXTEND}, {0xA802, 0xA802, EXTEND}, {0xA806, 0xA806, EXTEND},
    {0xA80B, 0xA80B, EXTEND}, {0xA823, 0xA827, EXTEND}, {0xA82C, 0xA82C, EXTEND},
    {0xA880, 0xA881, EXTEND}, {0xA8B4, 0xA8C5, EXTEND}, {0xA8E0, 0xA8F1, EXTEND},
    {0xA8FF, 0xA8FF, EXTEND}, {0xA926, 0xA92D, EXTEND}, {0xA947, 0xA953, EXTEND},
    {0xA960, 0xA97C, L}, {0xA980, 0xA983, EXTEND}, {0xA9B3, 0xA9C0, EXTEND},
    {0xA9E5, 0xA9E5, EXTEND}, {0xAA29, 0xAA36, EXTEND}, {0xAA43, 0xAA43, EXTEND},
    {0xAA4C, 0xAA4D, EXTEND}, {0xAA7C, 0xAA7C, EXTEND}, {0xAAB0, 0xAAB0, EXTEND},
    {0xAAB2, 0xAAB4, EXTEND}, {0xAAB7, 0xAAB8, EXTEND}, {0xAABE, 0xAABF, EXTEND},
    {0xAAC1, 0xAAC1, EXTEND}, {0xAAEB, 0xAAEF, EXTEND}, {0xAAF5, 0xAAF6, EXTEND},
    {0xABE3, 0xABEA, EXTEND}, {0xABEC, 0xABED, EXTEND}, {0xD7B0, 0xD7C6, V},
    {0xD7CB, 0xD7FB, T}, {0xFB1E, 0xFB1E, EXTEND}, {0xFE00, 0xFE0F, EXTEND},
    {0xFE20, 0xFE2F, EXTEND}, {0xFEFF, 0xFEFF, CONTROL}, {0xFF9E, 0xFF9F, EXTEND},
    {0xFFF0, 0xFFFB, CONTROL}, {0x101FD, 0x101FD, EXTEND}, {0x102E0, 0x102E0, EXTEND},
    {0x10376, 0x1037A, EXTEND}, {0x10A01, 0x10A03, EXTEND}, {0x10A05, 0x10A06, EXTEND},
    {0x10A0C, 0x10A0F, EXTEND}, {0x10A38, 0x10A3A, EXTEND}, {0x10A3F, 0x10A3F, EXTEND},
    {0x10AE5, 0x10AE6, EXTEND}, {0x10D24, 0x10D27, EXTEND}, {0x10EAB, 0x10EAC, EXTEND},
    {0x10EFD, 0x10EFF, EXTEND}, {0x10F46, 0x10F50, EXTEND}, {0x10F82, 0x10F85, EXTEND},
    {0x11000, 0x11002, EXTEND}, {0x11038, 0x11046, EXTEND}, {0x11070, 0x11070, EXTEND},
    {0x11073, 0x11074, EXTEND}, {0x1107F, 0x11082, EXTEND}, {0x110B0, 0x110BA, EXTEND},
    {0x110BD, 0x110BD, PREPEND}, {0x110C2, 0x110C2, EXTEND}, {0x110CD, 0x110CD, PREPEND},
    {0x11100, 0x11102, EXTEND}, {0x11127, 0x11134, EXTEND}, {0x11145, 0x11146, EXTEND},
    {0x11173, 0x11173, EXTEND}, {0x11180, 0x11182, EXTEND}, {0x111B3, 0x111C0, EXTEND},
    {0x111C2, 0x111C3, PREPEND}, {0x111C9, 0x111CC, EXTEND}, {0x111CE, 0x111CF, EXTEND},
    {0x1122C, 0x11237, EXTEND}, {0x1123E, 0x1123E, EXTEND}, {0x11241, 0x11241, EXTEND},
    {0x112DF, 0x112EA, EXTEND}, {0x11300, 0x11303, EXTEND}, {0x1133B, 0x1133C, EXTEND},
    {0x1133E, 0x11344, EXTEND}, {0x11347, 0x11348, EXTEND}, {0x1134B, 0x1134D, EXTEND},
    {0x11357, 0x11357, EXTEND}, {0x11362, 0x11363, EXTEND}, {0x11366, 0x1136C, EXTEND},
    {0x11370, 0x11374, EXTEND}, {0x11435, 0x11446, EXTEND}, {0x1145E, 0x1145E, EXTEND},
    {0x114B0, 0x114C3, EXTEND}, {0x115AF, 0x115B5, EXTEND}, {0x115B8, 0x115C0, EXTEND},
    {0x115DC, 0x115DD, EXTEND}, {0x11630, 0x11640, EXTEND}, {0x116AB, 0x116B7, EXTEND},
    {0x1171D, 0x1171F, EXTEND}, {0x11722, 0x1172B, EXTEND}, {0x1182C, 0x1183A, EXTEND},
    {0x11930, 0x11935, EXTEND}, {0x11937, 0x11938, EXTEND}, {0x1193B, 0x1193E, EXTEND},
    {0x1193F, 0x1193F, PREPEND}, {0x11940, 0x11940, EXTEND}, {0x11941, 0x11941, PREPEND},
    {0x11942, 0x11943, EXTEND}, {0x119D1, 0x119D7, EXTEND}, {0x119DA, 0x119E0, EXTEND},
    {0x119E4, 0x119E4, EXTEND}, {0x11A01, 0x11A0A, EXTEND}, {0x11A33, 0x11A39, EXTEND},
    {0x11A3A, 0x11A3A, PREPEND}, {0x11A3B, 0x11A3E, EXTEND}, {0x11A47, 0x11A47, EXTEND},
    {0x11A51, 0x11A5B, EXTEND}, {0x11A84, 0x11A89, PREPEND}, {0x11A8A, 0x11A99, EXTEND},
    {0x11C2F, 0x11C36, EXTEND}, {0x11C38, 0x11C3F, EXTEND}, {0x11C92, 0x11CA7, EXTEND},
    {0x11CA9, 0x11CB6, EXTEND}, {0x11D31, 0x11D36, EXTEND}, {0x11D3A, 0x11D3A, EXTEND},
    {0x11D3C, 0x11D3D, EXTEND}, {0x11D3F, 0x11D45, EXTEND}, {0x11D46, 0x11D46, PREPEND},
    {0x11D47, 0x11D47, EXTEND}, {0x11D8A, 0x11D8E, EXTEND}, {0x11D90, 0x11D91, EXTEND},
    {0x11D93, 0x11D97, EXTEND}, {0x11EF3, 0x11EF6, EXTEND}, {0x11F00, 0x11F01, EXTEND},
    {0x11F02, 0x11F02, PREPEND}, {0x11F03, 0x11F03, EXTEND}, {0x11F34, 0x11F3A, EXTEND},
    {0x11F3E, 0x11F42, EXTEND}, {0x13430, 0x1343F, CONTROL}, {0x13440, 0x13440, EXTEND},
    {0x13447, 0x13455, EXTEND}, {0x16AF0, 0x16AF4, EXTEND}, {0x16B30, 0x16B36, EXTEND},
    {0x16F4F, 0x16F4F, EXTEND}, {0x16F51, 0x16F87, EXTEND}, {0x16F8F, 0x16F92, EXTEND},
    {0x16FE4, 0x16FE4, EXTEND}, {0x16FF0, 0x16FF1, EXTEND}, {0x1BC9D, 0x1BC9E, EXTEND},
    {0x1BCA0, 0x1BCA3, CONTROL}, {0x1CF00, 0x1CF2D, EXTEND}, {0x1CF30, 0x1CF46, EXTEND},
    {0x1D165, 0x1D169, EXTEND}, {0x1D16D, 0x1D172, EXTEND}, {0x1D173, 0x1D17A, CONTROL},
    {0x1D17B, 0x1D182, EXTEND}, {0x1D185, 0x1D18B, EXTEND}, {0x1D1AA, 0x1D1AD, EXTEND},
    {0x1D242, 0x1D244, EXTEND}, {0x1DA00, 0x1DA36, EXTEND}, {0x1DA3B, 0x1DA6C, EXTEND},
    {0x1DA75, 0x1DA75, EXTEND}, {0x1DA84, 0x1DA84, EXTEND}, {0x1DA9B, 0x1DA9F, EXTEND},
    {0x1DAA1, 0x1DAAF, EXTEND}, {0x1E000, 0x1E006, EXTEND}, {0x1E008, 0x1E018, EXTEND},
    {0x1E01B, 0x1E021, EXTEND}, {0x1E023, 0x1E024, EXTEND}, {0x1E026, 0x1E02A, EXTEND},
    {0x1E08F, 0x1E08F, EXTEND}, {0x1E130, 0x1E136, EXTEND}, {0x1E2AE, 0x1E2AE, EXTEND},
    {0x1E2EC, 0x1E2EF, EXTEND}, {0x1E4EC, 0x1E4EF, EXTEND}, {0x1E8D0, 0x1E8D6, EXTEND},
    {0x1E944, 0x1E94A, EXTEND}, {0x1F000, 0x1F0FF, PICTOGRAPHIC}, {0x1F10D, 0x1F10F, PICTOGRAPHIC},
    {0x1F12F, 0x1F12F, PICTOGRAPHIC}, {0x1F16C, 0x1F171, PICTOGRAPHIC}, {0x1F17E, 0x1F17F, PICTOGRAPHIC},
    {0x1F18E, 0x1F18E, PICTOGRAPHIC}, {0x1F191, 0x1F19A, PICTOGRAPHIC}, {0x1F1AD, 0x1F1E5, PICTOGRAPHIC},
    {0x1F1E6, 0x1F1FF, REGIONAL}, {0x1F201, 0x1F20F, PICTOGRAPHIC}, {0x1F21A, 0x1F21A, PICTOGRAPHIC},
    {0x1F22F, 0x1F22F, PICTOGRAPHIC}, {0x1F232, 0x1F23A, PICTOGRAPHIC}, {0x1F23C, 0x1F23F, PICTOGRAPHIC},
    {0x1F249, 0x1F3FA, PICTOGRAPHIC}, {0x1F3FB, 0x1F3FF, EXTEND}, {0x1F400, 0x1F53D, PICTOGRAPHIC},
    {0x1F546, 0x1F64F, PICTOGRAPHIC}, {0x1F680, 0x1F6FF, PICTOGRAPHIC}, {0x1F774, 0x1F77F, PICTOGRAPHIC},
    {0x1F7D5, 0x1F7FF, PICTOGRAPHIC}, {0x1F80C, 0x1F80F, PICTOGRAPHIC}, {0x1F848, 0x1F84F, PICTOGRAPHIC},
    {0x1F85A, 0x1F85F, PICTOGRAPHIC}, {0x1F888, 0x1F88F, PICTOGRAPHIC}, {0x1F8AE, 0x1F8FF, PICTOGRAPHIC},
    {0x1F90C, 0x1F93A, PICTOGRAPHIC}, {0x1F93C, 0x1F945, PICTOGRAPHIC}, {0x1F947, 0x1FAFF, PICTOGRAPHIC},
    {0x1FC00, 0x1FFFD, PICTOGRAPHIC}, {0xE0000, 0xE001F, CONTROL}, {0xE0020, 0xE007F, EXTEND},
    {0xE0080, 0xE00FF, CONTROL}, {0xE0100, 0xE01EF, EXTEND}, {0xE01F0, 0xE0FFF, CONTROL},
};
// clang-format on

Grapheme graphemeOf(char32_t cp) {
    constexpr char32_t kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3, kSyllablesPerLead = 28;
    // Syllables come in blocks of 28 that share a leading consonant and a vowel. The first of each
    // block has no trailing consonant, the other 27 have one: U+AC00 and U+AC1C are at offsets 0
    // and 28 and give LV, while U+AC01 is at offset 1 and gives LVT.
    if (cp >= kFirstSyllable && cp <= kLastSyllable) return (cp - kFirstSyllable) % kSyllablesPerLead ? LVT : LV;
    // The search finds the first range that starts after cp, so the one before it is the only
    // range that can hold cp. For U+0301 it lands on the range from 0x483, and the step back
    // reaches 0x300 to 0x36F, an EXTEND.
    const auto* range = std::upper_bound(std::begin(kGraphemeRanges), std::end(kGraphemeRanges), cp,
                                         [](char32_t c, const GraphemeRange& r) { return c < r.first; });
    // Stepping back from the first entry would leave the table. With a table that begins at 0 this
    // can't happen, but the check keeps the step valid if the first range ever starts higher.
    if (range == std::begin(kGraphemeRanges)) return NONE;
    --range;
    // The candidate may end before cp, which then lies in a gap between ranges: U+0400 also steps
    // back to the range ending at 0x36F and comes out as NONE.
    return cp <= range->last ? range->kind : NONE;
}

} // namespace

std::u32string Utf8::decode(const std::string& utf8) {
    std::u32string out;
    // A codepoint takes at least one byte, so the byte count is an upper bound and the pushes
    // never reallocate.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        // decodeAt moves on by at least one byte even on broken input, which is what ends this
        // loop.
        i = decodeAt(utf8, i, cp);
        out.push_back(cp);
    }
    return out;
}

void Utf8::append(std::string& out, char32_t cp) {
    // Surrogates and values past the last codepoint have no UTF-8 form, so U+FFFD is written for
    // them and the output gains only well-formed sequences.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // From here the lead byte carries the length in its high bits and the top bits of the
        // value, and each byte after it carries six more under the mark 10. U+00E9 splits into 3
        // and 0x29, which gives C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // Four bytes hold 3 + 6 + 6 + 6 bits, enough for the last codepoint. U+1F600 becomes F0 9F
        // 98 80.
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::encode(const std::u32string& codepoints) {
    std::string out;
    // This is exact for ASCII only and a lower bound otherwise; the string grows as longer
    // sequences are appended.
    out.reserve(codepoints.size());
    for (char32_t cp : codepoints)
        append(out, cp);
    return out;
}

// The extended grapheme clusters of Unicode's text segmentation: a cluster goes on unless the rules below end it.
std::size_t Utf8::clusterPrefixLength(const std::string& utf8, std::size_t clusters, std::size_t maxCodepoints) {
    if (clusters == 0 || maxCodepoints == 0) return 0;
    std::size_t taken = 0;      // clusters begun
    std::size_t codepoints = 0; // codepoints read
    // The byte offset where the cluster now being read began, and so the end of the last whole
    // one. It stays 0 throughout the first cluster, which the codepoint limit below relies on.
    std::size_t lastBoundary = 0;
    char32_t previous = 0;
    Grapheme before = NONE;
    std::size_t regionalRun = 0;  // regional indicators in a row just before
    bool pictographicRun = false; // a pictograph and extends so far, which a ZWJ may join to the next pictograph
    bool joinsPictograph = false; // the ZWJ just before follows such a run
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t next = decodeAt(utf8, i, cp);
        const Grapheme kind = graphemeOf(cp);
        // The first rule that matches decides, so the order counts. A codepoint that matches no
        // rule starts a new cluster, as two plain letters in a row do.
        bool boundary = true;
        if (i == 0) {
            boundary = true;
        } else if (previous == '\r' && cp == '\n') {
            // This has to come before the control rule, since both characters are controls and
            // would otherwise be split.
            boundary = false;
        } else if (before == CONTROL || kind == CONTROL) {
            // Controls stand alone on both sides. Coming before the EXTEND rule, this makes an
            // accent right after a newline open its own cluster instead of joining the newline.
            boundary = true;
        } else if (before == L && (kind == L || kind == V || kind == LV || kind == LVT)) {
            // The three Hangul rules follow the order lead, vowel, trail, and a ready-made
            // syllable may stand for its parts. U+1100 U+1161 U+11A8 is one cluster, while a lead
            // after a vowel starts the next.
            boundary = false;
        } else if ((before == LV || before == V) && (kind == V || kind == T)) {
            boundary = false;
        } else if ((before == LVT || before == T) && kind == T) {
            boundary = false;
        } else if (kind == EXTEND || kind == ZWJ || before == PREPEND) {
            // Marks and joiners stick to whatever precedes them, and a PREPEND holds on to
            // whatever follows it; controls have already been dealt with above.
            boundary = false;
        } else if (before == ZWJ && kind == PICTOGRAPHIC && joinsPictograph) {
            // A ZWJ by itself doesn't attach what follows it. Only a pictograph on both sides
            // makes a joined emoji, so a letter, a ZWJ and an emoji remain two clusters.
            boundary = false;
        } else if (before == REGIONAL && kind == REGIONAL && regionalRun % 2 == 1) {
            // Regional indicators pair up from the start of their run. With four in a row the
            // counts before each are 0, 1, 2 and 3, so the second and fourth join the one before
            // them and two flags result.
            boundary = false;
        }
        if (boundary) {
            // This boundary would open one cluster too many, so the wanted ones end right here.
            // For "abc" and two clusters, c is reached with taken at 2 and the answer is 2 bytes.
            if (taken == clusters) return i;
            lastBoundary = i;
            ++taken;
        }
        // The count includes the codepoint just read, so the limit was reached before i. Normally
        // the cut goes back to the start of the unfinished cluster: "ab" plus an accent on the b,
        // with a limit of 2, gives 1. If the first cluster alone is too long, it is cut at i: an e
        // with three two-byte accents and the same limit gives 3.
        if (++codepoints > maxCodepoints) return lastBoundary > 0 ? lastBoundary : i;
        // This must be set before the next line, which ends the run when the current codepoint is
        // the ZWJ itself.
        joinsPictograph = kind == ZWJ && pictographicRun;
        // A skin tone or variation selector is an EXTEND and keeps the run alive, so a pictograph,
        // its skin tone, a ZWJ and another pictograph still join.
        pictographicRun = kind == PICTOGRAPHIC || (pictographicRun && kind == EXTEND);
        regionalRun = kind == REGIONAL ? regionalRun + 1 : 0;
        previous = cp;
        before = kind;
        i = next;
    }
    // The text ended before another cluster could begin and within the codepoint limit, so all of
    // it is taken.
    return utf8.size();
}

} // namespace engine
