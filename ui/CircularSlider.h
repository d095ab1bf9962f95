#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

class CircularSliderDelegate;

// A round dial set with one finger: its ring fills clockwise from 12 o'clock with the percentage (0 to 100) and a
// handle rides on the ring. It knows nothing of values; every change goes to the delegate (not owned).
class CircularSlider : public engine::Layer {
public:
    // The handle becomes a child; the track is drawn through the ring, which keeps it. The radius factor sets how
    // far out the handle rides, as a fraction of the dial's half width.
    static CircularSlider* create(engine::Sprite* handle, engine::Sprite* track, float radiusFactor);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    virtual bool init(engine::Sprite* handle, engine::Sprite* track, float radiusFactor);
    // Shows the percentage and tells the delegate, whoever made the change.
    virtual void setPercentage(float percentage);
    virtual CircularSliderDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(CircularSliderDelegate* delegate) { _delegate = delegate; }
    // The percentage for a point given relative to the ring's centre.
    virtual float calculateTouchPosPercentage(const engine::Vec2& point);

    float getPercentage() const { return _percentage; }
    engine::ProgressTimer* getRing() const { return _ring; }
    engine::Sprite* getHandle() const { return _handle; }
    float getRadius() const { return _radius; }

protected:
    CircularSlider() = default;
    using engine::Layer::init;

    // Puts the handle on the ring at the percentage's angle (negative percentages turn counter-clockwise).
    void _placeHandle(float percentage);
    void _notifyDelegate(float percentage);
    engine::Vec2 _pointFromRingCentre(const engine::Touch* touch) const;

    CircularSliderDelegate* _delegate = nullptr; // not owned
    float _percentage = 0.f;
    engine::ProgressTimer* _ring = nullptr; // a child
    engine::Sprite* _handle = nullptr;      // a child
    float _radius = 0.f;
    bool _tracking = false;
};
