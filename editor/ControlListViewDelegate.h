#pragma once

#include "engine/widgets/ScrollViewDelegate.h"

class ControlListView;
class ControlViewCell;
class ControlViewCellSection;

// What the palette tells its owner: a category header was tapped, an entry was long-pressed (a new block of its
// kind is to be carried), an entry was tapped.
class ControlListViewDelegate : public engine::ScrollViewDelegate {
public:
    virtual void cellDidTouched(ControlListView* list, ControlViewCell* cell) = 0;
    virtual void cellSectionDidDragout(ControlListView* list, ControlViewCellSection* section) = 0;
    virtual void cellSectionDidTouched(ControlListView* list, ControlViewCellSection* section) = 0;
};
