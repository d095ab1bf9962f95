#include "engine/backend/Texture2D.h"

#include "engine/backend/SdlRenderer.h"
#include "engine/services/Director.h"

#include <utility>

namespace engine {

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.isEmpty()) return nullptr;
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    return createWithImage(Image::loadFile(fullPath));
}

Texture2D::Texture2D(Image image) : _image(std::move(image)) {}

Texture2D::~Texture2D() {
    if (_uploadedTo) _uploadedTo->forgetTexture(this);
}

Size Texture2D::getContentSizeInPixels() const {
    return Size(static_cast<float>(_image.getWidth()), static_cast<float>(_image.getHeight()));
}

Size Texture2D::getContentSize() const {
    float scale = Director::getInstance()->getContentScaleFactor();
    if (!(scale > 0.f)) scale = 1.f;
    return getContentSizeInPixels() / scale;
}

} // namespace engine
