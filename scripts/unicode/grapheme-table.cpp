// Prints the grapheme-break table of engine/base/Utf8.cpp from the Unicode data of the ICU library installed here:
//   g++ scripts/unicode/grapheme-table.cpp $(pkg-config --cflags --libs icu-uc) -o /tmp/grapheme-table
//   /tmp/grapheme-table
// A spacing mark is written as an extend: a cluster never breaks before either.
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <vector>

namespace {

enum Kind { NONE, CONTROL, EXTEND, ZWJ, REGIONAL, PREPEND, L, V, T, PICTOGRAPHIC };
const char* const kNames[] = {"", "CONTROL", "EXTEND", "ZWJ", "REGIONAL", "PREPEND", "L", "V", "T", "PICTOGRAPHIC"};

Kind kindOf(UChar32 c) {
    switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_CONTROL:
    case U_GCB_CR:
    case U_GCB_LF:
        return CONTROL;
    case U_GCB_EXTEND:
    case U_GCB_SPACING_MARK:
        return EXTEND;
    case U_GCB_ZWJ:
        return ZWJ;
    case U_GCB_REGIONAL_INDICATOR:
        return REGIONAL;
    case U_GCB_PREPEND:
        return PREPEND;
    case U_GCB_L:
        return L;
    case U_GCB_V:
        return V;
    case U_GCB_T:
        return T;
    default: // LV and LVT syllables are computed
        return u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) ? PICTOGRAPHIC : NONE;
    }
}

} // namespace

int main() {
    struct Range {
        UChar32 first, last;
        Kind kind;
    };
    std::vector<Range> ranges;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const Kind kind = kindOf(c);
        if (kind == NONE) continue;
        if (!ranges.empty() && ranges.back().kind == kind && ranges.back().last + 1 == c) {
            ranges.back().last = c;
        } else {
            ranges.push_back({c, c, kind});
        }
    }
    std::printf("// Unicode %s, %zu ranges.\n", U_UNICODE_VERSION, ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i)
        std::printf("%s{0x%X, 0x%X, %s},", i % 3 ? " " : (i ? "\n    " : "    "), ranges[i].first, ranges[i].last,
                    kNames[ranges[i].kind]);
    std::printf("\n");
}
