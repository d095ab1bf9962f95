#pragma once

#include "engine/backend/TextRasterizer.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;
class Texture2D;

// Drawn texts shared between labels. A text texture holds only the glyphs' coverage (each label applies its own
// colour when it draws), so every label that lays out the same text the same way (face, pixel size, box, alignment,
// line limit and cut) can draw the same texture. A program repeats a handful of captions and values over many blocks;
// sharing keeps one texture of each instead of one per label. A texture lives while a label uses it and is freed at the
// end of the frame in which its last user let it go, so texts nobody shows hold no memory, while a text dropped and
// taken again within a frame (a block built with its default value and then given its stored one, a dial turning back)
// is drawn only once.
class LabelTextureCache {
public:
    class Entry {
    public:
        Texture2D* getTexture() const { return _texture; } // null when the text covers no pixel
        int getWidth() const { return _width; }            // pixels, as laid out
        int getHeight() const { return _height; }
        int getLineCount() const { return _lineCount; }
        bool isCut() const { return _cut; }
        bool hasBrokenWord() const { return _brokenWord; }

    private:
        friend class LabelTextureCache;
        Texture2D* _texture = nullptr; // retained
        int _width = 0;
        int _height = 0;
        int _lineCount = 0;
        bool _cut = false;
        bool _brokenWord = false;
        int _users = 0;
        bool _awaitingRemoval = false;
        const void* _key = nullptr; // the map's key of this entry
    };

    // Never destroyed: labels may release their texts while the process exits.
    static LabelTextureCache* getInstance();

    // The laid-out text for the request, drawn on its first use. Every acquire is matched by one release.
    const Entry* acquire(const TextRasterizer::Request& request);
    void release(const Entry* entry);
    // Frees the texts that no label has used since they were let go; the director calls it at the end of a frame.
    void removeUnusedEntries();
    // Texts in use, each drawn once.
    std::size_t getEntryCount() const { return _entries.size(); }

private:
    // The whole request, so no way of laying out a text can be left out of what tells two texts apart. Fonts stay
    // open for the process, so the font pointer names the face and size.
    using Key = TextRasterizer::Request;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    LabelTextureCache() = default;

    std::unordered_map<Key, Entry, KeyHash> _entries;
    std::vector<const Key*> _unused; // let go by their last user this frame, each once
};

} // namespace engine
