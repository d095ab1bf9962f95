/*
 * Lays out a palette panel, a block canvas with scroll bars and a drag layer, and answers their
 * delegate callbacks. A carried block comes either from a palette section, which makes a new one,
 * or from the canvas, which hands over one it had; both roads turn canvas touches off. The release
 * callback ends the carry by adding the block to the canvas or by passing it on to the destroy
 * callback, and both ends turn canvas touches on again. The callbacks for taps, drags and drops
 * append their own name to reports, so a test can check what was heard and in what order.
 */
#include "tests/editor/EditorFixtureLayer.h"

#include "blocks/ControlBlockNode.h"
#include "editor/BlockScrollView.h"
#include "editor/ControlListView.h"
#include "editor/ControlViewCellSection.h"
#include "editor/EditorConstants.h"
#include "editor/PaletteContents.h"
#include "editor/TopmostTouchLayer.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "ui/UiConstants.h"

#include <algorithm>

using namespace engine;

EditorFixtureLayer* EditorFixtureLayer::create(int projectType) {
    return initOrDelete(new EditorFixtureLayer(),
                        [&](EditorFixtureLayer* layer) { return layer->_build(projectType); });
}

bool EditorFixtureLayer::_build(int type) {
    if (!Layer::init()) return false;
    projectType = type;
    const Size frame = Director::getInstance()->getOpenGLView()->getFrameSize();
    // A tablet frame must be at least three quarters as wide as it is high and wider than 320: 768
    // by 1024 gives exactly 0.75 and passes, while 320 by 400 gives 0.8 but fails on its width.
    isTablet = frame.width / frame.height >= 0.75f && frame.width > 320.f;
    // The member was first built with the tablet flag false, so it is assigned again now that the
    // layout is known.
    hints = HintsBoxController(this, isTablet);
    const Size visible = Director::getInstance()->getVisibleSize();
    const bool licensed = type == kProjectTypeBimlet;

    dragLayer = TopmostTouchLayer::create();
    dragLayer->setPosition(Director::getInstance()->getVisibleOrigin());
    dragLayer->setTouchEnabled(true);
    addChild(dragLayer, kDragLayerZOrder);
    dragLayer->delegate = this;

    // On a tablet the panel fills the left 220, so the bar, background and canvas start beside it;
    // on a phone the panel lies over them and they start at 0.
    const float barX = isTablet ? kPanelWidth : 0.f;
    topBar =
        LayerColor::create(licensed ? Color4B::BLACK : Color4B(44, 53, 78, 255), visible.width - barX, kTopBarHeight);
    topBar->setPosition(barX, visible.height - kTopBarHeight);
    addChild(topBar, 1000);

    if (licensed) {
        Sprite* background = Sprite::create("res/bimlet/bg.jpg");
        const Size picture = background->getContentSize();
        background->setAnchorPoint(Vec2::ZERO);
        background->setPosition(barX, 0.f);
        // The larger ratio makes the picture cover the whole area under the bar. For an area of
        // 800 by 600 and a picture of 400 by 400 the ratios are 2 and 1.5, so 2 is used and the
        // excess runs off the top. A picture without a size is left unscaled, which avoids
        // dividing by zero.
        if (picture.width > 0.f && picture.height > 0.f)
            background->setScale(std::max(topBar->getContentSize().width / picture.width,
                                          (visible.height - kTopBarHeight) / picture.height));
        addChild(background, 0);
    } else {
        addChild(LayerColor::create(Color4B::WHITE, visible.width, visible.height), 0);
    }

    // The canvas gets what the bar and panel leave: a visible size of 800 by 600 gives 580 by 537
    // on a tablet and 800 by 537 on a phone.
    const Size canvasSize(topBar->getContentSize().width, visible.height - kTopBarHeight);
    blockScrollView = BlockScrollView::create(canvasSize);
    blockScrollView->setPosition(barX, 0.f);
    blockScrollView->delegate = this;
    blockScrollView->setMinScale(0.5f);
    blockScrollView->setMaxScale(1.0f);
    addChild(blockScrollView, kCanvasZOrder);
    scrollBars.attach(this, blockScrollView);

    controlPanel =
        LayerColor::create(licensed ? Color4B(32, 32, 32, 255) : Color4B(44, 62, 80, 255), kPanelWidth, visible.height);
    // Starts just off the left edge. The end of the build moves it to 0 on a tablet; on a phone it
    // stays out there, hidden.
    controlPanel->setPosition(-kPanelWidth, 0.f);
    addChild(controlPanel, kPalettePanelZOrder);
    LayerColor* header =
        LayerColor::create(licensed ? Color4B(74, 74, 74, 255) : Color4B(51, 97, 161, 255), kPanelWidth, kTopBarHeight);
    header->setPosition(0.f, visible.height - kTopBarHeight);
    controlPanel->addChild(header, 0);
    controlListView = ControlListView::create(Size(kPanelWidth, visible.height - kTopBarHeight));
    controlListView->delegate = this;
    controlPanel->addChild(controlListView, 1);
    PaletteContents::constructListView(controlListView, type);
    if (isTablet)
        controlPanel->setPositionX(0.f);
    else
        controlPanel->setVisible(false);
    return true;
}

void EditorFixtureLayer::scrollViewDidScroll(ScrollView* view) {
    // A scroll of the palette or of the canvas closes the hint box, but only the canvas has bars
    // to update, so the sender is compared.
    if (view == blockScrollView) scrollBars.canvasDidScroll(blockScrollView);
    if (view == blockScrollView || view == controlListView) hints.removeHintView();
}

void EditorFixtureLayer::scrollViewDidZoom(ScrollView* view) {
    if (view == blockScrollView) scrollBars.canvasDidZoom(blockScrollView);
}

void EditorFixtureLayer::cellDidTouched(ControlListView*, ControlViewCell*) {
    reports.push_back("cellDidTouched");
    hints.removeHintView();
}

void EditorFixtureLayer::cellSectionDidDragout(ControlListView*, ControlViewCellSection* section) {
    reports.push_back("cellSectionDidDragout");
    lastSection = section;
    hints.removeHintView();
    ControlBlockNode* block = ControlBlockNode::createBlockWithType(projectType, section->getControlType());
    // Without a block the canvas must keep its touches, since no release would follow to turn them
    // on again.
    if (!block) return;
    // The section's lower left corner goes through world space into this layer, then down by the
    // tail offset: a corner at y 200 with an offset of 12 puts the block at 188.
    Vec2 corner = convertToNodeSpace(section->convertToWorldSpace(Vec2::ZERO));
    block->setPosition(corner.x, corner.y - block->getTailAttachOffset().y);
    // The drag layer lies outside the canvas, so the block has to take on the canvas zoom itself
    // to match the blocks there.
    block->setScale(blockScrollView->getZoomScale());
    dragLayer->insertDraggingNode(block);
    blockScrollView->setTouchEnabled(false);
    AudioEngine::getInstance()->playEffect(kClickSound);
}

void EditorFixtureLayer::cellSectionDidTouched(ControlListView*, ControlViewCellSection* section) {
    reports.push_back("cellSectionDidTouched");
    lastSection = section;
    hints.cellSectionDidTouched(section);
}

void EditorFixtureLayer::blockDidPick(BlockScrollView*, ControlBlockNode* block) {
    reports.push_back("blockDidPick");
    lastBlock = block;
    block->setScale(blockScrollView->getZoomScale());
    dragLayer->insertDraggingNode(block);
    blockScrollView->setTouchEnabled(false);
}

void EditorFixtureLayer::blockDidPress(BlockScrollView*, ControlBlockNode* block) {
    reports.push_back("blockDidPress");
    lastBlock = block;
}

void EditorFixtureLayer::scrollViewDidChangeContentSize(BlockScrollView* view) {
    scrollBars.canvasDidChangeContentSize(view);
}

void EditorFixtureLayer::touchLayerDidDragItem(TopmostTouchLayer*, ControlBlockNode* block, Touch*) {
    reports.push_back("touchLayerDidDragItem");
    blockScrollView->examineBlockOnView(block);
}

void EditorFixtureLayer::touchLayerDidReleaseItem(TopmostTouchLayer* layer, ControlBlockNode* block, Touch* touch) {
    reports.push_back("touchLayerDidReleaseItem");
    lastBlock = block;
    // The canvas applies its own zoom to the blocks it holds. A block that kept 0.5 from the carry
    // would be shrunk twice, to 0.25.
    block->setScale(1.f);
    // The rectangle below is built from the canvas position, which is given in the parent's space,
    // so the touch is converted to that space too.
    const Vec2 point = blockScrollView->getParent()->convertTouchToNodeSpace(touch);
    if (!Rect(blockScrollView->getPosition(), blockScrollView->getViewSize()).containsPoint(point)) {
        // Called directly, so a drop outside the canvas view records the release first and the
        // destroy right after it.
        touchLayerDidDestoryItem(layer, block);
        return;
    }
    blockScrollView->addBlockNode(block);
    blockScrollView->setTouchEnabled(true);
}

void EditorFixtureLayer::touchLayerDidDestoryItem(TopmostTouchLayer*, ControlBlockNode* block) {
    reports.push_back("touchLayerDidDestoryItem");
    lastBlock = block;
    blockScrollView->alignAllNodes(true);
    blockScrollView->setTouchEnabled(true);
}
