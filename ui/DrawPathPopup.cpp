/*
 * Lets the user draw a path on a surface below the title bar and hands its points to the delegate
 * on closing. init builds the surface and the hint, then shows the stored path through addPath.
 * The surface calls back when a stroke starts, which hides the hint, and when it ends, which
 * decides from the point count whether the hint returns. The points themselves stay in the
 * surface, and hidePopup reads them from there.
 */
#include "ui/DrawPathPopup.h"

#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "ui/DrawPathPopupDelegate.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LargeLayout.h"
#include "ui/LocalizedString.h"
#include "ui/TouchDrawLayer.h"
#include "ui/TouchableLayerColor.h"

#include <limits>

using namespace engine;

namespace {
constexpr float kHintFontSizeSmall = 16.f;
constexpr float kHintFontSizeLarge = 20.f;
constexpr Color4B kHintColour(100, 100, 100, 255);
constexpr int kDrawLayerZOrder = 3;
constexpr int kHintZOrder = 4;
} // namespace

DrawPathPopup* DrawPathPopup::create(int projectType, const std::vector<Vec2>& path, const Color3B& barColor,
                                     const Color3B& titleColor, const std::string& title) {
    return initOrDelete(new DrawPathPopup(), [&](DrawPathPopup* popup) {
        return popup->init(projectType, path, barColor, titleColor, title);
    });
}

bool DrawPathPopup::init(int projectType, const std::vector<Vec2>& path, const Color3B& barColor,
                         const Color3B& titleColor, const std::string& title) {
    // This comes first because the layout below measures the base class's card and bar height.
    if (!BaseBlockPopup::init(projectType, barColor, titleColor, title, Size::ZERO)) return false;
    const Size card = _card->getContentSize();
    const auto barHeight = static_cast<float>(_barHeight);

    _drawLayer = TouchDrawLayer::create(Color4F(barColor, 1.f), Size(card.width, card.height - barHeight),
                                        std::numeric_limits<unsigned int>::max());
    if (!_drawLayer) return false;
    // The popup is the surface's delegate, so the two drawLayer methods receive its strokes.
    _drawLayer->setDelegate(this);
    _drawLayer->setPosition(Vec2::ZERO);
    _card->addChild(_drawLayer, kDrawLayerZOrder);

    _hintLabel = createLanguageFontLabel(LocalizedString::create("path_touch_draw"),
                                         pickLayoutSize(kHintFontSizeSmall, kHintFontSizeLarge));
    _hintLabel->setTextColor(kHintColour);
    // For a card 400 high with a bar of 40 this is y = 340, half a bar height below the bar's
    // lower edge at 360.
    _hintLabel->setPosition(Vec2(card.width / 2.f, card.height - 1.5f * barHeight));
    _card->addChild(_hintLabel, kHintZOrder);

    // Must follow the creation of both children, since addPath uses the hint and the surface.
    addPath(path);
    return true;
}

void DrawPathPopup::addPath(const std::vector<Vec2>& path) {
    _showHintFor(path.size());
    _drawLayer->loadDrawPath(path);
}

void DrawPathPopup::drawLayerStartDrawing(TouchDrawLayer*) {
    _hintLabel->setVisible(false);
}

void DrawPathPopup::drawLayerDidFinishDrawing(TouchDrawLayer* layer) {
    _showHintFor(layer->getDrawPoints().size());
}

void DrawPathPopup::_showHintFor(std::size_t pointCount) {
    // One point makes no route, so a stroke that ends with fewer than two brings the hint back.
    _hintLabel->setVisible(pointCount < 2);
}

void DrawPathPopup::hidePopup(bool animated) {
    // Read before the base class starts the closing, so that only the first call reports; a
    // repeated call finds the popup already hiding.
    const bool reported = isHiding();
    BaseBlockPopup::hidePopup(animated);
    // A leaving popup takes no more strokes: a finger still down must not change what was reported.
    _drawLayer->setTouchEnabled(false);
    if (!reported && _delegate) _delegate->popupDidFinishDrawPath(this, _drawLayer->getDrawPoints());
}
