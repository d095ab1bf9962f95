/*
 * Looks fonts up by path, face index and pixel size and opens them on first request; a failed open
 * is stored as a null entry, which later lookups return.
 */
#include "engine/backend/FontCache.h"

namespace engine {

FontCache* FontCache::getInstance() {
    static FontCache instance;
    return &instance;
}

Font* FontCache::getFont(const FontFace& face, int pixelSize) {
    if (!face.isValid() || pixelSize <= 0) return nullptr;
    auto key = std::make_tuple(face.path, face.index, pixelSize);
    auto found = _fonts.find(key);
    if (found != _fonts.end()) return found->second.get();
    auto font = Font::open(face.path, face.index, pixelSize);
    // Taken before the move below empties `font`.
    Font* result = font.get();
    _fonts.emplace(std::move(key), std::move(font));
    return result;
}

} // namespace engine
