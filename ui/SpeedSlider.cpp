/*
 * Turns touches into a percentage by their angle around the needle's pivot and turns the needle to
 * match. Touches and callers both go through setPercentage, so the delegate hears either kind of
 * change. The distance from the pivot has no influence, only the direction.
 */
#include "ui/SpeedSlider.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Sprite.h"
#include "ui/NodeTouchArea.h"
#include "ui/SpeedSliderDelegate.h"

#include <algorithm>

using namespace engine;

namespace {
// The same angle in both units: radians for reading touches, degrees for turning the sprite. Both
// must change together, along with _referenceDirection, which points along the sector's left edge.
constexpr float kSectorRadians = 2.0943952f;
constexpr float kSectorDegrees = 120.f;
// The needle's pivot, as a fraction of its height from the bottom.
constexpr float kPointerPivotY = 0.13385826f;
} // namespace

SpeedSlider* SpeedSlider::create(const Color3B& pointerColor, const Color3B& secondColor, const Color3B& sectorColor) {
    return initOrDelete(new SpeedSlider(),
                        [&](SpeedSlider* slider) { return slider->init(pointerColor, secondColor, sectorColor); });
}

bool SpeedSlider::init(const Color3B& pointerColor, const Color3B&, const Color3B& sectorColor) {
    if (!Layer::init()) return false;
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    Sprite* sector = Sprite::create("res/sector.png");
    sector->setColor(sectorColor);
    Size sectorSize = sector->getContentSize();
    setContentSize(Size(sectorSize.width, sectorSize.height * 1.3f));
    sector->setPosition(Vec2(getContentSize().width / 2.f, sectorSize.height / 2.f));
    addChild(sector, 0);

    _pointer = Sprite::create("res/pointer.png");
    _pointer->setColor(pointerColor);
    _pointer->setAnchorPoint(Vec2(0.5f, kPointerPivotY));
    // The sector is a band around a centre below its own bottom edge; the needle turns about that centre.
    _pointer->setPosition(Vec2(getContentSize().width / 2.f, -0.5f * sectorSize.height));
    addChild(_pointer, 10);
    // Places the needle at the left edge without going through setPercentage, so no delegate call
    // is made during init.
    _turnPointer(0.f);
    return true;
}

void SpeedSlider::setPercentage(float percentage) {
    // The percentage is not limited here; callers must keep it within 0 to 100 or the needle
    // leaves the sector.
    _turnPointer(percentage);
    if (_delegate) _delegate->speedSliderDidUpdate(this, percentage);
}

void SpeedSlider::_turnPointer(float percentage) {
    // The upright needle is the middle: 0 % gives -60 degrees, 50 % gives 0 and 100 % gives 60.
    _pointer->setRotation((percentage / 100.f - 0.5f) * kSectorDegrees);
}

void SpeedSlider::_updateFromTouch(const Touch* touch) {
    Vec2 fromPivot = convertTouchToNodeSpace(touch) - _pointer->getPosition();
    // Clockwise from the sector's left edge, at most the whole sector.
    float clockwise = std::min(-_referenceDirection.getAngle(fromPivot), kSectorRadians);
    // A touch straight above the pivot lies 1.047 radians clockwise from the left edge and gives
    // 50 %. One to the left of that edge comes out negative and counts as 0 %.
    float percentage = clockwise > 0.f ? clockwise * 100.f / kSectorRadians : 0.f;
    setPercentage(percentage);
}

bool SpeedSlider::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !NodeTouchArea::containsWorldPoint(this, touch->getLocation())) return false;
    if (_tracking) return true;
    _tracking = true;
    _updateFromTouch(touch);
    return true;
}

void SpeedSlider::onTouchMoved(Touch* touch, Event*) {
    if (_tracking) _updateFromTouch(touch);
}

void SpeedSlider::onTouchEnded(Touch*, Event*) {
    // Nothing is reported on release, since the last touch update already told the delegate.
    _tracking = false;
}

void SpeedSlider::onTouchCancelled(Touch*, Event*) {
    _tracking = false;
}
