#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/LocalTransform.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Action;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;

// The scene-graph node. A node owns (retains) its children; the parent pointer is not owned. Children are kept in
// draw order: ascending local z-order, ties by insertion order. Sprites, labels and menu items anchor at their
// centre; a plain node, layers and scroll views at their lower-left corner.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Hierarchy. addChild retains the child; removing releases it. A child that already has a parent, or is an
    // ancestor of this node, is refused (and logged). Every removal goes through the virtual removeChild. Removing
    // with cleanup stops the child's actions, schedules and event listeners (recursively) so nothing calls into it
    // afterwards.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Front-most match (the last one in draw order).
    Node* getChildByTag(int tag) const;
    const RefVector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves this node (with its subtree) under `newParent` keeping its origin where it is on screen: detached
    // without cleanup, so its actions, schedules and listeners go on, added at its own z and tag, and given the
    // position that puts its origin back on the same world point. Its own scale and rotation stay as they are, for
    // the caller to set (a block lifted off a zoomed canvas takes the zoom). A parentless node's position counts as
    // a world point. Refused (and logged) when the new parent is null, is this node or lies inside it, or is in
    // another tree than the current parent.
    void setParentKeepingWorldPlace(Node* newParent);

    // Moves the node in its parent's draw order; equal z keeps the order in which the z was set.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    // Not owned.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // Geometry, in the parent's space (design units, y up).
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _transform.getPosition(); }
    void setPositionX(float x) { setPosition(Vec2(x, getPositionY())); }
    void setPositionY(float y) { setPosition(Vec2(getPositionX(), y)); }
    float getPositionX() const { return _transform.getPosition().x; }
    float getPositionY() const { return _transform.getPosition().y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _transform.getAnchorPoint(); }
    Vec2 getAnchorPointInPoints() const { return _transform.getAnchorPointInPoints(); }
    // Layers place themselves by their lower-left corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _transform.isIgnoreAnchorPointForPosition(); }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _transform.getContentSize(); }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The X scale (as a phone engine reports it when both differ).
    float getScale() const { return _transform.getScaleX(); }
    float getScaleX() const { return _transform.getScaleX(); }
    float getScaleY() const { return _transform.getScaleY(); }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return _transform.getRotation(); }
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // Opacity and colour. The displayed values multiply the parent's displayed ones when the parent cascades.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Transforms. World space is the running scene's space (design units); a parentless node uses the identity
    // for its missing ancestors.
    const AffineTransform& getNodeToParentTransform() const { return _transform.getToParent(); }
    const AffineTransform& getParentToNodeTransform() const { return _transform.getFromParent(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The node's rectangle (0, 0, content size) in its parent's space.
    Rect getBoundingBox() const;
    // Whether touches at the world point may reach this node's children. A node that clips its children's drawing
    // hides them from touches outside the clip as well; a plain node hides nothing.
    virtual bool isPointInsideClip(const Vec2& worldPoint) const {
        (void)worldPoint;
        return true;
    }

    // Life in the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // The scene this node is in, or null.
    Scene* getScene() const;
    // Stops actions, scheduled callbacks and event listeners of this node and every descendant.
    virtual void cleanup();

    // Actions (run by the director's action manager). An action retains its target while it runs.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // Stops the first running action with the tag.
    void stopActionByTag(int tag);
    // Stops every running action with the tag.
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Scheduled callbacks (run by the director's scheduler).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Repeats every `interval` seconds (0 = every frame) until unscheduled; the key names it for unschedule.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions, schedules and listeners (as leaving or entering the scene does).
    virtual void pause();
    virtual void resume();

    // Drawing. visit draws the children behind (z < 0), the node itself, then the rest, unless invisible. While a
    // cull rectangle is set, a node whose subtree paints wholly outside it is skipped with everything below it, and
    // one that paints outside it itself is not drawn, so nodes off screen cost next to nothing.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; `nodeToWorld` maps its own space to world design units.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Whether draw() paints anything and, if so, the rectangle in the node's own space that holds it: the content
    // rectangle (even one without area) unless a kind of node paints nothing or paints outside it.
    virtual bool getDrawnRect(Rect& rect) const;
    // Whether this node clips what it and its subtree draw and, if so, the rectangle in its own space outside which
    // none of it shows; none by default. visit clips to it and narrows the cull rectangle for the subtree.
    virtual bool getClipRect(Rect& rect) const;
    // The world rectangle outside which visits draw nothing, or null for none. The director sets the visible area
    // for each frame it draws; a node that clips its children narrows it for them.
    static void setVisitCullRect(const Rect* worldRect);
    static const Rect* getVisitCullRect();

    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    // Numbers this node and its subtree in the order visit draws them, from `next` on, hidden nodes included.
    void _collectDrawOrder(std::unordered_map<const Node*, int>& order, int& next) const;
    // Called when a child is added or removed; lets containers keep caches.
    virtual void onChildrenChanged() {}
    // Something this node shows has changed (its look, place or order): the next frame is drawn. Frames are drawn
    // only after such a change, so every setter that changes what draw() or visit() would produce calls it.
    void _shownChanged();
    // What this node's subtree covers in its own space changed (its size, its drawing, its children, a child's
    // place): the bounds visit culls by are worked out again for it and every ancestor. Also a shown change.
    void _extentChanged();
    // For a node that draws a child's look itself (a progress timer's picture): visits pass the child by, while it
    // stays in the tree, so it lives in the scene with its parent and its changes are drawn.
    static void _setDrawnByParent(Node* child) { child->_drawnByParent = true; }

    bool _visible = true;

    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacityEnabled = false;
    bool _cascadeColorEnabled = false;

    int _localZOrder = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;

    Node* _parent = nullptr; // not owned
    RefVector<Node*> _children;
    bool _running = false;

private:
    // Children with a negative z draw before their parent, the rest after it.
    static bool _isDrawnBehind(const Node* child) { return child->_localZOrder < 0; }
    const Node* _root() const;
    // Whether `node` is this node or one of its ancestors.
    bool _isInside(const Node* node) const;
    // Tells the scene this node is in that its draw order must be worked out again.
    void _drawOrderChanged();
    // This node moved, turned or scaled in its parent: the parent's subtree bounds change.
    void _placeChanged();
    // The rectangle, in this node's space, that holds everything it and its descendants (hidden ones included)
    // paint; false when nothing does. Kept until an extent change below it.
    bool _getSubtreeBounds(Rect& bounds) const;
    // visit within the clip: culling, the children behind, the node, the children in front.
    void _visitSubtree(Renderer& renderer, const AffineTransform& nodeToWorld);

    LocalTransform _transform;
    bool _drawnByParent = false;
    mutable Rect _subtreeBounds;
    mutable bool _subtreeBoundsKnown = false;
    mutable bool _subtreePaints = false;
};

} // namespace engine
