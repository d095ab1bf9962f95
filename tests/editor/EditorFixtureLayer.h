#pragma once

#include "editor/BlockScrollViewDelegate.h"
#include "editor/CanvasScrollBars.h"
#include "editor/ControlListViewDelegate.h"
#include "editor/HintsBoxController.h"
#include "editor/TopmostTouchLayerDelegate.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class LayerColor;
} // namespace engine

class BlockScrollView;
class ControlListView;
class TopmostTouchLayer;

// The editor's pieces laid out as the editor scene lays them out (palette panel, canvas with its scroll bars, drag
// layer, hint box), with the scene's side of their delegates kept to what the tests need: the scroll bars are kept up,
// a long-pressed palette entry or canvas block is carried by the drag layer and dropped back on the canvas, and every
// report is recorded by name.
class EditorFixtureLayer : public engine::Layer,
                           public ControlListViewDelegate,
                           public TopmostTouchLayerDelegate,
                           public BlockScrollViewDelegate {
public:
    static constexpr float kPanelWidth = 220.f;
    static constexpr float kTopBarHeight = 63.f;

    static EditorFixtureLayer* create(int projectType);

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    void cellDidTouched(ControlListView* list, ControlViewCell* cell) override;
    void cellSectionDidDragout(ControlListView* list, ControlViewCellSection* section) override;
    void cellSectionDidTouched(ControlListView* list, ControlViewCellSection* section) override;
    void blockDidPick(BlockScrollView* view, ControlBlockNode* block) override;
    void blockDidPress(BlockScrollView* view, ControlBlockNode* block) override;
    void scrollViewDidChangeContentSize(BlockScrollView* view) override;
    void touchLayerDidDragItem(TopmostTouchLayer* layer, ControlBlockNode* block, engine::Touch* touch) override;
    void touchLayerDidReleaseItem(TopmostTouchLayer* layer, ControlBlockNode* block, engine::Touch* touch) override;
    void touchLayerDidDestoryItem(TopmostTouchLayer* layer, ControlBlockNode* block) override;

    // The reports heard, by callback name, scrolls left out.
    std::vector<std::string> reports;
    ControlBlockNode* lastBlock = nullptr;
    ControlViewCellSection* lastSection = nullptr;

    int projectType = 0;
    bool isTablet = false;
    engine::LayerColor* topBar = nullptr;
    engine::LayerColor* controlPanel = nullptr;
    ControlListView* controlListView = nullptr;
    BlockScrollView* blockScrollView = nullptr;
    CanvasScrollBars scrollBars;
    TopmostTouchLayer* dragLayer = nullptr;
    HintsBoxController hints{this, false};

private:
    EditorFixtureLayer() = default;
    bool _build(int projectType);
};
