/*
 * Holds pixels as one tightly packed RGBA block and moves them to and from files through SDL
 * surfaces. Loading converts whatever SDL_image decodes to RGBA32, whose byte order is R, G, B, A
 * on any machine, so the rest of the code can index bytes directly. A size check shared by the
 * constructor and the loader keeps each side in range, and a refused or failed load yields an
 * empty image.
 */
#include "engine/backend/Image.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

bool isAcceptableSize(int width, int height) {
    return width > 0 && height > 0 && width <= Image::kMaxSidePixels && height <= Image::kMaxSidePixels;
}

} // namespace

Image::Image(int width, int height, const Color4B& fill) {
    // Returning here leaves the 0 x 0 defaults, which isEmpty() reports.
    if (!isAcceptableSize(width, height)) return;
    _width = width;
    _height = height;
    // At the largest size this is 16384 * 16384 * 4 bytes, 1 GiB.
    _pixels.resize(static_cast<std::size_t>(width) * height * 4); // transparent black
    // The resize has already zeroed the bytes, which is this very colour.
    if (fill == Color4B(0, 0, 0, 0)) return;
    // One row pixel by pixel, the others copied from it: a launch makes dozens of these for its texts.
    const uint8_t pixel[4] = {fill.r, fill.g, fill.b, fill.a};
    const std::size_t pitch = getPitch();
    for (std::size_t x = 0; x < pitch; x += 4)
        std::memcpy(_pixels.data() + x, pixel, 4);
    for (int y = 1; y < height; ++y)
        std::memcpy(_pixels.data() + y * pitch, _pixels.data(), pitch);
}

Image Image::loadFile(const std::string& fullPath) {
    Image image;
    if (fullPath.empty()) return image;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        Log::printf(LogPriority::Warn, "Image", "cannot read %s: %s", fullPath.c_str(), IMG_GetError());
        return image;
    }
    if (!isAcceptableSize(loaded->w, loaded->h)) {
        Log::printf(LogPriority::Warn, "Image", "refusing %s: %d x %d", fullPath.c_str(), loaded->w, loaded->h);
        SDL_FreeSurface(loaded);
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Row by row, because SDL may pad its rows, making rgba->pitch larger than the image's own
        // width * 4.
        std::memcpy(image._pixels.data() + y * image.getPitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, image.getPitch());
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::savePng(const std::string& fullPath) const {
    if (isEmpty() || fullPath.empty()) return false;
    // The surface borrows the pixels rather than copying them, so freeing it leaves `_pixels`
    // intact. The const_cast is needed only for SDL's signature; saving just reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_pixels.data()), _width, _height, 32,
                                                              static_cast<int>(getPitch()), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    std::string temp = fullPath + ".tmp";
    bool written = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    // The target is touched only by the rename, after a complete write; on failure the temporary
    // file is removed.
    if (!written || std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        Log::printf(LogPriority::Warn, "Image", "cannot write %s", fullPath.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void Image::bleedColourIntoTransparentEdges() {
    // Neighbours are read from this copy, and filled pixels keep alpha 0, so colour spreads
    // exactly one pixel outward and never from one filled pixel to the next.
    std::vector<uint8_t> source = _pixels;
    auto alphaAt = [&](int x, int y) { return source[(static_cast<std::size_t>(y) * _width + x) * 4 + 3]; };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (alphaAt(x, y) != 0) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            // The 3 x 3 block is clamped to the picture: at the corner (0, 0) it covers only x and
            // y 0..1.
            for (int ny = std::max(0, y - 1); ny <= std::min(_height - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(_width - 1, x + 1); ++nx) {
                    if (alphaAt(nx, ny) == 0) continue;
                    const uint8_t* p = source.data() + (static_cast<std::size_t>(ny) * _width + nx) * 4;
                    r += p[0];
                    g += p[1];
                    b += p[2];
                    ++n;
                }
            }
            // With no visible neighbour the pixel keeps its colour, and the division by n below is
            // never by zero.
            if (n == 0) continue;
            uint8_t* out = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
            // The average rounds down: reds of 200 and 101 give 301 / 2 = 150. Neighbours count
            // equally, however faint their alpha.
            out[0] = static_cast<uint8_t>(r / n);
            out[1] = static_cast<uint8_t>(g / n);
            out[2] = static_cast<uint8_t>(b / n);
        }
    }
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Writes outside the picture are ignored, so callers may draw across its edges.
void Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

} // namespace engine
