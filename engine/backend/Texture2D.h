#pragma once

#include "engine/backend/Image.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"

#include <cstdint>
#include <string>

namespace engine {

// A picture ready to draw. It keeps its pixels in memory; a renderer makes what it needs from them on first use,
// keyed by the texture's id, and lets go of it when the texture dies (Renderer::releaseTexture).
class Texture2D : public Ref {
public:
    // Null when the image is empty.
    static Texture2D* createWithImage(Image image);
    // Decodes a PNG or JPEG file (absolute path), with its colour bled into the transparent edges (see Image); null
    // when it cannot be read.
    static Texture2D* createWithFile(const std::string& fullPath);
    ~Texture2D() override;

    // Unique for the life of the process: an id is never given to a second texture.
    uint64_t getId() const { return _id; }
    int getPixelsWide() const { return _image.getWidth(); }
    int getPixelsHigh() const { return _image.getHeight(); }
    Size getContentSizeInPixels() const;
    // In design units: pixels divided by the content scale (texture pixels per design unit; 1 when not positive).
    Size getContentSize(float contentScale) const;
    const Image& getImage() const { return _image; }

private:
    explicit Texture2D(Image image);

    Image _image;
    uint64_t _id;
};

} // namespace engine
