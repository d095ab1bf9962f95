#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

// Pictures by resource path, loaded once and kept (retained) until removed, so a texture outlives the sprites made
// from it and a preload is worth doing.
class TextureCache {
public:
    static TextureCache* getInstance();
    ~TextureCache();

    // Resolves the path through FileUtils (resolution folders first); null when no readable picture exists.
    Texture2D* addImage(const std::string& path);
    // The texture already loaded for a path, or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;

    std::unordered_map<std::string, Texture2D*> _textures; // by full path, each retained
};

} // namespace engine
