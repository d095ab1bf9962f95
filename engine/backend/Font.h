#pragma once

#include "engine/backend/Image.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// One face of a font file at one pixel size. Text is measured and drawn in whole pixels; drawing writes white
// with the glyphs' coverage as alpha, so a colour can be applied when the text is drawn.
class Font {
public:
    // `faceIndex` picks a face in a collection (.ttc); null when the file is not a font SDL_ttf can read.
    static std::unique_ptr<Font> open(const std::string& fullPath, int faceIndex, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool hasGlyph(char32_t codepoint) const;
    int getAscent() const;
    // Positive: the distance from the baseline down to the lowest descender.
    int getDescent() const;
    int getLineSkip() const;
    int getPixelSize() const { return _pixelSize; }
    const std::string& getPath() const { return _path; }
    // Advance width of valid UTF-8 text.
    int measure(const std::string& utf8) const;
    // Advance width of one glyph on its own (no kerning): cheap enough to sum over long texts, which `measure`
    // would shape again for every candidate line.
    int getAdvance(char32_t codepoint) const;
    // Composites the text onto `target` with its baseline at `baselineY` and its pen starting at `x`.
    void drawInto(Image& target, const std::string& utf8, int x, int baselineY) const;

private:
    // The font library's open face.
    struct Face;
    Font(std::unique_ptr<Face> face, std::string path, int pixelSize);

    std::unique_ptr<Face> _face;
    std::string _path;
    int _pixelSize;
    mutable std::unordered_map<char32_t, int> _advances;
};

} // namespace engine
