#pragma once

#include "engine/widgets/ScrollViewDelegate.h"

class BlockScrollView;
class ControlBlockNode;

// What the canvas tells its owner: a long press lifted a block (with the blocks below it) out of its chain, a block
// was tapped, the content size changed.
class BlockScrollViewDelegate : public engine::ScrollViewDelegate {
public:
    virtual void blockDidPick(BlockScrollView* view, ControlBlockNode* block) = 0;
    virtual void blockDidPress(BlockScrollView* view, ControlBlockNode* block) {
        (void)view;
        (void)block;
    }
    virtual void scrollViewDidChangeContentSize(BlockScrollView* view) = 0;
};
