/*
 * Counts the users of each rendered text and delays freeing it. acquire renders on a key's first
 * use, release queues an entry once its count reaches zero, and removeUnusedEntries later frees
 * the queued entries still without users.
 */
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
    // Equal requests must hash alike, so only fields of the key are mixed in; collisions merely
    // cost a comparison.
    auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<const Font*>()(key.font));
    mix(static_cast<std::size_t>(key.boxWidth) * 31u + static_cast<std::size_t>(key.boxHeight));
    mix(static_cast<std::size_t>(key.hAlignment) * 7u + static_cast<std::size_t>(key.vAlignment) * 2u +
        (key.bold ? 1u : 0u));
    mix(static_cast<std::size_t>(key.maxLines) * 4u + (key.keepWordsWhole ? 2u : 0u) + (key.ellipsis ? 1u : 0u));
    return hash;
}

const LabelTextureCache::Entry* LabelTextureCache::acquire(const TextRasterizer::Request& request) {
    auto [found, added] = _entries.try_emplace(request);
    Entry& entry = found->second;
    if (added) {
        TextRasterizer::Result drawn = TextRasterizer::render(request);
        entry._texture = Texture2D::createWithImage(std::move(drawn.image));
        if (entry._texture) entry._texture->retain();
        entry._width = drawn.width;
        entry._height = drawn.height;
        entry._lineCount = drawn.lineCount;
        entry._cut = drawn.cut;
        entry._brokenWord = drawn.brokenWord;
        // Elements of an unordered_map keep their address through rehashing, so this pointer holds
        // until the entry is erased.
        entry._key = &found->first;
    }
    ++entry._users;
    return &entry;
}

void LabelTextureCache::release(const Entry* entry) {
    if (!entry) return;
    const Key* key = static_cast<const Key*>(entry->_key);
    auto found = _entries.find(*key);
    if (found == _entries.end() || &found->second != entry) return;
    Entry& held = found->second;
    // An entry taken again and dropped again is already queued; the flag keeps it from being
    // listed twice.
    if (--held._users > 0 || held._awaitingRemoval) return;
    held._awaitingRemoval = true;
    _unused.push_back(key);
}

void LabelTextureCache::removeUnusedEntries() {
    std::vector<const Key*> unused = std::move(_unused);
    _unused.clear();
    for (const Key* key : unused) {
        auto found = _entries.find(*key);
        if (found == _entries.end()) continue;
        // Cleared even for an entry that is in use again, so that its next last release can queue
        // it.
        found->second._awaitingRemoval = false;
        if (found->second._users > 0) continue;
        Texture2D* texture = found->second._texture;
        // Erasing destroys the entry and its key, so the texture pointer is copied out first.
        _entries.erase(found);
        if (texture) texture->release();
    }
}

} // namespace engine
