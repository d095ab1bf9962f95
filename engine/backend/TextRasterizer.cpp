#include "engine/backend/TextRasterizer.h"

#include "engine/backend/Font.h"
#include "engine/backend/FontCache.h"
#include "engine/backend/SystemFontResolver.h"
#include "engine/backend/UnicodeScript.h"
#include "engine/backend/Utf8.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Line {
    std::size_t begin;
    std::size_t end;
    int width;
};

// The text with the face chosen for each of its codepoints.
class ShapedText {
public:
    ShapedText(const std::string& utf8, Font* primary, bool bold) : _primary(primary) {
        for (char32_t c : Utf8::decode(utf8)) {
            if (c != '\r') _codepoints.push_back(c);
        }
        _fonts.reserve(_codepoints.size());
        for (char32_t c : _codepoints)
            _fonts.push_back(_fontFor(c, bold));
        _ascent = primary->getAscent();
        _descent = primary->getDescent();
        for (Font* font : _fonts) {
            _ascent = std::max(_ascent, font->getAscent());
            _descent = std::max(_descent, font->getDescent());
        }
    }

    std::size_t size() const { return _codepoints.size(); }
    char32_t at(std::size_t i) const { return _codepoints[i]; }
    int getAscent() const { return _ascent; }
    int getLineHeight() const { return _ascent + _descent; }
    int getLineSkip() const { return std::max(_primary->getLineSkip(), getLineHeight()); }

    int measure(std::size_t begin, std::size_t end) const {
        int width = 0;
        forEachRun(begin, end, [&](Font* font, const std::string& run) { width += font->measure(run); });
        return width;
    }

    void draw(Image& target, std::size_t begin, std::size_t end, int x, int baseline) const {
        forEachRun(begin, end, [&](Font* font, const std::string& run) {
            font->drawInto(target, run, x, baseline);
            x += font->measure(run);
        });
    }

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
    Font* _fontFor(char32_t c, bool bold) const {
        if (c < 0x20 || UnicodeScript::isSpace(c) || _primary->hasGlyph(c)) return _primary;
        FontFace face = SystemFontResolver::getInstance()->resolveForCodepoint(c, bold);
        Font* fallback = FontCache::getInstance()->getFont(face, _primary->getPixelSize());
        return fallback ? fallback : _primary;
    }

    Font* _primary;
    std::u32string _codepoints;
    std::vector<Font*> _fonts;
    int _ascent = 0;
    int _descent = 0;
};

bool isBreakBefore(const ShapedText& text, std::size_t i) {
    char32_t prev = text.at(i - 1), next = text.at(i);
    if (UnicodeScript::isSpace(next)) return false;
    return UnicodeScript::isSpace(prev) || UnicodeScript::breaksAnywhere(prev) || UnicodeScript::breaksAnywhere(next);
}

std::size_t trimTrailingSpaces(const ShapedText& text, std::size_t begin, std::size_t end) {
    while (end > begin && UnicodeScript::isSpace(text.at(end - 1)))
        --end;
    return end;
}

// Greedy filling: as many words as fit, a word broken only when it is wider than the box on its own.
void wrapParagraph(const ShapedText& text, std::size_t begin, std::size_t end, int maxWidth, std::vector<Line>& out) {
    std::size_t lineStart = begin;
    while (true) {
        std::size_t fitted = lineStart;
        std::size_t candidate = lineStart + 1;
        bool finished = false;
        while (true) {
            while (candidate < end && !isBreakBefore(text, candidate))
                ++candidate;
            std::size_t visibleEnd = trimTrailingSpaces(text, lineStart, std::min(candidate, end));
            if (text.measure(lineStart, visibleEnd) > maxWidth) break;
            fitted = std::min(candidate, end);
            if (candidate >= end) {
                finished = true;
                break;
            }
            ++candidate;
        }
        if (fitted == lineStart) {
            // Not even one word fits: break it by characters, always taking at least one.
            fitted = lineStart + 1;
            while (fitted < end && text.measure(lineStart, fitted + 1) <= maxWidth)
                ++fitted;
        }
        std::size_t visibleEnd = trimTrailingSpaces(text, lineStart, fitted);
        out.push_back({lineStart, visibleEnd, text.measure(lineStart, visibleEnd)});
        if (finished || fitted >= end) return;
        lineStart = fitted;
        while (lineStart < end && UnicodeScript::isSpace(text.at(lineStart)))
            ++lineStart;
        if (lineStart >= end) return;
    }
}

std::vector<Line> layOut(const ShapedText& text, int maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != '\n') continue;
        if (maxWidth > 0 && i > start) {
            wrapParagraph(text, start, i, maxWidth, lines);
        } else {
            lines.push_back({start, i, text.measure(start, i)});
        }
        start = i + 1;
    }
    return lines;
}

} // namespace

TextRasterizer::Result TextRasterizer::render(const Request& request) {
    Result result;
    if (!request.font || request.text.empty()) {
        result.width = std::max(0, request.boxWidth);
        result.height = std::max(0, request.boxHeight);
        return result;
    }
    ShapedText text(request.text, request.font, request.bold);
    std::vector<Line> lines = layOut(text, std::max(0, request.boxWidth));
    int textWidth = 0;
    for (const Line& line : lines)
        textWidth = std::max(textWidth, line.width);
    int lineSkip = text.getLineSkip();
    int textHeight = text.getLineHeight() + static_cast<int>(lines.size() - 1) * lineSkip;

    result.lineCount = static_cast<int>(lines.size());
    result.width = request.boxWidth > 0 ? request.boxWidth : textWidth;
    result.height = request.boxHeight > 0 ? request.boxHeight : textHeight;
    if (result.width <= 0 || result.height <= 0) return result;

    result.image = Image(result.width, result.height, Color4B(255, 255, 255, 0));
    if (result.image.isEmpty()) return result;
    int top = 0;
    if (request.vAlignment == TextVAlignment::CENTER) top = (result.height - textHeight) / 2;
    if (request.vAlignment == TextVAlignment::BOTTOM) top = result.height - textHeight;
    TextHAlignment hAlignment = request.boxWidth > 0 ? request.hAlignment : TextHAlignment::CENTER;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int x = 0;
        if (hAlignment == TextHAlignment::CENTER) x = (result.width - line.width) / 2;
        if (hAlignment == TextHAlignment::RIGHT) x = result.width - line.width;
        text.draw(result.image, line.begin, line.end, x, top + text.getAscent() + static_cast<int>(i) * lineSkip);
    }
    return result;
}

} // namespace engine
