/*
 * Builds a table row from a content node and a delete button in a menu above it, and slides both
 * sideways by the button's width. One finger's horizontal travel is turned into calls to
 * setEnableDeleteMode, which flips the state, moves the nodes and then tells the delegate;
 * resetEditState does the closing part without that call. The button's two places are computed
 * from the row's current size. After init, the methods rely on the button being there, while the
 * content node may be null.
 */
#include "app/SwipeDeleteTableCell.h"

#include "app/SwipeDeleteTableCellDelegate.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/InitOrDelete.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "ui/LanguageFontLabel.h"
#include "ui/LocalizedString.h"

using namespace engine;

namespace {

const Color4B kDeleteColor(255, 51, 51, 255);
const Color4B kDeletePressedColor(255, 102, 102, 255);
constexpr int kDeleteMenuZOrder = 1;

// Builds one face of the button. It is called once for each face, as a node can hang under only
// one parent.
Node* createDeleteImage(const Color4B& color, const Size& size) {
    LayerColor* image = LayerColor::create(color, size.width, size.height);
    Label* caption =
        createLanguageFontLabel(LocalizedString::create("delete_cell"), SwipeDeleteTableCell::kDeleteLabelSize);
    caption->setPosition(size.width / 2, size.height / 2);
    image->addChild(caption);
    return image;
}

} // namespace

SwipeDeleteTableCell* SwipeDeleteTableCell::create(const Size& size) {
    return initOrDelete(new SwipeDeleteTableCell(), [&size](SwipeDeleteTableCell* cell) { return cell->init(size); });
}

SwipeDeleteTableCell::~SwipeDeleteTableCell() = default;

bool SwipeDeleteTableCell::init(const Size& size) {
    if (!TableViewCell::init()) return false;
    _delegate = nullptr;
    _editable = true;
    _deleteMode = false;
    _currentTouch = nullptr;

    _contentNode = Node::create();
    _contentNode->setPosition(Vec2::ZERO);
    addChild(_contentNode);

    // A row of 320 by 60 gets a button of 80 by 60.
    Size buttonSize(kDeleteButtonWidthShare * size.width, size.height);
    _deleteButton = MenuItemSprite::create(createDeleteImage(kDeleteColor, buttonSize),
                                           createDeleteImage(kDeletePressedColor, buttonSize),
                                           [this](Ref* sender) { deleteButtonAction(sender); });
    // A closed row's button lies outside the row; where no table clips it, it must still take no touch.
    _deleteButton->setEnabled(false);
    Menu* menu = Menu::create(_deleteButton);
    // With the menu at the row's origin, button positions computed in row coordinates hold inside
    // it unchanged.
    menu->setPosition(Vec2::ZERO);
    addChild(menu, kDeleteMenuZOrder);

    // Has to follow the creation of both children: the override sizes the content node and places
    // the button, and skips whichever is still null.
    setContentSize(size);

    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

void SwipeDeleteTableCell::setContentSize(const Size& size) {
    TableViewCell::setContentSize(size);
    if (_contentNode) _contentNode->setContentSize(size);
    if (_deleteButton) _deleteButton->setPosition(_buttonRestPosition());
}

// Gives the button's centre. In a row 320 wide with a button 80 wide, x is 360 at rest and 280
// when open, where the button covers 240 to 320.
Vec2 SwipeDeleteTableCell::_buttonRestPosition() const {
    const Size& size = getContentSize();
    return Vec2(size.width + _deleteButton->getContentSize().width / 2, size.height / 2);
}

Vec2 SwipeDeleteTableCell::_buttonOpenPosition() const {
    const Size& size = getContentSize();
    return Vec2(size.width - _deleteButton->getContentSize().width / 2, size.height / 2);
}

// Stops every action on the two nodes, so one that the owner runs on the content node itself ends
// here too.
void SwipeDeleteTableCell::_stopSliding() {
    if (_contentNode) _contentNode->stopAllActions();
    _deleteButton->stopAllActions();
}

void SwipeDeleteTableCell::setCellEditable(bool editable) {
    // Closing must come first: once _editable is false, setEnableDeleteMode returns without doing
    // anything.
    if (!editable) setEnableDeleteMode(false, false);
    _editable = editable;
}

void SwipeDeleteTableCell::setEnableDeleteMode(bool on, bool animated) {
    // The comparison with the current mode also means that a finger moving on past the threshold
    // starts one slide and one delegate call, not one per move event.
    if (!_editable || on == _deleteMode) return;
    _deleteMode = on;
    // Content and button travel the same distance in the same time, so they stay edge to edge: for
    // a button 80 wide, 0 to -80 and 360 to 280.
    const Vec2 contentTarget = on ? Vec2(-_deleteButton->getContentSize().width, 0.f) : Vec2::ZERO;
    const Vec2 buttonTarget = on ? _buttonOpenPosition() : _buttonRestPosition();
    // Also when not animated: a slide still running would carry the nodes past the positions set here.
    _stopSliding();
    _deleteButton->setEnabled(on);
    if (animated) {
        if (_contentNode) _contentNode->runAction(MoveTo::create(kSlideSeconds, contentTarget));
        _deleteButton->runAction(MoveTo::create(kSlideSeconds, buttonTarget));
    } else {
        if (_contentNode) _contentNode->setPosition(contentTarget);
        _deleteButton->setPosition(buttonTarget);
    }
    if (!_delegate) return;
    if (on)
        _delegate->cellDidEnableEdittingMode(this, _currentTouch);
    else
        _delegate->cellDidDisableEdittingMode(this, _currentTouch);
}

// Does not go through setEnableDeleteMode, which would tell the delegate and would return early
// for a row already marked closed, although its closing slide may still be running. Whether the
// row is editable is left as it was.
void SwipeDeleteTableCell::resetEditState() {
    _deleteMode = false;
    _stopSliding();
    if (_contentNode) _contentNode->setPosition(Vec2::ZERO);
    _deleteButton->setEnabled(false);
    _deleteButton->setPosition(_buttonRestPosition());
}

void SwipeDeleteTableCell::deleteButtonAction(Ref* sender) {
    (void)sender;
    if (_delegate) _delegate->cellDidPressDelete(this);
}

bool SwipeDeleteTableCell::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    // Half-open, so a finger on the line between two rows belongs to one of them only.
    if (point.x < 0.f || point.y < 0.f || point.x >= size.width || point.y >= size.height) return false;
    _currentTouch = touch;
    _touchStart = point;
    return true;
}

void SwipeDeleteTableCell::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    // Only the latest finger on the row moves it; the start is measured against that finger alone.
    if (touch != _currentTouch) return;
    // Positive when the finger has moved left. The start stays put when the row opens, so closing
    // in the same touch means going back beyond it: in a row 320 wide, a touch begun at x 200
    // opens left of 120 and closes right of 280. Exactly 80 either way does nothing.
    const float leftward = _touchStart.x - convertToNodeSpace(touch->getLocation()).x;
    const float threshold = kSwipeWidthShare * getContentSize().width;
    if (leftward > threshold)
        setEnableDeleteMode(true, true);
    else if (leftward < -threshold)
        setEnableDeleteMode(false, true);
}

void SwipeDeleteTableCell::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    // An earlier finger that lifts after a newer one has taken over must not end the newer one's
    // tracking.
    if (touch == _currentTouch) _currentTouch = nullptr;
}

void SwipeDeleteTableCell::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    if (touch == _currentTouch) _currentTouch = nullptr;
}
