/*
 * Turns the canvas's offset, zoom and content size into the places and lengths of two nine-slice
 * bars. The bars start at zero opacity, and until attach has made them the scroll and size
 * callbacks return at once. Lengths are set on size and zoom changes, and scrolling reads them
 * back to place the bars, so they have to be current before a scroll is handled. A zoom may
 * enlarge the content first.
 */
#include "editor/CanvasScrollBars.h"

#include "editor/BlockScrollView.h"
#include "editor/EditorConstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kBarPicture = "res/Scrollbar.png";
constexpr Rect kBarCapInsets(5.f, 5.f, 1.f, 1.f);

NineSliceSprite* makeBar(const Size& size, const Vec2& centre) {
    NineSliceSprite* bar = NineSliceSprite::create(kBarPicture, kBarCapInsets);
    bar->setColor(Color3B::GRAY);
    bar->setPreferredSize(size);
    bar->setPosition(centre);
    bar->setOpacity(0);
    return bar;
}

void showThenFade(NineSliceSprite* bar) {
    bar->setOpacity(255);
    // Without this, a fade begun by an earlier scroll would dim the bar too soon. With scrolls at
    // 0 s and 0.3 s, fading begins at 0.8 s, not 0.5 s.
    bar->stopAllActionsByTag(kScrollBarFadeActionTag);
    Action* fade = Sequence::create(DelayTime::create(CanvasScrollBars::kFadeDelaySeconds),
                                    FadeOut::create(CanvasScrollBars::kFadeSeconds));
    fade->setTag(kScrollBarFadeActionTag);
    bar->runAction(fade);
}

} // namespace

void CanvasScrollBars::attach(Node* parent, BlockScrollView* canvas) {
    const Size& view = canvas->getViewSize();
    const Vec2& origin = canvas->getPosition();
    verticalBar = makeBar(Size(kThickness, view.height),
                          Vec2(origin.x + canvas->getContentSize().width - kEdgeInset, origin.y + view.height / 2));
    horizontalBar = makeBar(Size(view.width, kThickness), Vec2(origin.x + view.width / 2, origin.y + kEdgeInset));
    parent->addChild(verticalBar, kScrollBarZOrder);
    parent->addChild(horizontalBar, kScrollBarZOrder);
}

void CanvasScrollBars::canvasDidScroll(BlockScrollView* canvas) {
    if (!verticalBar || !horizontalBar) return;
    const Size& view = canvas->getViewSize();
    const Size& content = canvas->getContentSize();
    const float zoom = canvas->getZoomScale();
    const Vec2 offset = canvas->getContentOffset();
    const Vec2& origin = canvas->getPosition();
    const float barHeight = verticalBar->getPreferredSize().height;
    const float barWidth = horizontalBar->getPreferredSize().width;
    // The offset is negative once the view has moved up the content, so subtracting it raises the
    // bar. For a view height of 600, content of 1200 and zoom 1 the bar is 260 long: offset 0
    // centres it 150 above the origin, offset -600 at 450, which leaves 20 free at either end.
    verticalBar->setPositionY(origin.y + kEndMargin + barHeight / 2 - view.height * offset.y / (zoom * content.height));
    horizontalBar->setPositionX(origin.x + kEndMargin + barWidth / 2 - view.width * offset.x / (zoom * content.width));
    showThenFade(verticalBar);
    showThenFade(horizontalBar);
}

void CanvasScrollBars::canvasDidChangeContentSize(BlockScrollView* canvas) {
    if (!verticalBar || !horizontalBar) return;
    const Size& view = canvas->getViewSize();
    const Size& content = canvas->getContentSize();
    const float zoom = canvas->getZoomScale();
    // For a very tall content this drops below zero, hence the lower bound applied to the length
    // below.
    const float height = view.height * view.height / (zoom * content.height) - 2 * kEndMargin;
    const float width = view.width * view.width / (zoom * content.width) - 2 * kEndMargin;
    verticalBar->setPreferredSize(Size(kThickness, std::max(kMinimumLength, height)));
    horizontalBar->setPreferredSize(Size(std::max(kMinimumLength, width), kThickness));
}

void CanvasScrollBars::canvasDidZoom(BlockScrollView* canvas) {
    const Size& view = canvas->getViewSize();
    const Size content = canvas->getContentSize();
    const float zoom = canvas->getZoomScale();
    const Size seen(view.width / zoom, view.height / zoom);
    // At zoom 0.5 a view of 800 by 600 spans 1600 by 1200 content units; a side already larger
    // than that keeps its size.
    if (seen.width > content.width || seen.height > content.height)
        canvas->setContentSize(Size(std::max(seen.width, content.width), std::max(seen.height, content.height)));
    // Needed even when nothing grew, because the lengths depend on the zoom too.
    canvasDidChangeContentSize(canvas);
}
