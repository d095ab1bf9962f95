#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

// A picture, anchored at its centre. Its size in design units is the picture's pixels divided by the content
// scale; its colour multiplies the picture. A sprite whose picture is missing is still a valid sprite: empty, of
// size 0, drawing nothing, so a missing file never brings a screen down.
class Sprite : public Node {
public:
    static Sprite* create();
    // Through the texture cache (resolution folders first).
    static Sprite* create(const std::string& file);
    // `rect` in points, from the picture's top-left corner.
    static Sprite* create(const std::string& file, const Rect& rect);
    // Retains the texture; a null texture gives an empty sprite.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithFile(const std::string& file);
    ~Sprite() override;

    // Both reset the texture rectangle and the content size to the whole new picture. A missing file leaves the
    // sprite empty.
    void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // The part of the picture shown, in points from its top-left corner; sets the content size to the rect's.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    void setFlippedX(bool flipped) {
        _flippedX = flipped;
        _shownChanged();
    }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) {
        _flippedY = flipped;
        _shownChanged();
    }
    bool isFlippedY() const { return _flippedY; }

    // The texture region of the rect, in 0..1 from the picture's top-left, mirrored by the flips.
    Rect getTextureCoordinates() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();

private:
    Texture2D* _texture = nullptr; // retained
    Rect _rect;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace engine
