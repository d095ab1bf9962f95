#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

// A picture drawn at any size by stretching only its middle: the corners keep their size, the edges stretch along
// one axis. Anchored at its centre; tinted and faded like a sprite.
class NineSliceSprite : public Node {
public:
    // A missing file gives a valid, empty sprite. Without insets the middle third of each side stretches.
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& capInsets);
    ~NineSliceSprite() override;

    // The stretch area: a rectangle of the picture in points from its top-left corner. It is kept inside the
    // picture; Rect::ZERO means the middle third.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    // The size drawn, never less than the corners together (or a negative or non-finite size would fold the
    // picture over itself).
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    // The picture's own size in points.
    Size getOriginalSize() const;
    Texture2D* getTexture() const { return _texture; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    NineSliceSprite();

private:
    // The stretch area actually used, inside the picture.
    Rect _stretchArea() const;
    Size _clampedSize(const Size& size) const;

    Texture2D* _texture = nullptr; // retained
    Rect _capInsets;
};

} // namespace engine
