#include "engine/backend/TextRasterizer.h"

#include "engine/backend/Font.h"
#include "engine/backend/FontCache.h"
#include "engine/backend/SystemFontResolver.h"
#include "engine/backend/UnicodeScript.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr char32_t kEllipsis = 0x2026;

// Positions are codepoint indices into the ShapedText, not bytes of the UTF-8 input. paragraphEnd
// lets endWithEllipsis reach text that wrapping had moved to later lines.
struct Line {
    std::size_t begin;
    std::size_t end; // past the last character shown: trailing spaces are not
    int width;       // exact, with the ellipsis when it has one
    std::size_t paragraphEnd;
    bool breaksWord = false; // the break after this line falls inside a word
    bool ellipsis = false;
};

// The text with the face chosen for each of its codepoints, and the running sum of their advances, so the width
// of any stretch is known without shaping it again. The ellipsis that ends a cut line sits after the text.
class ShapedText {
public:
    // Dropping '\r' makes "\r\n" a single line break. The size is taken before the ellipsis is
    // appended, so loops up to size() do not see it, yet it gets a font like the other characters.
    // The primary font must not be null.
    ShapedText(const std::string& utf8, Font* primary, bool bold) : _primary(primary) {
        for (char32_t c : Utf8::decode(utf8)) {
            if (c != '\r') _codepoints.push_back(c);
        }
        _size = _codepoints.size();
        _codepoints.push_back(kEllipsis);
        _fonts.reserve(_codepoints.size());
        for (char32_t c : _codepoints)
            _fonts.push_back(_fontFor(c, bold));
        _ascent = primary->getAscent();
        _descent = primary->getDescent();
        // A taller fallback face raises the height of every line, which keeps line spacing even.
        // The loop stops before the ellipsis, so its face has no influence on the height.
        for (std::size_t i = 0; i < _size; ++i) {
            _ascent = std::max(_ascent, _fonts[i]->getAscent());
            _descent = std::max(_descent, _fonts[i]->getDescent());
        }
        // Entry i holds the width of the first i codepoints. Advances of 7, 5 and 6 give 0, 7, 12
        // and 18, so the stretch from 1 to 3 is 18 - 7 = 11 wide. Control characters add nothing.
        _advanceSums.resize(_size + 1, 0);
        for (std::size_t i = 0; i < _size; ++i) {
            char32_t c = _codepoints[i];
            _advanceSums[i + 1] = _advanceSums[i] + (c < 0x20 ? 0 : _fonts[i]->getAdvance(c));
        }
    }

    std::size_t size() const { return _size; }
    char32_t at(std::size_t i) const { return _codepoints[i]; }
    int getAscent() const { return _ascent; }
    int getLineHeight() const { return _ascent + _descent; }
    int getLineSkip() const { return std::max(_primary->getLineSkip(), getLineHeight()); }

    // The sum of the glyphs' own advances: kerning and shaping may change it by a pixel or two.
    int approximateWidth(std::size_t begin, std::size_t end) const { return _advanceSums[end] - _advanceSums[begin]; }

    // The width as the fonts shape it, run by run. It costs shaping on each call, so the layout
    // code narrows the range with approximateWidth first.
    int measure(std::size_t begin, std::size_t end) const {
        int width = 0;
        forEachRun(begin, end, [&](Font* font, const std::string& run) { width += font->measure(run); });
        return width;
    }
    int measureEllipsis() const { return measure(_size, _size + 1); }

    // x is a by-value parameter that the lambda moves along, so each run starts where the previous
    // one ended.
    void draw(Image& target, std::size_t begin, std::size_t end, int x, int baseline) const {
        forEachRun(begin, end, [&](Font* font, const std::string& run) {
            font->drawInto(target, run, x, baseline);
            x += font->measure(run);
        });
    }
    void drawEllipsis(Image& target, int x, int baseline) const { draw(target, _size, _size + 1, x, baseline); }
    std::string textOf(const Line& line) const {
        std::string out;
        for (std::size_t i = line.begin; i < line.end; ++i)
            Utf8::append(out, _codepoints[i]);
        if (line.ellipsis) Utf8::append(out, kEllipsis);
        return out;
    }

    // Splits the stretch into the longest runs that share a font and passes each one to f. An
    // empty stretch makes no call. The string is reused for the next run, so f must not keep a
    // reference to it.
    template <typename F> void forEachRun(std::size_t begin, std::size_t end, F&& f) const {
        std::string run;
        while (begin < end) {
            Font* font = _fonts[begin];
            run.clear();
            std::size_t i = begin;
            for (; i < end && _fonts[i] == font; ++i)
                Utf8::append(run, _codepoints[i]);
            f(font, run);
            begin = i;
        }
    }

private:
    // Spaces and control characters stay with the primary font and never cause a system lookup. If
    // no fallback font can be had, the primary one is used although it lacks the glyph, so the
    // result is never null.
    Font* _fontFor(char32_t c, bool bold) const {
        if (c < 0x20 || UnicodeScript::isSpace(c) || _primary->hasGlyph(c)) return _primary;
        FontFace face = SystemFontResolver::getInstance()->resolveForCodepoint(c, bold);
        Font* fallback = FontCache::getInstance()->getFont(face, _primary->getPixelSize());
        return fallback ? fallback : _primary;
    }

    Font* _primary;
    std::u32string _codepoints;
    std::size_t _size = 0;
    std::vector<Font*> _fonts;
    std::vector<int> _advanceSums;
    int _ascent = 0;
    int _descent = 0;
};

enum class BreakKind { kNone, kBetweenWords, kInsideWord };

bool isPunctuation(char32_t c) {
    if (c < 0x80) return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || c >= 0x7B;
    return (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
           (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

// Digits count as letters. The lower bound keeps out control characters, which isPunctuation does
// not list.
bool isLetter(char32_t c) {
    return !UnicodeScript::isSpace(c) && !isPunctuation(c) && c >= 0x30;
}

// Kana spell words without spaces: a hiragana run carries on the word before it (okurigana, particles), a
// katakana run is one word. A break between them splits a word.
bool joinsKanaWord(char32_t prev, char32_t next) {
    // Hiragana after a Han character stays joined to it, while hiragana followed by katakana is a
    // clean break between words.
    if (UnicodeScript::isHiragana(next)) return isLetter(prev) && !UnicodeScript::isHangul(prev);
    if (UnicodeScript::isKatakana(next)) return UnicodeScript::isKatakana(prev);
    return false;
}

// Tells whether a line may end just before index i, which must be at least 1. A space is never a
// break point itself, so the break comes after the last space of a group. The line-start and
// line-end prohibitions are tested before the other rules and override them.
BreakKind breakBefore(const ShapedText& text, std::size_t i) {
    char32_t prev = text.at(i - 1), next = text.at(i);
    if (UnicodeScript::isSpace(next)) return BreakKind::kNone;
    if (UnicodeScript::isLineStartProhibited(next) || UnicodeScript::isLineEndProhibited(prev)) return BreakKind::kNone;
    if (UnicodeScript::isSpace(prev)) return BreakKind::kBetweenWords;
    // A compound written with a hyphen may break after it.
    if (prev == '-' && i >= 2 && isLetter(text.at(i - 2)) && isLetter(next)) return BreakKind::kBetweenWords;
    if (!UnicodeScript::breaksAnywhere(prev) && !UnicodeScript::breaksAnywhere(next)) return BreakKind::kNone;
    return joinsKanaWord(prev, next) ? BreakKind::kInsideWord : BreakKind::kBetweenWords;
}

std::size_t trimTrailingSpaces(const ShapedText& text, std::size_t begin, std::size_t end) {
    while (end > begin && UnicodeScript::isSpace(text.at(end - 1)))
        --end;
    return end;
}

// A place where the line could end. The index may lie past trailing spaces, which are trimmed
// before measuring.
struct Candidate {
    std::size_t end;
    bool insideWord;
};

// Greedy filling: as many words as fit, a word broken only when it is wider than the box on its own. Each line
// looks no further than one glyph past the box, so the whole text costs time in proportion to its length.
void wrapParagraph(const ShapedText& text, std::size_t begin, std::size_t end, int maxWidth, bool keepWordsWhole,
                   std::vector<Line>& out) {
    std::vector<Candidate> candidates;
    std::size_t lineStart = begin;
    while (lineStart < end) {
        candidates.clear();
        std::size_t inkEnd = lineStart;
        std::size_t lastFit = lineStart;
        std::size_t lastCleanFit = lineStart;
        for (std::size_t j = lineStart + 1; j <= end; ++j) {
            // Only a visible character can overflow the box, so spaces at the end of a line may
            // hang past it without forcing a break.
            if (!UnicodeScript::isSpace(text.at(j - 1))) inkEnd = j;
            if (inkEnd == j && text.approximateWidth(lineStart, j) > maxWidth) break;
            lastFit = j;
            if (j == end) {
                candidates.push_back({end, false});
                break;
            }
            BreakKind kind = breakBefore(text, j);
            if (kind == BreakKind::kBetweenWords || (kind == BreakKind::kInsideWord && !keepWordsWhole))
                candidates.push_back({j, kind == BreakKind::kInsideWord});
            // Remembers the last cut that respects the line-start and line-end rules, for the case
            // where no candidate fits.
            if (!UnicodeScript::isLineStartProhibited(text.at(j)) &&
                !UnicodeScript::isLineEndProhibited(text.at(j - 1)))
                lastCleanFit = j;
        }

        Line line{lineStart, lineStart, 0, end};
        bool placed = false;
        // Tries the longest candidate first with its exact width, since the summed advances can be
        // slightly off. In a box of 100, candidates measuring 103 and 80 give the line of 80.
        for (auto it = candidates.rbegin(); it != candidates.rend() && !placed; ++it) {
            std::size_t visibleEnd = trimTrailingSpaces(text, lineStart, it->end);
            int width = text.measure(lineStart, visibleEnd);
            if (width > maxWidth) continue;
            line.end = visibleEnd;
            line.width = width;
            line.breaksWord = it->insideWord;
            placed = true;
        }
        if (!placed) {
            // Not even one word fits: break it by characters, always taking at least one.
            std::size_t cut = std::max(lastCleanFit > lineStart ? lastCleanFit : lastFit, lineStart + 1);
            // In a box of 10, a first glyph 14 wide still forms a line of its own. That guarantees
            // progress for the outer loop, and _layOut reports the overflow as cut.
            while (cut > lineStart + 1 && text.measure(lineStart, cut) > maxWidth)
                --cut;
            line.end = cut;
            line.width = text.measure(lineStart, cut);
            line.breaksWord = cut < end;
        }
        out.push_back(line);
        // Spaces at the break belong to neither line, so the next one starts with a visible
        // character.
        lineStart = line.end;
        while (lineStart < end && UnicodeScript::isSpace(text.at(lineStart)))
            ++lineStart;
    }
    // A forced cut followed only by spaces was marked as breaking a word, but no text of the
    // paragraph comes after it.
    if (!out.empty()) out.back().breaksWord = false;
}

// The index runs one past the text to close the last paragraph. An empty paragraph still yields a
// line, so "a\n\nb" gives three, and the result is never empty, which _layOut relies on.
std::vector<Line> layOut(const ShapedText& text, int maxWidth, bool keepWordsWhole) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != '\n') continue;
        std::size_t before = lines.size();
        if (maxWidth > 0 && i > start) wrapParagraph(text, start, i, maxWidth, keepWordsWhole, lines);
        if (lines.size() == before) lines.push_back({start, i, text.measure(start, i), i});
        start = i + 1;
    }
    return lines;
}

// The last line shown takes as much of the rest of its paragraph as fits before the ellipsis.
void endWithEllipsis(const ShapedText& text, Line& line, int maxWidth) {
    int ellipsisWidth = text.measureEllipsis();
    std::size_t end = line.end;
    if (maxWidth > 0) {
        // A box of 100 with an ellipsis of 12 leaves 88 for text. The line is refilled from its
        // start up to that room, even into the middle of a word. If the ellipsis alone is wider
        // than the box, no text remains and the ellipsis stands by itself.
        int room = maxWidth - ellipsisWidth;
        end = line.begin;
        std::size_t inkEnd = line.begin;
        for (std::size_t j = line.begin + 1; j <= line.paragraphEnd; ++j) {
            if (!UnicodeScript::isSpace(text.at(j - 1))) inkEnd = j;
            if (inkEnd == j && text.approximateWidth(line.begin, j) > room) break;
            end = j;
        }
        // The loop above went by approximate widths; this one gives characters back until the
        // exact width fits.
        while (end > line.begin && text.measure(line.begin, trimTrailingSpaces(text, line.begin, end)) > room)
            --end;
    }
    line.end = trimTrailingSpaces(text, line.begin, end);
    line.width = text.measure(line.begin, line.end) + ellipsisWidth;
    line.ellipsis = true;
}

} // namespace

TextRasterizer::Result TextRasterizer::render(const Request& request) {
    return _layOut(request, Output::kImage);
}

TextRasterizer::Result TextRasterizer::measure(const Request& request) {
    return _layOut(request, Output::kFigures);
}

TextRasterizer::Result TextRasterizer::measureLines(const Request& request) {
    return _layOut(request, Output::kFiguresAndLines);
}

TextRasterizer::Result TextRasterizer::_layOut(const Request& request, Output output) {
    Result result;
    // Without a font or text there is nothing to lay out: the result has the size of the box, no
    // lines and an empty image.
    if (!request.font || request.text.empty()) {
        result.width = std::max(0, request.boxWidth);
        result.height = std::max(0, request.boxHeight);
        return result;
    }
    ShapedText text(request.text, request.font, request.bold);
    const int boxWidth = std::max(0, request.boxWidth);
    std::vector<Line> lines = layOut(text, boxWidth, request.keepWordsWhole);
    const int lineHeight = text.getLineHeight();
    // The skip is a divisor below, so it must not be zero.
    const int lineSkip = std::max(1, text.getLineSkip());

    std::size_t shown = lines.size();
    if (request.maxLines > 0) shown = std::min(shown, static_cast<std::size_t>(request.maxLines));
    if (request.ellipsis && request.boxHeight > 0) {
        // The first line needs its full height and each further one a skip. With a box of 50, a
        // line height of 20 and a skip of 24, that is 1 + 30 / 24 = 2 lines. A box lower than one
        // line still shows one.
        std::size_t fitting = request.boxHeight > lineHeight
                                  ? 1 + static_cast<std::size_t>((request.boxHeight - lineHeight) / lineSkip)
                                  : 1;
        shown = std::min(shown, fitting);
    }
    // This has to be settled before the resize, which discards the lines that do not show.
    result.cut = shown < lines.size();
    if (result.cut && request.ellipsis) endWithEllipsis(text, lines[shown - 1], boxWidth);
    lines.resize(shown);
    // Only breaks between two shown lines count, so the last one is left out.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        result.brokenWord = result.brokenWord || lines[i].breaksWord;

    int textWidth = 0;
    for (const Line& line : lines)
        textWidth = std::max(textWidth, line.width);
    int textHeight = lineHeight + static_cast<int>(lines.size() - 1) * lineSkip;
    if (request.boxHeight > 0 && textHeight > request.boxHeight) result.cut = true;
    if (boxWidth > 0 && textWidth > boxWidth) result.cut = true;

    result.lineCount = static_cast<int>(lines.size());
    if (output == Output::kFiguresAndLines) {
        result.lines.reserve(lines.size());
        for (const Line& line : lines)
            result.lines.push_back(text.textOf(line));
    }
    result.width = boxWidth > 0 ? boxWidth : textWidth;
    result.height = request.boxHeight > 0 ? request.boxHeight : textHeight;
    // Size and flags are complete at this point, so measuring leaves with the same figures that
    // rendering reports.
    if (output != Output::kImage || result.width <= 0 || result.height <= 0) return result;

    result.image = Image(result.width, result.height, Color4B(255, 255, 255, 0));
    if (result.image.isEmpty()) return result;
    int top = 0;
    // Text taller than the box gets a negative top when centred or set at the bottom: 60 pixels of
    // text centred in 40 start at -10.
    if (request.vAlignment == TextVAlignment::CENTER) top = (result.height - textHeight) / 2;
    if (request.vAlignment == TextVAlignment::BOTTOM) top = result.height - textHeight;
    TextHAlignment hAlignment = boxWidth > 0 ? request.hAlignment : TextHAlignment::CENTER;
    const int ellipsisWidth = text.measureEllipsis();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int baseline = top + text.getAscent() + static_cast<int>(i) * lineSkip;
        // Lines the box clips away cost nothing to draw.
        if (baseline + lineHeight < 0 || baseline - lineHeight > result.height) continue;
        int x = 0;
        if (hAlignment == TextHAlignment::CENTER) x = (result.width - line.width) / 2;
        if (hAlignment == TextHAlignment::RIGHT) x = result.width - line.width;
        text.draw(result.image, line.begin, line.end, x, baseline);
        // The line's width includes the ellipsis, so taking that part off again gives the point
        // where the text ends.
        if (line.ellipsis) text.drawEllipsis(result.image, x + line.width - ellipsisWidth, baseline);
    }
    return result;
}

} // namespace engine
