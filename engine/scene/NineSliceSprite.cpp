/*
 * Draws a picture as a 3 x 3 grid whose corner cells keep their size while the middle row and
 * column take up the rest. The insets are stored as given and brought inside the picture when they
 * are used; the resulting stretch area sets both the smallest size the node takes and the lines
 * where the grid is cut. Sizes asked for pass through the clamp before the base node stores them,
 * which keeps the grid lines in draw from crossing. Without a texture the picture size is zero and
 * nothing is drawn.
 */
#include "engine/scene/NineSliceSprite.h"

#include "engine/backend/Renderer.h"
#include "engine/backend/Texture2D.h"
#include "engine/base/InitOrDelete.h"
#include "engine/services/Director.h"
#include "engine/services/TextureCache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// A 4 x 4 grid of corners, row by row from the bottom; nine quads of two triangles.
constexpr int kGridVertices = 16;
constexpr int kGridIndices = 54;

// Built at compile time, since the corner numbers do not depend on the size. The first cell gives
// 0, 1, 4 and 4, 1, 5: two triangles sharing the edge between corners 1 and 4.
constexpr auto kGridTriangles = [] {
    std::array<int, kGridIndices> indices{};
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            int bottomLeft = row * 4 + column;
            int quad[6] = {bottomLeft, bottomLeft + 1, bottomLeft + 4, bottomLeft + 4, bottomLeft + 1, bottomLeft + 5};
            for (int index : quad)
                indices[n++] = index;
        }
    }
    return indices;
}();

// NaN and the infinities become the low end; a NaN would otherwise slip through the comparisons.
// The caller must keep low at or below high.
float clampTo(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

} // namespace

NineSliceSprite* NineSliceSprite::create(const std::string& file) {
    return create(file, Rect::ZERO);
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    return initOrDelete(new NineSliceSprite(),
                        [&](NineSliceSprite* sprite) { return sprite->initWithFile(file, capInsets); });
}

NineSliceSprite::NineSliceSprite() {
    Node::setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

NineSliceSprite::~NineSliceSprite() {
    if (_texture) _texture->release();
}

bool NineSliceSprite::init() {
    return Node::init();
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& capInsets) {
    if (!Node::init()) return false;
    _texture = TextureCache::getInstance()->addImage(file);
    if (_texture) _texture->retain();
    _capInsets = capInsets;
    _shownChanged();
    // The base setter is enough here, as the picture's own size cannot be below the smallest one,
    // which is that size less the stretch area.
    Node::setContentSize(getOriginalSize());
    return true;
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    if (capInsets == _capInsets) return;
    _capInsets = capInsets;
    // The pieces move even where the size stays.
    _shownChanged();
    // The clamp reads the new insets, so they are stored first. If the stretch width of a 30 wide
    // picture drops from 10 to 4, the smallest width rises from 20 to 26, and a sprite 22 wide
    // grows to 26.
    Node::setContentSize(_clampedSize(getContentSize()));
}

void NineSliceSprite::setPreferredSize(const Size& size) {
    setContentSize(size);
}

void NineSliceSprite::setContentSize(const Size& size) {
    Node::setContentSize(_clampedSize(size));
}

Size NineSliceSprite::getOriginalSize() const {
    return _texture ? _texture->getContentSize(Director::getInstance()->getContentScaleFactor()) : Size::ZERO;
}

Rect NineSliceSprite::_stretchArea() const {
    Size picture = getOriginalSize();
    if (_capInsets == Rect::ZERO) {
        return Rect(picture.width / 3.f, picture.height / 3.f, picture.width / 3.f, picture.height / 3.f);
    }
    float x = clampTo(_capInsets.getMinX(), 0.f, picture.width);
    float y = clampTo(_capInsets.getMinY(), 0.f, picture.height);
    // The corner is clamped before the extent, so the room left is never negative. In a 30 wide
    // picture, an inset at x 25 with width 10 is cut to 5.
    float w = clampTo(_capInsets.size.width, 0.f, picture.width - x);
    float h = clampTo(_capInsets.size.height, 0.f, picture.height - y);
    return Rect(x, y, w, h);
}

Size NineSliceSprite::_clampedSize(const Size& size) const {
    Size picture = getOriginalSize();
    Rect stretch = _stretchArea();
    float minWidth = picture.width - stretch.size.width;
    float minHeight = picture.height - stretch.size.height;
    float width = std::isfinite(size.width) ? std::max(size.width, minWidth) : minWidth;
    float height = std::isfinite(size.height) ? std::max(size.height, minHeight) : minHeight;
    return Size(width, height);
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _displayedOpacity == 0) return;
    Size picture = getOriginalSize();
    // The texture coordinates below divide by these sizes.
    if (picture.width <= 0.f || picture.height <= 0.f) return;
    Rect stretch = _stretchArea();
    float left = stretch.getMinX(), right = picture.width - stretch.getMaxX();
    float top = stretch.getMinY(), bottom = picture.height - stretch.getMaxY();
    const Size& size = getContentSize();
    // A 30 wide picture without insets, drawn 100 wide, is cut at 0, 10, 90 and 100, with u at 0,
    // 1/3, 2/3 and 1. At the smallest width the two inner lines meet and the middle column
    // vanishes.
    float xs[4] = {0.f, left, size.width - right, size.width};
    float ys[4] = {0.f, bottom, size.height - top, size.height};
    float us[4] = {0.f, left / picture.width, stretch.getMaxX() / picture.width, 1.f};
    // Insets count down from the picture's top while node space runs up, so row 0 takes the bottom
    // margin and v = 1.
    float vs[4] = {1.f, stretch.getMaxY() / picture.height, top / picture.height, 0.f};
    Color4B color(_displayedColor, _displayedOpacity);
    Vertex2D vertices[kGridVertices];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            vertices[row * 4 + column] = {nodeToWorld.apply(Vec2(xs[column], ys[row])), color,
                                          Vec2(us[column], vs[row])};
        }
    }
    renderer.drawTriangles(_texture, vertices, kGridVertices, kGridTriangles.data(), kGridIndices);
}

} // namespace engine
