#pragma once

namespace engine {
class NineSliceSprite;
class Node;
} // namespace engine

class BlockScrollView;

// The canvas's two scroll bars, kept by the editor scene: they show where the view lies in the content and how much
// of it the view shows, appear when the canvas scrolls and fade out half a second after the last scroll. The bars
// are children of the scene's layer; this object only points at them.
class CanvasScrollBars {
public:
    static constexpr float kThickness = 10.f;
    // From the canvas's right and bottom edges to the bars' centre lines.
    static constexpr float kEdgeInset = 11.f;
    // Kept free at each end of a bar's track.
    static constexpr float kEndMargin = 20.f;
    // The picture's two caps: no bar is drawn shorter.
    static constexpr float kMinimumLength = 10.f;
    static constexpr float kFadeDelaySeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.1f;

    // Makes both bars, invisible, along the canvas's right and bottom edges, and adds them to `parent`.
    void attach(engine::Node* parent, BlockScrollView* canvas);

    // The scrolled callback: bars follow the offset, show, and start fading again.
    void canvasDidScroll(BlockScrollView* canvas);
    // Bar lengths follow the share of the content that the view shows.
    void canvasDidChangeContentSize(BlockScrollView* canvas);
    // Zoomed out past the content, the content grows to fill the view; then the lengths follow.
    void canvasDidZoom(BlockScrollView* canvas);

    engine::NineSliceSprite* getVerticalBar() const { return verticalBar; }
    engine::NineSliceSprite* getHorizontalBar() const { return horizontalBar; }

private:
    engine::NineSliceSprite* verticalBar = nullptr;   // not owned: a child of the parent given to attach
    engine::NineSliceSprite* horizontalBar = nullptr; // the same
};
