#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/widgets/TableViewCell.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class MenuItemSprite;
class Ref;
class Touch;
} // namespace engine

class SwipeDeleteTableCellDelegate;

// A table row whose content slides left to reveal a red delete button over its right quarter. On an editable row a
// swipe to the left of more than a quarter of the row's width opens it, one back to the right of more than a quarter
// closes it again, within the same touch too. The row deletes nothing itself: the button tells the delegate. The
// row hears its touches before the table does and passes them on, so the table still scrolls and taps.
class SwipeDeleteTableCell : public engine::TableViewCell {
public:
    static constexpr float kDeleteButtonWidthShare = 0.25f;
    static constexpr float kSwipeWidthShare = 0.25f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kDeleteLabelSize = 18.f;

    static SwipeDeleteTableCell* create(const engine::Size& size);
    ~SwipeDeleteTableCell() override;

    using engine::TableViewCell::init;
    // False only when the node's own init fails.
    bool init(const engine::Size& size);

    // Sizes the content node along and puts the button back at rest, just beyond the right edge.
    void setContentSize(const engine::Size& size) override;
    // The owner's row content, a child of the row at (0, 0); setting it only replaces the pointer.
    virtual engine::Node* getContentNode() const { return _contentNode; }
    virtual void setContentNode(engine::Node* node) { _contentNode = node; }
    virtual SwipeDeleteTableCellDelegate* getDelegate() const { return _delegate; }
    // Not owned.
    virtual void setDelegate(SwipeDeleteTableCellDelegate* delegate) { _delegate = delegate; }

    // A row that is made not editable closes at once (telling the delegate) and stays closed.
    void setCellEditable(bool editable);
    bool isCellEditable() const { return _editable; }
    // Opens or closes the row and tells the delegate; nothing happens when the row is not editable or already so.
    void setEnableDeleteMode(bool on, bool animated);
    bool isDeleteMode() const { return _deleteMode; }
    // For a row the table hands out again: closed at once and silently, nothing sliding.
    void resetEditState();
    engine::MenuItemSprite* getDeleteButton() const { return _deleteButton; }
    void deleteButtonAction(engine::Ref* sender);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

protected:
    SwipeDeleteTableCell() = default;

private:
    engine::Vec2 _buttonRestPosition() const;
    engine::Vec2 _buttonOpenPosition() const;
    void _stopSliding();

    engine::Node* _contentNode = nullptr;              // a child
    SwipeDeleteTableCellDelegate* _delegate = nullptr; // not owned
    engine::MenuItemSprite* _deleteButton = nullptr;   // a child of the row's menu
    bool _editable = true;
    bool _deleteMode = false;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr; // held by the event dispatcher
    engine::Touch* _currentTouch = nullptr;                       // not owned; the dispatcher keeps it while down
    engine::Vec2 _touchStart;
};
