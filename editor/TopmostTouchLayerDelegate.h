#pragma once

namespace engine {
class Touch;
} // namespace engine

class ControlBlockNode;
class TopmostTouchLayer;

// What the drag layer tells its owner about the carried chain: it moved (away from the trash bar), it was let go of
// away from the trash bar (or its finger was cancelled), it was dropped on the trash bar and is being deleted.
class TopmostTouchLayerDelegate {
public:
    virtual void touchLayerDidDragItem(TopmostTouchLayer* layer, ControlBlockNode* block, engine::Touch* touch) = 0;
    virtual void touchLayerDidReleaseItem(TopmostTouchLayer* layer, ControlBlockNode* block, engine::Touch* touch) = 0;
    virtual void touchLayerDidDestoryItem(TopmostTouchLayer* layer, ControlBlockNode* block) = 0;
};
