/*
 * Keeps the tree a scene is made of and hands life-cycle calls, colour, opacity and drawing down
 * from parent to child. Children stay sorted by z, which visiting and draw-order numbering both
 * depend on. A setter stores its value and then reports the kind of change, which asks for a
 * redraw and, where needed, drops cached bounds up the tree or marks the scene's draw order stale.
 * Actions, schedules and listeners live in the director's services under the node's address:
 * entering the scene resumes them, leaving pauses them, and cleanup or destruction takes them out.
 * Callbacks may change the tree in the middle of a walk, so walks use copies or check the parent
 * again.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/backend/Renderer.h"
#include "engine/base/InitOrDelete.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// The product is taken as int, so it cannot overflow, and the division rounds down. 255 leaves a
// value as it is; 128 by 128 gives 64.
uint8_t multiply(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>(value * by / 255);
}
} // namespace

Node* Node::create() {
    return initOrDelete(new Node(), [](Node* node) { return node->init(); });
}

Node::Node() = default;

bool Node::init() {
    return true;
}

Node::~Node() {
    // A child that someone else retains outlives this node and must not keep a pointer to it.
    for (Node* child : _children)
        child->_parent = nullptr;
    // Nothing may call into a dead node: no listener, no schedule, no paused mark left behind for a node that
    // happens to be made at the same address later.
    Director* director = Director::getInstance();
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    // Actions need no removal here, as a running action retains its target; only the paused mark
    // has to go.
    director->getActionManager()->resumeTarget(this);
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->getLocalZOrder(), child->getTag());
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->getTag());
}

// The other overloads end up here. Tag and z are written only after both checks, so a refused
// child keeps the ones it had.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    if (child->_parent) {
        Log::write(LogPriority::Error, "Node", "addChild: the child has a parent already; not added");
        return;
    }
    if (_isInside(child)) {
        Log::write(LogPriority::Error, "Node", "addChild: a node cannot be its own descendant; not added");
        return;
    }
    child->_tag = tag;
    child->_localZOrder = localZOrder;
    // Finds the place after all equal z values: adding z 0 to children at 0, 0 and 1 gives index
    // 2.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->_localZOrder; });
    _children.insert(static_cast<std::size_t>(at - _children.begin()), child);
    child->_parent = this;
    // Settled before onEnter, so the child's callbacks already read the look it has under this
    // parent. 255 and white are the neutral factors for a parent that does not cascade.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    _drawOrderChanged();
    // A child joining a running node has missed the calls its parent got, so it is given both at
    // once.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    onChildrenChanged();
    _extentChanged();
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    // Named first, so that an onEnter called from addChild can already read the name.
    child->setName(name);
    addChild(child, localZOrder, child->getTag());
}

Node* Node::getChildByTag(int tag) const {
    // Walked from the end, because the last child is drawn in front. Only direct children are
    // searched.
    for (auto it = _children.data().rbegin(); it != _children.data().rend(); ++it)
        if ((*it)->_tag == tag) return *it;
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so this node may be gone when removeChild
    // returns; no member may be touched after it.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    // The child may be the caller's own node (a popup closing itself); it lives until this returns.
    child->retain();
    // The child is still attached during these calls, so its exit callbacks can reach the parent
    // and the scene.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // An exit callback or a cleanup override may have removed the child already. Checking again
    // keeps it from being erased twice and the change hook from being called twice for one
    // removal.
    if (child->_parent == this) {
        child->_parent = nullptr;
        _children.eraseObject(child);
        _drawOrderChanged();
        onChildrenChanged();
        _extentChanged();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // removeChild edits the live list, so the walk needs a copy. The parent check passes over a
    // child that a callback has removed or moved in the meantime.
    RefVector<Node*> children = _children;
    for (auto it = children.data().rbegin(); it != children.data().rend(); ++it)
        if ((*it)->_parent == this) removeChild(*it, cleanup);
}

void Node::setParentKeepingWorldPlace(Node* newParent) {
    if (!newParent) {
        Log::write(LogPriority::Error, "Node", "setParentKeepingWorldPlace: no new parent; not moved");
        return;
    }
    if (newParent->_isInside(this)) {
        Log::write(LogPriority::Error, "Node", "setParentKeepingWorldPlace: a node cannot be its own descendant");
        return;
    }
    if (_parent && _parent->_root() != newParent->_root()) {
        Log::write(LogPriority::Error, "Node", "setParentKeepingWorldPlace: the parents are not in one scene");
        return;
    }
    // The origin lies L * anchor before the anchor point (L: this node's own scale and turn), and the position
    // names the anchor point, or the corner for a node that ignores its anchor.
    const Vec2 origin = newParent->convertToNodeSpace(convertToWorldSpace(Vec2::ZERO));
    const Vec2 anchor = getAnchorPointInPoints();
    const Vec2 corner = isIgnoreAnchorPointForPosition() ? anchor : Vec2::ZERO;
    // Worked out before the move, since the conversion to world space climbs through the old
    // parents. With scale 2, no turn and the anchor point at 50, 25, an origin of 10, 10 gives the
    // position 110, 60.
    setPosition(origin + getNodeToParentTransform().applyToVector(anchor) - corner);
    // The node may be held by nothing but its old parent.
    retain();
    // In a running tree this pauses the node's actions, schedules and listeners, and the addChild
    // below resumes them through onEnter. Cleaning up here would lose them.
    removeFromParentAndCleanup(false);
    newParent->addChild(this);
    release();
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    _localZOrder = z;
    if (!_parent) return;
    Node* parent = _parent;
    retain();
    // Taken out before the search, because its z has already changed and upper_bound needs a
    // sorted list. With A, B and C at 0, 1 and 2, setting A to 1 gives B, A, C. The retain above
    // holds the node while it is in no list.
    parent->_children.eraseObject(this);
    auto at = std::upper_bound(parent->_children.begin(), parent->_children.end(), z,
                               [](int zz, const Node* n) { return zz < n->_localZOrder; });
    parent->_children.insert(static_cast<std::size_t>(at - parent->_children.begin()), this);
    _shownChanged();
    release();
    parent->_drawOrderChanged();
}

void Node::setPosition(const Vec2& position) {
    if (position == getPosition()) return;
    _transform.setPosition(position);
    _placeChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == getAnchorPoint()) return;
    _transform.setAnchorPoint(anchor);
    _placeChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == isIgnoreAnchorPointForPosition()) return;
    _transform.setIgnoreAnchorPointForPosition(ignore);
    _placeChanged();
}

void Node::setContentSize(const Size& size) {
    if (size == getContentSize()) return;
    _transform.setContentSize(size);
    // The size can alter what this node itself paints, so its own bounds are dropped too, not just
    // its ancestors'.
    _extentChanged();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    // Goes through the virtual setter of each axis, so an override of those sees a uniform scale
    // as well.
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (scaleX == getScaleX()) return;
    _transform.setScaleX(scaleX);
    _placeChanged();
}

void Node::setScaleY(float scaleY) {
    if (scaleY == getScaleY()) return;
    _transform.setScaleY(scaleY);
    _placeChanged();
}

void Node::setRotation(float degrees) {
    if (degrees == getRotation()) return;
    _transform.setRotation(degrees);
    _placeChanged();
}

void Node::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    // Subtree bounds count hidden nodes too, so showing or hiding leaves them valid and a redraw
    // is enough.
    _shownChanged();
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacityEnabled ? _parent->_displayedOpacity : 255);
}

// Takes the parent's displayed opacity, or 255 from a parent that does not cascade. An own opacity
// of 200 under 128 shows as 100, and a cascading node passes that 100 on to its children.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    const uint8_t displayed = multiply(_realOpacity, parentOpacity);
    if (displayed != _displayedOpacity) _shownChanged();
    _displayedOpacity = displayed;
    if (!_cascadeOpacityEnabled) return;
    for (Node* child : _children)
        child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor : Color3B::WHITE);
}

// The same walk as for opacity, channel by channel, with white as the neutral parent colour.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    const Color3B displayed(multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                            multiply(_realColor.b, parentColor.b));
    if (displayed != _displayedColor) _shownChanged();
    _displayedColor = displayed;
    if (!_cascadeColorEnabled) return;
    for (Node* child : _children)
        child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == _cascadeOpacityEnabled) return;
    _cascadeOpacityEnabled = enabled;
    // The children are updated directly, because updateDisplayedOpacity stops at a node with
    // cascading off. Passing 255 then takes this node's share out of their displayed values.
    uint8_t passed = enabled ? _displayedOpacity : 255;
    for (Node* child : _children)
        child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == _cascadeColorEnabled) return;
    _cascadeColorEnabled = enabled;
    Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children)
        child->updateDisplayedColor(passed);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent goes on the left, so the node's own transform is applied first and the root's
    // last.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With a size of 100 x 50 and a centred anchor, the node's lower-left corner comes out as -50,
    // -25.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    // Built from the content size alone; children that reach outside it are not counted.
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, size.width, size.height));
}

void Node::onEnter() {
    // Set before the children are walked, so that addChild enters a node added by a callback. The
    // running check below then skips a child that was taken out and put back, as it has been
    // entered already.
    _running = true;
    resume();
    // A child's own onEnter may add or remove its siblings; the copy keeps the walk valid.
    RefVector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    RefVector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the walk, so a child added by an exit callback is not entered.
    _running = false;
    RefVector<Node*> children = _children;
    for (Node* child : children)
        if (child->_parent == this && child->_running) child->onExit();
}

Scene* Node::getScene() const {
    // Gives null when the topmost node is not a Scene, as in a tree not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(_root()));
}

const Node* Node::_root() const {
    const Node* root = this;
    while (root->_parent)
        root = root->_parent;
    return root;
}

bool Node::_isInside(const Node* node) const {
    for (const Node* up = this; up; up = up->_parent)
        if (up == node) return true;
    return false;
}

// removeChild may call this for a node that is not running: its actions and schedules are only
// paused then, and would stay with the services.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    RefVector<Node*> children = _children;
    for (Node* child : children)
        child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused, and onEnter resumes it. An action
    // given to a node before addChild therefore starts when the node enters the scene.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, !_running);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, Scheduler::kRepeatForever, 0.f,
                                                      !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Interval 0 with no repeats: the callback runs once, after the delay. Its key can be passed
    // to unschedule before that to call it off.
    Director::getInstance()->getScheduler()->schedule(callback, this, 0.f, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    Director* director = Director::getInstance();
    // The three services are paused separately, so each must be told; resume has to name the same
    // three.
    director->getActionManager()->pauseTarget(this);
    director->getScheduler()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getActionManager()->resumeTarget(this);
    director->getScheduler()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

namespace {
// Shared by all nodes and not owned: the rectangle must live for as long as this points to it.
const Rect* gVisitCullRect = nullptr;
} // namespace

void Node::setVisitCullRect(const Rect* worldRect) {
    gVisitCullRect = worldRect;
}

const Rect* Node::getVisitCullRect() {
    return gVisitCullRect;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!_visible || _drawnByParent) return;
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    Rect clipRect;
    if (!getClipRect(clipRect)) {
        _visitSubtree(renderer, nodeToWorld);
        return;
    }
    const Rect clip = nodeToWorld.apply(clipRect);
    renderer.pushClip(clip);
    // Nothing outside the clip shows, so children wholly outside it need not be visited.
    const Rect* outside = gVisitCullRect;
    // Without a cull rectangle none is set here, so the subtree is clipped but not culled. With
    // one, the pointer names this local, so it must be put back before returning; the siblings
    // visited next need the wider rectangle as well.
    const Rect inside = outside ? outside->intersection(clip) : clip;
    if (outside) gVisitCullRect = &inside;
    _visitSubtree(renderer, nodeToWorld);
    gVisitCullRect = outside;
    renderer.popClip();
}

void Node::_visitSubtree(Renderer& renderer, const AffineTransform& nodeToWorld) {
    bool drawsItself = true;
    if (const Rect* cull = gVisitCullRect) {
        Rect bounds;
        // A subtree that paints nothing, or nothing inside the cull rectangle, ends here. Past
        // this the node is tested alone, since it may lie outside while one of its children still
        // shows.
        if (!_getSubtreeBounds(bounds) || !nodeToWorld.apply(bounds).intersectsRect(*cull)) return;
        Rect drawn;
        drawsItself = getDrawnRect(drawn) && nodeToWorld.apply(drawn).intersectsRect(*cull);
    }
    // Indexes re-read the live list, so a draw that removes a child cannot leave a dangling iterator.
    std::size_t i = 0;
    // Negative z values come first in the sorted list, and i carries over to the second loop. With
    // children at -1, 0 and 2, the first is visited, then this node draws, then the other two are
    // visited.
    for (; i < _children.size() && _isDrawnBehind(_children[i]); ++i)
        _children[i]->visit(renderer, nodeToWorld);
    if (drawsItself) draw(renderer, nodeToWorld);
    for (; i < _children.size(); ++i)
        _children[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

bool Node::getClipRect(Rect&) const {
    return false;
}

bool Node::getDrawnRect(Rect& rect) const {
    // A negative size paints from the origin the other way; the bounds built from this rectangle must hold it.
    rect = Rect(Vec2::ZERO, getContentSize()).normalized();
    return true;
}

bool Node::_getSubtreeBounds(Rect& bounds) const {
    if (!_subtreeBoundsKnown) {
        _subtreePaints = getDrawnRect(_subtreeBounds);
        for (const Node* child : _children) {
            Rect childBounds;
            // Every child is asked, whether it paints or not, so known bounds here mean known
            // bounds all the way down. _extentChanged relies on that when it stops early.
            if (!child->_getSubtreeBounds(childBounds)) continue;
            childBounds = child->getNodeToParentTransform().apply(childBounds);
            // When nothing has painted so far, the child's rectangle replaces the unset one
            // instead of being joined to it. A 10 x 10 node with a 10 x 10 child whose corner is
            // at 20, 0 covers 30 x 10.
            _subtreeBounds = _subtreePaints ? _subtreeBounds.unionWithRect(childBounds) : childBounds;
            _subtreePaints = true;
        }
        _subtreeBoundsKnown = true;
    }
    bounds = _subtreeBounds;
    return _subtreePaints;
}

void Node::_extentChanged() {
    // Every ancestor of a node that does not know its bounds does not know its own (working a node's bounds out
    // works out its whole subtree's), so the walk can stop at the first one that does not.
    for (Node* node = this; node && node->_subtreeBoundsKnown; node = node->_parent)
        node->_subtreeBoundsKnown = false;
    _shownChanged();
}

void Node::_placeChanged() {
    // This node's own bounds are in its own space and stay valid, so the walk starts at the
    // parent.
    if (_parent) _parent->_extentChanged();
    _shownChanged();
}

// Must take the same path as _visitSubtree, or the numbers would no longer match the drawing. With
// children at z -1 and 0 and next at 0, the first child gets 0, this node 1 and the second child
// 2.
void Node::_collectDrawOrder(std::unordered_map<const Node*, int>& order, int& next) const {
    std::size_t i = 0;
    for (; i < _children.size() && _isDrawnBehind(_children[i]); ++i)
        _children[i]->_collectDrawOrder(order, next);
    order[this] = next++;
    for (; i < _children.size(); ++i)
        _children[i]->_collectDrawOrder(order, next);
}

void Node::_drawOrderChanged() {
    // A tree with no scene on top has nothing to mark; addChild marks the scene when the tree
    // joins it.
    if (Scene* scene = getScene()) scene->_drawOrderDirty = true;
}

void Node::_shownChanged() {
    // Nodes off the running scene are not drawn; adding them to it counts as the change.
    if (_running) Director::getInstance()->setNeedsRedraw();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

} // namespace engine
