#include "engine/scene/LabelTextureCache.h"

#include "engine/backend/Texture2D.h"

#include <functional>
#include <utility>

namespace engine {

LabelTextureCache* LabelTextureCache::getInstance() {
    static LabelTextureCache* instance = new LabelTextureCache();
    return instance;
}

std::size_t LabelTextureCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::string>()(key.text);
    auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<const Font*>()(key.font));
    mix(static_cast<std::size_t>(key.boxWidth) * 31u + static_cast<std::size_t>(key.boxHeight));
    mix(static_cast<std::size_t>(key.hAlignment) * 7u + static_cast<std::size_t>(key.vAlignment) * 2u +
        (key.bold ? 1u : 0u));
    return hash;
}

const LabelTextureCache::Entry* LabelTextureCache::acquire(const TextRasterizer::Request& request) {
    Key key{request.text,      request.font,       request.bold,      request.boxWidth,
            request.boxHeight, request.hAlignment, request.vAlignment};
    auto [found, added] = _entries.try_emplace(std::move(key));
    Entry& entry = found->second;
    if (added) {
        TextRasterizer::Result drawn = TextRasterizer::render(request);
        entry._texture = Texture2D::createWithImage(std::move(drawn.image));
        if (entry._texture) entry._texture->retain();
        entry._width = drawn.width;
        entry._height = drawn.height;
        entry._lineCount = drawn.lineCount;
        entry._key = &found->first;
    }
    ++entry._users;
    return &entry;
}

void LabelTextureCache::release(const Entry* entry) {
    if (!entry) return;
    auto found = _entries.find(*static_cast<const Key*>(entry->_key));
    if (found == _entries.end() || &found->second != entry) return;
    if (--found->second._users > 0) return;
    Texture2D* texture = found->second._texture;
    _entries.erase(found);
    if (texture) texture->release();
}

} // namespace engine
