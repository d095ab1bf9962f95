#pragma once

#include "engine/backend/Image.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"

#include <string>

struct SDL_Texture;

namespace engine {

class SdlRenderer;

// A picture ready to draw. It keeps its pixels in memory; a renderer uploads them on first use and keeps the
// upload until either of them dies.
class Texture2D : public Ref {
public:
    // Null when the image is empty.
    static Texture2D* createWithImage(Image image);
    // Decodes a PNG or JPEG file (absolute path); null when it cannot be read.
    static Texture2D* createWithFile(const std::string& fullPath);
    ~Texture2D() override;

    int getPixelsWide() const { return _image.getWidth(); }
    int getPixelsHigh() const { return _image.getHeight(); }
    Size getContentSizeInPixels() const;
    // In design units: pixels divided by the director's content scale.
    Size getContentSize() const;
    const Image& getImage() const { return _image; }

private:
    friend class SdlRenderer;
    explicit Texture2D(Image image);

    Image _image;
    SDL_Texture* _uploaded = nullptr;
    SdlRenderer* _uploadedTo = nullptr; // not owned; clears these two fields when it dies first
};

} // namespace engine
