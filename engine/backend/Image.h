#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: straight-alpha RGBA, 4 bytes a pixel, rows from the top. A value type; an empty image has
// size 0 x 0.
class Image {
public:
    // Pictures larger than this on either side are refused, so a hostile header cannot ask for gigabytes.
    static constexpr int kMaxSidePixels = 16384;

    Image() = default;
    // A picture of the given size filled with one colour; empty when a side is not in 1..kMaxSidePixels.
    Image(int width, int height, const Color4B& fill = Color4B(0, 0, 0, 0));

    // Decodes a PNG or JPEG file (absolute path); an empty image when it cannot be read.
    static Image loadFile(const std::string& fullPath);
    // Writes a PNG next to the target and renames it into place, so a reader never sees half a file.
    bool savePng(const std::string& fullPath) const;

    // Gives fully transparent pixels next to visible ones the average colour of those neighbours (their alpha stays
    // 0), so a filtered, scaled draw does not pull dark fringes in from the transparent area.
    void bleedColourIntoTransparentEdges();

    bool isEmpty() const { return _width == 0 || _height == 0; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // Transparent black outside the picture.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    const uint8_t* getData() const { return _pixels.data(); }
    uint8_t* getData() { return _pixels.data(); }
    std::size_t getPitch() const { return static_cast<std::size_t>(_width) * 4; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

} // namespace engine
