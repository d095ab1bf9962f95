#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class SpeedSliderDelegate;

// A needle over a 120-degree sector, set with one finger: 0 % points along the sector's left edge, 100 % along its
// right edge. It keeps no percentage; every change goes to the delegate (not owned).
class SpeedSlider : public engine::Layer {
public:
    // The second colour is accepted for the callers' sake and not used.
    static SpeedSlider* create(const engine::Color3B& pointerColor, const engine::Color3B& secondColor,
                               const engine::Color3B& sectorColor);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    virtual bool init(const engine::Color3B& pointerColor, const engine::Color3B& secondColor,
                      const engine::Color3B& sectorColor);
    virtual SpeedSliderDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(SpeedSliderDelegate* delegate) { _delegate = delegate; }

    // Turns the needle and tells the delegate.
    void setPercentage(float percentage);
    engine::Sprite* getPointer() const { return _pointer; }

protected:
    SpeedSlider() = default;
    using engine::Layer::init;

private:
    void _turnPointer(float percentage);
    void _updateFromTouch(const engine::Touch* touch);

    SpeedSliderDelegate* _delegate = nullptr; // not owned
    engine::Sprite* _pointer = nullptr;       // a child
    engine::Vec2 _referenceDirection{-0.86602545f, 0.49999997f};
    bool _tracking = false;
};
