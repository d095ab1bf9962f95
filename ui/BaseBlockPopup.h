#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "ui/BaseControlPopup.h"

#include <string>

namespace engine {
class Label;
} // namespace engine

class TouchableLayerColor;

// The card popup: a white, touch-swallowing card with a title bar in the bar colour and a centred bold title; in the
// licensed edition the card wears the edition's frame tinted in the bar colour. It has no create: each subclass
// has its own and calls this init from its own init.
class BaseBlockPopup : public BaseControlPopup {
public:
    static constexpr float kCardWidthSmall = 260.f;
    static constexpr float kCardWidthLarge = 460.f;
    static constexpr float kCardMaxHeightSmall = 320.f;
    static constexpr float kCardMaxHeightLarge = 520.f;
    static constexpr float kCardMaxHeightShare = 0.9f;
    static constexpr int kBarHeightSmall = 50;
    static constexpr int kBarHeightLarge = 65;
    static constexpr float kTitleFontSizeSmall = 20.f;
    static constexpr float kTitleFontSizeLarge = 30.f;
    static constexpr int kTitleBarZOrder = 2;
    // A picker's layout keeps its content clear of the card's outer edge, where the licensed frame's band lies. On
    // a frame where the pictures show so large that it would not (a 320 x 480 phone shows them at their full size,
    // other phones at 1/1.2 of it), its pictures shrink until the content fits inside the frame's band and ink line;
    // the layout's own gaps stay.
    static constexpr float kCardEdgeClearance = 4.f;
    static constexpr float kCardFrameInset = 12.f;
    // The licensed card's frame: its band along the card's edge.
    static constexpr float kCardFrameBand = 8.f;

    using BaseControlPopup::init;
    // The title is shown as given (already localised). A zero size takes the standard card of the layout.
    virtual bool init(int projectType, const engine::Color3B& barColor, const engine::Color3B& titleColor,
                      const std::string& title, const engine::Size& size);

    // The standard card of the layout: 260 (460) wide, at most 320 (520) and 0.9 of the visible height high.
    static engine::Size getDefaultCardSize();
    // The scale for pictures `pictures` long that lie in a row or column with fixed `gaps` across a room `room` long
    // (a card's width, or its height below the title bar): 1 while the whole keeps clear of the edge.
    static float fitPictureScale(float pictures, float gaps, float room);
    // A preview picture keeps its size where it lies inside the card's frame (the licensed frame's band, or the
    // plain card's edge) in the area `below` high under the title bar; where it would cross the frame it shrinks,
    // about its centre where the layout put it, until it keeps inside the frame's band and ink line.
    void fitPreviewInCard(engine::Node* picture, float below) const;

    TouchableLayerColor* getCard() const { return _card; }
    engine::Label* getTitleLabel() const { return _titleLabel; }
    int getBarHeight() const { return _barHeight; }

protected:
    BaseBlockPopup();

    engine::Label* _titleLabel = nullptr; // a child of the title bar
    engine::Color3B _barColor = engine::Color3B::BLACK;
    engine::Color3B _titleColor = engine::Color3B::BLACK;
    int _barHeight;
    TouchableLayerColor* _card = nullptr; // the content node
    bool _framed = false;                 // the card wears the licensed frame
};
