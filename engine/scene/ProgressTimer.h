#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite's picture as a pie slice: a radial sweep from 12 o'clock around the midpoint, clockwise
// (or counter-clockwise when reversed), covering the percentage of the full turn. Anchored at its centre, the size
// the sprite had when the timer was made; its colour tints the picture.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL };

    // The sprite becomes the timer's child, centred on it, which the timer draws itself through the sweep: its
    // picture, size, tint and visibility as they are at each frame, and every change to them is drawn. Null without
    // a sprite or with one that has a parent already.
    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) {
        _type = type;
        _shownChanged();
    }
    Type getType() const { return _type; }
    // 0..100; values outside are clamped, NaN reads as 0.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setReverseDirection(bool reverse) {
        _reverseDirection = reverse;
        _shownChanged();
    }
    bool isReverseDirection() const { return _reverseDirection; }
    // The centre of the sweep, as a fraction of the size (default the middle).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    Sprite* getSprite() const { return _sprite; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Where the sprite lies in the timer.
    bool getDrawnRect(Rect& rect) const override;

protected:
    ProgressTimer();

private:
    Sprite* _sprite = nullptr; // retained, and a child while the timer holds it
    Type _type = Type::RADIAL;
    float _percentage = 0.f;
    bool _reverseDirection = false;
    Vec2 _midpoint{0.5f, 0.5f};
};

} // namespace engine
