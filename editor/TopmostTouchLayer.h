#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <optional>

namespace engine {
class LayerColor;
} // namespace engine

class ControlBlockNode;
class TopmostTouchLayerDelegate;

// The full-screen layer above the editor (below popups only) that carries the chain being dragged under the finger
// and shows the trash bar while it does. It follows one finger at a time from the moment it goes down, idle or not,
// and never swallows, so the finger of a long press is already its own when the chain is handed over. The carried
// chain is its child until it is dropped.
class TopmostTouchLayer : public engine::Layer {
public:
    static constexpr float kTrashBarHeight = 63.f;
    static constexpr float kTrashSlideSeconds = 0.2f;

    static TopmostTouchLayer* create();
    bool init() override;

    // On: a listener that does not swallow, at the layer's scene-graph priority. Off also forgets the finger.
    void setTouchEnabled(bool enabled) override;
    bool isTouchedEnabled() const { return isTouchEnabled(); }

    // Takes the chain where it is on screen and starts carrying it with the followed finger.
    void insertDraggingNode(ControlBlockNode* chain);
    // Stops carrying without a drop and hands the chain (or null) to the caller, who must take it out of this layer;
    // the trash bar leaves, and the finger stays followed until it lifts.
    ControlBlockNode* releaseDraggingNode();
    void setTrashBoxEnabled(bool enabled);
    // Whether the chain head's body (unscaled) touches the trash bar.
    bool isTouchingTrashBox(ControlBlockNode* chain) const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    engine::LayerColor* getTrashBox() const { return trashBox; }
    ControlBlockNode* getDraggingNode() const { return draggingNode; }
    engine::Touch* getTrackingTouch() const { return trackingTouch; }

    TopmostTouchLayerDelegate* delegate = nullptr; // not owned; written by the owner

private:
    TopmostTouchLayer() = default;
    // Keeps the chain at the distance from the finger it had at the first touch event after the hand-over.
    void _placeDraggingNode(engine::Touch* touch);
    void _colourTrashBox(bool hit);
    // The carried chain is dropped where the finger lifts: deleted over the trash bar when `trashDeletes`, else
    // handed to the delegate.
    void _endTouch(engine::Touch* touch, bool trashDeletes);
    // Deletes the chain (when given) unless the delegate took it, stops carrying and hides the bar.
    void _finishDrag(ControlBlockNode* chain);

    engine::LayerColor* trashBox = nullptr;   // a child
    ControlBlockNode* draggingNode = nullptr; // a child while carried
    std::optional<engine::Vec2> touchOffset;  // unset from a hand-over until the next touch event
    engine::Touch* trackingTouch = nullptr;   // compared only, never kept beyond its finger
};
