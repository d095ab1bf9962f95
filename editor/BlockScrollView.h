#pragma once

#include "engine/widgets/ScrollView.h"
#include "engine/widgets/ScrollViewDelegate.h"

#include <vector>

namespace engine {
class Action;
} // namespace engine

class BlockScrollViewDelegate;
class ControlBlockNode;

// The editor's canvas: a scroll view in both directions that zooms, whose container holds the chain heads (every
// other block hangs below its head). It takes dropped chains and snaps them onto others, previews where a carried
// chain would snap, grows so every chain keeps a margin, and lifts a long-pressed block out of its chain. It is its
// own scroll-view delegate and passes scrolls and zooms on to its delegate.
class BlockScrollView : public engine::ScrollView, public engine::ScrollViewDelegate {
public:
    // Drops in quick succession lead to one adjustment.
    static constexpr float kAdjustDelaySeconds = 0.21f;

    static BlockScrollView* create(const engine::Size& viewSize, engine::Node* container = nullptr);
    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container = nullptr) override;
    ~BlockScrollView() override;

    // The chain heads, front-most first; equal z-orders in the order they were added, so a saved and reloaded
    // program keeps its order.
    virtual std::vector<ControlBlockNode*> getHeadNodes();

    // Takes a dropped chain into the container where it is on screen and lets the first chain that matches take it.
    void addBlockNode(ControlBlockNode* chain);
    // Shows where a carried chain (not in the container) would snap.
    void examineBlockOnView(ControlBlockNode* chain);
    void alignAllNodes(bool animated);
    // Gives every block its own z-order, front chain first, and grows the content so every chain keeps a margin
    // of a quarter of the view width, without anything moving on screen.
    void adjustViewSize();
    // After a load: fits the content around the chains and centres them in it.
    void clipEmptySpace();
    // The scroll view's own, then the delegate hears of it.
    void setContentSize(const engine::Size& size) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    void schuduleLongPressBlock(ControlBlockNode* block);
    void unschuduleLongPressBlock();
    void executeLongPress(ControlBlockNode* block);

    ControlBlockNode* getTouchedBlock() const { return touchedBlock; }
    bool isLongPressScheduled() const { return longPressAction != nullptr; }

    BlockScrollViewDelegate* delegate = nullptr; // not owned; written by the owner

private:
    struct Bounds {
        float top;
        float right;
        float bottom;
        float left;
    };

    BlockScrollView() = default;
    // The chains' extent in container space, in whole units.
    Bounds _computeBounds(const std::vector<ControlBlockNode*>& heads) const;
    void _forgetTouchedBlock();

    ControlBlockNode* touchedBlock = nullptr;  // in the container's chains
    engine::Action* longPressAction = nullptr; // retained while scheduled
};
