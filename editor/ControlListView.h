#pragma once

#include "engine/base/RefVector.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/ScrollViewDelegate.h"

namespace engine {
class Action;
} // namespace engine

class ControlListViewDelegate;
class ControlViewCell;
class ControlViewCellSection;

// The palette: a vertical list of categories, stacked from the top of its container. A tap on a header opens or
// closes the category, a tap on an entry asks for its hint, and a long press on an entry takes a new block of its
// kind out. It is its own scroll-view delegate and passes scrolls on to its delegate. The categories are listed
// (retained) and are children of the container once laid out.
class ControlListView : public engine::ScrollView, public engine::ScrollViewDelegate {
public:
    static constexpr float kMoveSeconds = 0.2f;

    static ControlListView* create(const engine::Size& viewSize, engine::Node* container = nullptr);
    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container = nullptr) override;
    ~ControlListView() override;

    // Keeps the list anchored at its top: what is on screen stays where it is when the content grows or shrinks.
    void setContentSize(const engine::Size& size) override;

    void addControlViewCells(ControlViewCell* cell);
    // Closes every category and stacks them from the top; shows the top of the list.
    void reloadData();
    // Out-of-range indices do nothing.
    void setCellEnableAtIndex(bool enabled, int index);
    void expandCellAtIndex(int index);
    // Restacks the categories after some opened or closed: the first at once, the rest with a short move.
    void rearrangeListPosition();

    void schuduleLongPressSection(ControlViewCellSection* section);
    void unscheduleLongPressSection();
    void executeLongPress(ControlViewCellSection* section);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    const engine::RefVector<ControlViewCell*>& getCells() const { return cells; }
    ControlViewCellSection* getTouchedSection() const { return touchedSection; }
    bool isLongPressScheduled() const { return longPressAction != nullptr; }

    ControlListViewDelegate* delegate = nullptr; // not owned; written by the owner

private:
    ControlListView();
    void _calculateContainerHeight();
    ControlViewCell* _cellAtContainerPoint(const engine::Vec2& point) const;
    void _forgetTouched();

    engine::Action* longPressAction = nullptr; // retained while scheduled
    engine::RefVector<ControlViewCell*> cells;
    ControlViewCell* touchedCell = nullptr;           // listed in cells
    ControlViewCellSection* touchedSection = nullptr; // listed in a cell
};
