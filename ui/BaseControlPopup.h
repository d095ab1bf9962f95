#pragma once

#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
class MenuItem;
} // namespace engine

// The tag and local z-order under which the running scene adds a popup (above everything); the back key closes the
// scene's child with this tag.
inline constexpr int kPopupTag = 2147483638;

// How a popup enters; it leaves the same way.
enum PopupShowType : int {
    kPopupSlideFromRight = 0,
    kPopupSlideFromLeft = 1,
};

// The base of every popup: a black dimming layer over the visible area, an invisible full-screen close item behind
// the content (a tap outside the content closes the popup) and one content node that slides in and out. The popup
// node stays at the scene's origin; its content is placed by its lower-left corner.
//
// Shown by the show-popup protocol: the opener creates it, sets its delegate and posts kShowPopupNotification with
// the popup as user data, keeping no pointer to it; the running scene adds it under kPopupTag and calls
// showPopup(true). It removes itself from its parent at the end of its exit, which releases it.
//
// Once hidePopup has been called the popup is leaving: it reports nothing further, and subclasses ignore robot
// events and their own buttons from then on (isHiding()), so nothing reaches an opener that may be gone.
class BaseControlPopup : public engine::Node {
public:
    static constexpr float kDimmingOpacity = 160.f;
    static constexpr float kDimmingFadeSeconds = 0.2f;
    static constexpr float kEntrySeconds = 0.4f;
    static constexpr float kExitSeconds = 0.3f;
    static constexpr float kExitEaseRate = 0.4f;
    static constexpr int kDimmingZOrder = 1;
    static constexpr int kCloseMenuZOrder = 2;
    static constexpr int kContentZOrder = 10;

    static BaseControlPopup* create();
    bool init() override;

    // Every caller passes true; without animation the popup simply appears in place or leaves the scene at once,
    // staying alive until the end of the frame, so an override may still read its own fields after the base hide.
    virtual void showPopup(bool animated);
    virtual void hidePopup(bool animated);
    virtual int getShowType() const { return _showType; }
    virtual void setShowType(int showType) { _showType = showType; }

    // Replaces the content node (a child at z-order 10); the old one is removed.
    void setPopupContentNode(engine::Node* content);
    engine::Node* getPopupContentNode() const { return _content; }
    // The close item's callback: hides the popup when the sender is the close item.
    void buttonAction(engine::Ref* sender);

    // True from the first hidePopup on.
    bool isHiding() const { return _hiding; }
    engine::LayerColor* getDimmingLayer() const { return _dimmingLayer; }
    engine::MenuItem* getCloseItem() const { return _closeItem; }
    // Where the content rests while open, and where it enters from and leaves to.
    engine::Vec2 getContentRestPosition() const;
    engine::Vec2 getContentOffscreenPosition() const;

protected:
    BaseControlPopup() = default;

    int _showType = kPopupSlideFromRight;
    engine::LayerColor* _dimmingLayer = nullptr; // a child
    engine::MenuItem* _closeItem = nullptr;      // in the close menu, a child
    engine::Node* _content = nullptr;            // a child

private:
    bool _hiding = false;
};
