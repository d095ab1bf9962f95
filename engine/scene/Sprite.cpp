/*
 * Shows a rectangle of a texture as one quad. Creation ends in initWithFile or initWithTexture,
 * and both go through setTexture, which swaps the retained texture and selects the whole picture;
 * setTextureRect can then narrow that and sets the content size. Flips leave the rectangle alone
 * and take effect when draw asks for the texture coordinates.
 */
#include "engine/scene/Sprite.h"

#include "engine/backend/Quad.h"
#include "engine/backend/Texture2D.h"
#include "engine/base/InitOrDelete.h"
#include "engine/services/Director.h"
#include "engine/services/TextureCache.h"

namespace engine {

namespace {
// The whole picture in design units at the director's content scale.
Rect wholePicture(const Texture2D* texture) {
    return Rect(Vec2::ZERO, texture->getContentSize(Director::getInstance()->getContentScaleFactor()));
}
} // namespace

Sprite* Sprite::create() {
    return initOrDelete(new Sprite(), [](Sprite* sprite) { return sprite->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return initOrDelete(new Sprite(), [&](Sprite* sprite) { return sprite->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return createWithTexture(texture, texture ? rect : Rect::ZERO);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // wholePicture reads the texture, so it must not be called with null.
    return createWithTexture(texture, texture ? wholePicture(texture) : Rect::ZERO);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return initOrDelete(new Sprite(), [&](Sprite* sprite) { return sprite->initWithTexture(texture, rect); });
}

Sprite::Sprite() {
    Node::setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO);
}

bool Sprite::initWithFile(const std::string& file) {
    if (!Node::init()) return false;
    setTexture(file);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setTexture(texture);
    // Has to follow setTexture, which resets the rectangle to the whole picture.
    if (texture) setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTexture(Texture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    setTextureRect(texture ? wholePicture(texture) : Rect::ZERO);
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    _shownChanged();
    setContentSize(rect.size);
}

Rect Sprite::getTextureCoordinates() const {
    if (!_texture) return Rect::ZERO;
    // Rectangle and picture are both in points, so the division gives fractions: (50, 0) sized 100
    // by 50 in a 200 by 100 picture becomes (0.25, 0) sized 0.5 by 0.5.
    Size picture = wholePicture(_texture).size;
    Rect uv(_rect.getMinX() / picture.width, _rect.getMinY() / picture.height, _rect.size.width / picture.width,
            _rect.size.height / picture.height);
    // A flip starts at the far edge and runs back with a negative size: 0.25 with width 0.5
    // becomes 0.75 with width -0.5.
    if (_flippedX) uv = Rect(uv.getMaxX(), uv.getMinY(), -uv.size.width, uv.size.height);
    if (_flippedY) uv = Rect(uv.getMinX(), uv.getMaxY(), uv.size.width, -uv.size.height);
    return uv;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _displayedOpacity == 0) return;
    Quad::draw(renderer, nodeToWorld, Rect(Vec2::ZERO, getContentSize()), _texture, getTextureCoordinates(),
               Color4B(_displayedColor, _displayedOpacity));
}

} // namespace engine
