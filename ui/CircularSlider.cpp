/*
 * Turns a finger's direction from the ring's centre into a percentage and shows it as ring fill
 * and handle position. Touches and code both go through setPercentage(), which stores the value,
 * updates the ring and the handle and then tells the delegate. A touch that begins on the visible
 * dial starts tracking, moves follow it, and lifting or cancelling ends it with the last value
 * kept.
 */
#include "ui/CircularSlider.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "ui/CircularSliderDelegate.h"
#include "ui/NodeTouchArea.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace {
// The handle's turn per percent, as the float the dial has always used.
constexpr float kRadiansPerPercent = 0.06283185f;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
} // namespace

CircularSlider* CircularSlider::create(Sprite* handle, Sprite* track, float radiusFactor) {
    return initOrDelete(new CircularSlider(),
                        [&](CircularSlider* slider) { return slider->init(handle, track, radiusFactor); });
}

bool CircularSlider::init(Sprite* handle, Sprite* track, float radiusFactor) {
    if (!Layer::init() || !handle || !track) return false;
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setContentSize(track->getContentSize());
    _handle = handle;
    addChild(_handle, 10);
    _ring = ProgressTimer::create(track);
    if (!_ring) return false;
    _ring->setType(ProgressTimer::Type::RADIAL);
    _ring->setReverseDirection(false);
    _ring->setPosition(Vec2(getContentSize().width / 2.f, getContentSize().height / 2.f));
    addChild(_ring, 0);
    // With a track 200 wide and a factor of 0.8 the handle rides 80 from the centre.
    _radius = getContentSize().width * radiusFactor * 0.5f;
    // Comes last because it needs the ring, its position, the handle and the radius.
    setPercentage(0.f);
    return true;
}

void CircularSlider::setPercentage(float percentage) {
    // The value is neither limited nor compared with the old one, so setting the same percentage
    // again still reports.
    _percentage = percentage;
    _ring->setPercentage(percentage);
    _placeHandle(percentage);
    // Told last, so a delegate that reads the slider back finds the new state.
    _notifyDelegate(percentage);
}

float CircularSlider::calculateTouchPosPercentage(const Vec2& point) {
    // Swapping the arguments and negating x measures the angle from 12 o'clock, positive to the
    // left. A point to the right gives -pi/2 and so 25 percent; one to the left gives pi/2, taken
    // from a full turn, and so 75.
    double angle = std::atan2(-point.x, point.y);
    if (angle > 0.0) return static_cast<float>((kTwoPi - angle) * 100.0 / kTwoPi);
    return static_cast<float>(-angle * 100.0 / kTwoPi);
}

void CircularSlider::_placeHandle(float percentage) {
    // Starts at 12 o'clock and turns clockwise: 25 percent comes to an angle of about 0, the
    // right-hand side.
    double angle = std::numbers::pi / 2.0 - percentage * static_cast<double>(kRadiansPerPercent);
    _handle->setPosition(_ring->getPosition() + Vec2(static_cast<float>(_radius * std::cos(angle)),
                                                     static_cast<float>(_radius * std::sin(angle))));
}

void CircularSlider::_notifyDelegate(float percentage) {
    if (_delegate) _delegate->circularSliderDidUpdate(this, percentage);
}

Vec2 CircularSlider::_pointFromRingCentre(const Touch* touch) const {
    return convertTouchToNodeSpace(touch) - _ring->getPosition();
}

bool CircularSlider::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !NodeTouchArea::containsWorldPoint(this, touch->getLocation())) return false;
    if (_tracking) return true;
    _tracking = true;
    Vec2 point = _pointFromRingCentre(touch);
    // Near the centre a finger's direction is too unsteady to point at a value; the first move out turns the dial.
    if (point.length() > _radius * 0.5f) setPercentage(calculateTouchPosPercentage(point));
    return true;
}

void CircularSlider::onTouchMoved(Touch* touch, Event*) {
    // Distance no longer matters here: the finger may cross the centre or leave the dial, and its
    // direction still sets the value.
    if (_tracking) setPercentage(calculateTouchPosPercentage(_pointFromRingCentre(touch)));
}

void CircularSlider::onTouchEnded(Touch*, Event*) {
    _tracking = false;
}

void CircularSlider::onTouchCancelled(Touch*, Event*) {
    _tracking = false;
}
