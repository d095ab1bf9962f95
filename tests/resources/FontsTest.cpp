/*
 * Reads TrueType files byte by byte to learn which characters they can draw. loadFont fetches a
 * file and TrueTypeFont::parse checks its table directory; mappedCodePoints then walks the
 * character map at the offsets found there. One test asks this of each named font for a few basic
 * characters, the other holds the label font against the language tables.
 */
#include "tests/resources/ResourceTree.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using resources::builtPath;

// TrueType numbers are big-endian: bytes 01 02 give 258. At most four bytes fit the result, and
// `at` throws when a read leaves the file.
uint32_t be(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

// The parts of a TrueType file the label renderer depends on: glyph outlines and a Unicode character map.
struct TrueTypeFont {
    std::map<std::string, std::pair<uint32_t, uint32_t>> tables; // tag -> (offset, length)
    std::string bytes;

    static std::optional<TrueTypeFont> parse(std::string bytes) {
        // This version number marks TrueType outlines; an OpenType font with CFF outlines starts
        // with "OTTO" and is refused.
        if (bytes.size() < 12 || be(bytes, 0, 4) != 0x00010000) return std::nullopt;
        TrueTypeFont font;
        uint32_t count = be(bytes, 4, 2);
        if (bytes.size() < 12 + 16 * count) return std::nullopt;
        for (uint32_t i = 0; i < count; ++i) {
            size_t rec = 12 + 16 * i;
            uint32_t offset = be(bytes, rec + 8, 4), length = be(bytes, rec + 12, 4);
            // The sum needs 64 bits: in 32 bits, offset 0xFFFFFFF0 plus length 0x20 would wrap to
            // 0x10 and pass.
            if (uint64_t(offset) + length > bytes.size()) return std::nullopt;
            font.tables[bytes.substr(rec, 4)] = {offset, length};
        }
        // The move waits until the loop is done, because the loop still reads the parameter.
        font.bytes = std::move(bytes);
        return font;
    }

    // Code points mapped to a glyph other than the missing glyph, from the Unicode subtables (formats 4 and 12).
    std::set<char32_t> mappedCodePoints() const {
        std::set<char32_t> mapped;
        auto cmap = tables.find("cmap");
        if (cmap == tables.end()) return mapped;
        uint32_t base = cmap->second.first;
        uint32_t subtables = be(bytes, base + 2, 2);
        for (uint32_t i = 0; i < subtables; ++i) {
            uint32_t platform = be(bytes, base + 4 + 8 * i, 2), encoding = be(bytes, base + 6 + 8 * i, 2);
            // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 covers the basic
            // plane and 10 the full range.
            if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
            uint32_t sub = base + be(bytes, base + 8 + 8 * i, 4);
            uint32_t format = be(bytes, sub, 2);
            if (format == 4) {
                uint32_t segments = be(bytes, sub + 6, 2) / 2;
                // Four parallel arrays of two-byte items, with two bytes of padding after the
                // first. Three segments put them at 14, 22, 28 and 34 bytes from the subtable.
                uint32_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                         ranges = deltas + 2 * segments;
                for (uint32_t s = 0; s < segments; ++s) {
                    uint32_t end = be(bytes, ends + 2 * s, 2), start = be(bytes, starts + 2 * s, 2);
                    uint32_t delta = be(bytes, deltas + 2 * s, 2), range = be(bytes, ranges + 2 * s, 2);
                    for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
                        // With range 0 the glyph is code plus delta modulo 65536: 0x41 with delta
                        // 0xFFC4 gives 5. Otherwise range is a byte distance counted from the
                        // position of the range item itself, which is why that position is part of
                        // the sum.
                        uint32_t glyph =
                            range == 0 ? (c + delta) & 0xFFFF : be(bytes, ranges + 2 * s + range + 2 * (c - start), 2);
                        // Delta is added only to a found glyph; adding it to 0 would make a
                        // missing glyph look present.
                        if (range != 0 && glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                        if (glyph != 0) mapped.insert(c);
                    }
                }
            } else if (format == 12) {
                uint32_t groups = be(bytes, sub + 12, 4);
                for (uint32_t g = 0; g < groups; ++g) {
                    uint32_t at = sub + 16 + 12 * g;
                    uint32_t start = be(bytes, at, 4), end = be(bytes, at + 4, 4), glyph = be(bytes, at + 8, 4);
                    // The cap of 65536 code points per group keeps a corrupt range from running
                    // on, even one that ends at 0xFFFFFFFF, where `c <= end` alone would never
                    // turn false.
                    for (uint32_t c = start; c <= end && c - start < 0x10000; ++c)
                        if (glyph + (c - start) != 0) mapped.insert(c);
                }
            }
        }
        return mapped;
    }
};

std::optional<TrueTypeFont> loadFont(const std::string& relative) {
    auto bytes = resources::readFile(builtPath(relative));
    if (!bytes) return std::nullopt;
    return TrueTypeFont::parse(std::move(*bytes));
}

const std::vector<std::string> kFontFiles = {"fonts/Effra_Lt.ttf", "Roboto-BlackItalic.ttf", "fonts/Roboto-Regular.ttf",
                                             "fonts/Marker Felt.ttf", "fonts/arial.ttf"};

TEST(Fonts, EveryNamedFontIsATrueTypeFileWithOutlinesAndACharacterMap) {
    for (const auto& file : kFontFiles) {
        SCOPED_TRACE(file);
        auto font = loadFont(file);
        ASSERT_TRUE(font) << "missing or not TrueType";
        for (const char* table : {"glyf", "loca", "cmap", "head", "hmtx", "name"})
            EXPECT_TRUE(font->tables.count(table)) << "no " << table << " table";
        auto mapped = font->mappedCodePoints();
        for (char32_t c : std::u32string(U"AZaz09 .,!?")) {
            EXPECT_TRUE(mapped.count(c)) << "no glyph for U+" << std::hex << uint32_t(c);
        }
    }
}

// The label font of the Latin-script languages must draw every character of their tables, or a child sees empty
// boxes in a caption. Language names are drawn in another font and are left out.
TEST(Fonts, LabelFontDrawsEveryCharacterOfTheLatinScriptTables) {
    auto font = loadFont("fonts/Effra_Lt.ttf");
    ASSERT_TRUE(font);
    auto mapped = font->mappedCodePoints();
    // Asked for separately, since the loop below tests only characters that occur in the tables.
    EXPECT_TRUE(mapped.count(U'\u00B0')) << "the degree sign of the turn blocks";
    for (const auto& code : resources::kLanguageCodes) {
        if (code == "zh-Hans" || code == "ja") continue;
        auto table = resources::readTextTable(resources::sourcePath("langs/strings_" + code + ".plist"));
        ASSERT_TRUE(table) << code;
        // Gathered per language, so that one failure lists all its missing characters.
        std::set<char32_t> missing;
        for (const auto& [key, text] : table->texts) {
            if (key.rfind("language_", 0) == 0) continue;
            auto points = resources::decodeUtf8(text);
            ASSERT_TRUE(points) << code << " " << key;
            for (char32_t c : *points)
                if (!mapped.count(c)) missing.insert(c);
        }
        std::string list;
        for (char32_t c : missing)
            list += " U+" + std::to_string(uint32_t(c));
        EXPECT_TRUE(missing.empty()) << code << ":" << list;
    }
}

} // namespace
