#include "engine/backend/Texture2D.h"

#include "engine/backend/Renderer.h"

#include <utility>

namespace engine {

namespace {
uint64_t nextTextureId() {
    static uint64_t id = 0;
    return ++id;
}
} // namespace

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.isEmpty()) return nullptr;
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    Image picture = Image::loadFile(fullPath);
    // Pictures are drawn filtered at other sizes than their own, which blends their edges with the colour of the
    // transparent pixels around them.
    picture.bleedColourIntoTransparentEdges();
    return createWithImage(std::move(picture));
}

Texture2D::Texture2D(Image image) : _image(std::move(image)), _id(nextTextureId()) {}

Texture2D::~Texture2D() {
    Renderer::releaseTexture(_id);
}

Size Texture2D::getContentSizeInPixels() const {
    return Size(static_cast<float>(_image.getWidth()), static_cast<float>(_image.getHeight()));
}

Size Texture2D::getContentSize(float contentScale) const {
    // The negated test also catches NaN, which a plain comparison with zero would let through to
    // the division.
    if (!(contentScale > 0.f)) contentScale = 1.f;
    return getContentSizeInPixels() / contentScale;
}

} // namespace engine
