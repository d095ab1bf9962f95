/*
 * Wraps an SDL_ttf face: opening starts the library when needed, the measuring calls ask the face
 * directly, and drawing blends rendered text into an Image by hand. Single-glyph advances are kept
 * in a map, so summing a long text asks SDL_ttf once per distinct character.
 */
#include "engine/backend/Font.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

namespace engine {

struct Font::Face {
    explicit Face(TTF_Font* opened) : font(opened) {}
    ~Face() {
        // After SDL_ttf has shut down, its faces must not be closed any more, so the pointer is
        // then left alone.
        if (TTF_WasInit()) TTF_CloseFont(font);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    TTF_Font* font; // owned
};

std::unique_ptr<Font> Font::open(const std::string& fullPath, int faceIndex, int pixelSize) {
    if (fullPath.empty() || pixelSize <= 0) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::printf(LogPriority::Error, "Font", "SDL_ttf does not start: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(fullPath.c_str(), pixelSize, std::max(0, faceIndex));
    if (!font) {
        Log::printf(LogPriority::Warn, "Font", "cannot open %s: %s", fullPath.c_str(), TTF_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<Font>(new Font(std::make_unique<Face>(font), fullPath, pixelSize));
}

Font::Font(std::unique_ptr<Face> face, std::string path, int pixelSize)
    : _face(std::move(face)), _path(std::move(path)), _pixelSize(pixelSize) {}

Font::~Font() = default;

bool Font::hasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(_face->font, codepoint) != 0;
}

int Font::getAscent() const {
    return TTF_FontAscent(_face->font);
}

int Font::getDescent() const {
    // SDL_ttf gives the descent as a negative offset from the baseline: -5 becomes 5.
    return std::max(0, -TTF_FontDescent(_face->font));
}

int Font::getLineSkip() const {
    return TTF_FontLineSkip(_face->font);
}

int Font::measure(const std::string& utf8) const {
    if (utf8.empty()) return 0;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(_face->font, utf8.c_str(), &width, &height) != 0) return 0;
    return width;
}

int Font::getAdvance(char32_t codepoint) const {
    auto found = _advances.find(codepoint);
    if (found != _advances.end()) return found->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // A failed lookup is stored as 0 too, so it is not repeated.
    if (TTF_GlyphMetrics32(_face->font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
    _advances.emplace(codepoint, advance);
    return advance;
}

void Font::drawInto(Image& target, const std::string& utf8, int x, int baselineY) const {
    if (utf8.empty() || target.isEmpty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(_face->font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // SDL_ttf draws blended text in ARGB8888 already; any other format is converted.
    SDL_Surface* argb = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
    }
    if (!argb) return;
    SDL_LockSurface(argb);
    // The rendered surface has its baseline getAscent() rows below its top edge.
    int top = baselineY - getAscent();
    // Clips in the text's own coordinates. With x = -3 drawing starts at source column 3; at x =
    // 95 on a target 100 wide it stops before column 5. Text wholly outside gives an empty range.
    int x0 = std::max(0, -x), x1 = std::min(argb->w, target.getWidth() - x);
    int y0 = std::max(0, -top), y1 = std::min(argb->h, target.getHeight() - top);
    for (int sy = y0; sy < y1; ++sy) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
        uint8_t* out = target.getData() + (top + sy) * target.getPitch();
        for (int sx = x0; sx < x1; ++sx) {
            unsigned coverage = row[sx] >> 24;
            if (coverage == 0) continue;
            uint8_t* p = out + (x + sx) * 4;
            p[0] = p[1] = p[2] = 255;
            // Alpha accumulates as in an "over" blend and cannot pass 255: coverage 128 on alpha
            // 128 gives 128 + 128 * 127 / 255 = 191.
            p[3] = static_cast<uint8_t>(coverage + p[3] * (255 - coverage) / 255);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

} // namespace engine
