/*
 * Loads each picture once and hands out the same texture again, keyed by resolved full path, so
 * two names that lead to one file share one texture.
 */
#include "engine/services/TextureCache.h"

#include "engine/backend/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        Log::printf(LogPriority::Warn, "TextureCache", "no picture %s", path.c_str());
        return nullptr;
    }
    auto found = _textures.find(fullPath);
    if (found != _textures.end()) return found->second;
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (!texture) return nullptr;
    // This reference belongs to the map, and removeAllTextures gives it back.
    texture->retain();
    _textures.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    auto found = _textures.find(fullPath);
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the first release, so nothing run by a release can find a dying
    // texture in it. A moved-from map need not be empty, hence the clear.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& [path, texture] : textures)
        texture->release();
}

} // namespace engine
