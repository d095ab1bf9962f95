/*
 * Moves a carried chain with one finger and settles where it ends up. insertDraggingNode makes the
 * chain a child of the layer and slides the trash bar in; touch events of the followed finger then
 * move the chain and recolour the bar. When the finger lifts, _endTouch deletes the chain over the
 * bar or offers it to the delegate, and _finishDrag clears the drag state. The finger and the
 * chain are tracked separately, so a finger can be followed before there is a chain to carry.
 */
#include "editor/TopmostTouchLayer.h"

#include "blocks/ControlBlockNode.h"
#include "editor/TopmostTouchLayerDelegate.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LocalizedString.h"

using namespace engine;

namespace {

constexpr Color3B kTrashHitColour(147, 112, 219);
constexpr float kTrashTextSize = 18.f;
constexpr float kTrashTextBottom = 5.f;
constexpr float kTrashPictureGap = 4.f;

bool isVisibleInTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

} // namespace

TopmostTouchLayer* TopmostTouchLayer::create() {
    return initOrDelete(new TopmostTouchLayer(), [](TopmostTouchLayer* layer) { return layer->init(); });
}

bool TopmostTouchLayer::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    setSwallowsTouches(false);

    trashBox = LayerColor::create(Color4B::BLACK, visible.width, kTrashBarHeight);
    // Starts just above the visible area, with its bottom edge on the layer's top edge.
    trashBox->setPosition(0.f, visible.height);
    addChild(trashBox, 0);
    Label* text = createLanguageFontLabel(LocalizedString::create("trash_remove"), kTrashTextSize);
    const float textHeight = text->getContentSize().height;
    text->setPosition(visible.width / 2, textHeight / 2 + kTrashTextBottom);
    trashBox->addChild(text, 0);
    Sprite* picture = Sprite::create("res/trash.png");
    // With a text 20 high, the text is centred at 15 and its top is at 25, so the picture begins
    // at 29.
    picture->setPosition(visible.width / 2, text->getPositionY() + textHeight / 2 +
                                                picture->getContentSize().height / 2 + kTrashPictureGap);
    trashBox->addChild(picture, 1);
    return true;
}

void TopmostTouchLayer::setTouchEnabled(bool enabled) {
    // Switched off first, so that enabling starts from a disabled layer with the swallow flag
    // already cleared. Enabling does not forget a finger being followed.
    Layer::setTouchEnabled(false);
    if (!enabled) {
        trackingTouch = nullptr;
        return;
    }
    setSwallowsTouches(false);
    Layer::setTouchEnabled(true);
}

void TopmostTouchLayer::insertDraggingNode(ControlBlockNode* chain) {
    if (!chain) return;
    chain->moveBlockToNodeWithChain(this);
    draggingNode = chain;
    // An offset left from the previous drag would make the new chain jump at its first touch
    // event.
    touchOffset.reset();
    setTrashBoxEnabled(true);
}

ControlBlockNode* TopmostTouchLayer::releaseDraggingNode() {
    ControlBlockNode* chain = draggingNode;
    // Passing null leaves the chain attached to this layer while the drag state is cleared.
    if (chain) _finishDrag(nullptr);
    return chain;
}

void TopmostTouchLayer::setTrashBoxEnabled(bool enabled) {
    const float height = getContentSize().height;
    // Stops a slide still under way, so two moves never compete for the position. In a layer 768
    // high the bar ends at 705 when shown and at 768 when hidden.
    trashBox->stopAllActions();
    trashBox->runAction(
        MoveTo::create(kTrashSlideSeconds, Vec2(0.f, enabled ? height - trashBox->getContentSize().height : height)));
}

bool TopmostTouchLayer::isTouchingTrashBox(ControlBlockNode* chain) const {
    if (!chain) return false;
    // Both rectangles are in this layer's coordinates, so the chain must be a child of this layer.
    // The bar counts where it is now, even in mid-slide.
    const Rect bar(trashBox->getPosition(), trashBox->getContentSize());
    const Rect& body = chain->getBodyRect();
    return bar.intersectsRect(Rect(chain->getPosition() + body.origin, body.size));
}

void TopmostTouchLayer::_placeDraggingNode(Touch* touch) {
    const Vec2 point = convertTouchToNodeSpace(touch);
    // The first call only records the distance. With the chain at (300, 200) and the finger at
    // (310, 220) the offset is (-10, -20); a finger at (350, 260) then puts the chain at (340,
    // 240).
    if (!touchOffset) touchOffset = draggingNode->getPosition() - point;
    draggingNode->setPosition(point + *touchOffset);
}

void TopmostTouchLayer::_colourTrashBox(bool hit) {
    trashBox->setColor(hit ? kTrashHitColour : Color3B::BLACK);
}

bool TopmostTouchLayer::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    if (!isVisibleInTree(this) || trackingTouch) return false;
    trackingTouch = touch;
    // Accepting the touch without a chain keeps its later events coming, which a hand-over in the
    // middle of a press depends on.
    if (!draggingNode) return true;
    _placeDraggingNode(touch);
    _colourTrashBox(isTouchingTrashBox(draggingNode));
    return true;
}

void TopmostTouchLayer::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (touch != trackingTouch || !draggingNode) return;
    _placeDraggingNode(touch);
    // Over the bar the delegate is not told of the drag.
    if (isTouchingTrashBox(draggingNode)) {
        _colourTrashBox(true);
        return;
    }
    if (delegate) delegate->touchLayerDidDragItem(this, draggingNode, touch);
    _colourTrashBox(false);
}

void TopmostTouchLayer::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    _endTouch(touch, true);
}

void TopmostTouchLayer::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    // A cancelled finger never deletes through the trash bar: the chain goes back to the owner.
    _endTouch(touch, false);
}

void TopmostTouchLayer::_endTouch(Touch* touch, bool trashDeletes) {
    if (touch != trackingTouch) return;
    trackingTouch = nullptr;
    if (!draggingNode) return;
    _placeDraggingNode(touch);
    ControlBlockNode* chain = draggingNode;
    if (trashDeletes && isTouchingTrashBox(chain)) {
        const Rect bar(trashBox->getPosition(), trashBox->getContentSize());
        chain->removeBlock(true, Vec2(bar.getMidX(), bar.getMidY()));
        if (delegate) delegate->touchLayerDidDestoryItem(this, chain);
        // It shrinks away on its own; nothing is left to delete.
        chain = nullptr;
    } else if (delegate) {
        // The delegate keeps the chain by moving it to another parent; one still attached here
        // afterwards is removed by _finishDrag.
        delegate->touchLayerDidReleaseItem(this, chain, touch);
    }
    _finishDrag(chain);
}

void TopmostTouchLayer::_finishDrag(ControlBlockNode* chain) {
    if (chain && chain->getParent() == this) chain->removeFromParent();
    draggingNode = nullptr;
    _colourTrashBox(false);
    setTrashBoxEnabled(false);
}
