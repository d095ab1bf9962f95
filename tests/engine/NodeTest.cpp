/*
 * Exercises the scene tree: child order and removal, coordinate conversion, moving between
 * parents, cascading colour, actions and schedules, and which nodes a frame draws. The helper
 * nodes make hidden effects visible: DrawnNode logs each draw call, CallOnce runs a function from
 * inside an action, and CountedNode counts living instances. Tests about drawing hand the director
 * a renderer that draws nothing, run step() for a frame and compare the log. Conversions and
 * reparenting run as parameterized tests, with world points worked out by hand in the first and
 * compared before and after the move in the second. Nodes are autoreleased when made, so a test
 * that takes one out of its parent and uses it again holds its own reference meanwhile.
 */
#include "engine/scene/Node.h"
#include "engine/actions/Action.h"
#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "engine/widgets/ScrollView.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/NullRenderer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class NodeTest : public EngineHarness {};

// Lists tags in the order the parent stores its children, which is from the lowest z to the
// highest.
std::vector<int> childTags(const Node* parent) {
    std::vector<int> tags;
    for (Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    return tags;
}

Node* makeNode(int tag = Node::INVALID_TAG) {
    Node* node = Node::create();
    node->setTag(tag);
    return node;
}

// The renderer draws nothing; these nodes log what they were asked to draw.
class DrawnNode : public Node {
public:
    // The node keeps the bare log pointer, so the vector has to outlive the last frame in which
    // the node can be drawn.
    static DrawnNode* create(std::vector<std::string>* log, const std::string& name) {
        auto* node = new DrawnNode();
        node->_log = log;
        node->setName(name);
        node->autorelease();
        return node;
    }
    // Also keeps the transform it was given, so that a test can map a local point to the world as
    // the draw would have.
    void draw(Renderer&, const AffineTransform& nodeToWorld) override {
        _log->push_back(getName());
        lastNodeToWorld = nodeToWorld;
    }
    AffineTransform lastNodeToWorld;

private:
    std::vector<std::string>* _log = nullptr;
};

// Runs a function once on its first step, as a call at the end of a node's exit animation would.
class CallOnce : public Action {
public:
    static CallOnce* create(std::function<void()> fn) {
        auto* action = new CallOnce();
        action->_fn = std::move(fn);
        action->autorelease();
        return action;
    }
    // Marked done before the call, because the function may remove the node that runs this action.
    // No member is read after it returns, for the same reason.
    double advance(double) override {
        _done = true;
        _fn();
        return 0.0;
    }
    bool isDone() const override { return _done; }

private:
    std::function<void()> _fn;
    bool _done = false;
};

// Shared by all CountedNode instances in the process, so a test sets it to 0 before creating its
// own.
int gAlive = 0;
class CountedNode : public Node {
public:
    static CountedNode* create() {
        auto* node = new CountedNode();
        node->autorelease();
        return node;
    }
    CountedNode() { ++gAlive; }
    ~CountedNode() override { --gAlive; }
};

// Compares with a tolerance, since rotations and inverse transforms leave small rounding errors.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

// Tags 2 and 5 share z -1, tags 1 and 3 share z 0, and tag 4 has z 5. Within each tie the one
// added first comes first, which gives 2, 5, 1, 3, 4.
TEST_F(NodeTest, ChildrenAreOrderedByZWithTiesInArrivalOrder) {
    Node* parent = Node::create();
    parent->addChild(makeNode(1), 0);
    parent->addChild(makeNode(2), -1);
    parent->addChild(makeNode(3), 0);
    parent->addChild(makeNode(4), 5);
    parent->addChild(makeNode(5), -1);
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 5, 1, 3, 4}));

    // Moving a node to the z it ties with puts it after the nodes already there.
    parent->getChildByTag(1)->setLocalZOrder(5);
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 5, 3, 4, 1}));
    // Setting the z it already has keeps its place.
    parent->getChildByTag(4)->setLocalZOrder(5);
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 5, 3, 4, 1}));
}

TEST_F(NodeTest, TagLookupFindsTheFrontMostMatchAndTreatsNegativeTagsAsTags) {
    Node* parent = Node::create();
    Node* back = makeNode(-1);
    Node* front = makeNode(-1);
    Node* other = makeNode(-2);
    // The front node is added first, so a lookup that went by arrival from the back of the list
    // would find the wrong one: z 3 against z 1 decides.
    parent->addChild(front, 3);
    parent->addChild(back, 1);
    parent->addChild(other, 2);
    EXPECT_EQ(parent->getChildByTag(-1), front);
    EXPECT_EQ(parent->getChildByTag(-2), other);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);

    // Removes one match, the front one that the lookup returns, and leaves the other child with
    // the same tag in place.
    parent->removeChildByTag(-1);
    EXPECT_EQ(parent->getChildByTag(-1), back);
}

TEST_F(NodeTest, AddingAChildThatHasAParentOrIsAnAncestorIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    // Would close a loop, because a is already the grandparent of c. The next call is refused for
    // the other reason: c still has b as its parent. Neither may change the tree.
    c->addChild(a);
    a->addChild(c);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, EveryRemovalPathGoesThroughTheVirtualRemoveChild) {
    struct Watching : Node {
        std::vector<Node*> removed;
        // Records the child and then passes the call on, so the removal really happens. A removal
        // that bypassed this override would be missing from the list.
        void removeChild(Node* child, bool cleanup) override {
            removed.push_back(child);
            Node::removeChild(child, cleanup);
        }
    };
    Watching* parent = new Watching();
    parent->autorelease();
    Node* a = makeNode(1);
    Node* b = makeNode(2);
    Node* c = makeNode(3);
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    // Three different ways out, one child each: by the child itself, by tag, and by clearing the
    // rest. The recorded order must therefore be a, b, c.
    a->removeFromParent();
    parent->removeChildByTag(2);
    parent->removeAllChildren();
    EXPECT_EQ(parent->removed, (std::vector<Node*>{a, b, c}));
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// One chain of grandparent, parent and child, with a point in the child's space and the world
// point it must land on. The parent is 100 x 50 and turns and scales about its centre.
struct TransformCase {
    const char* name;
    Vec2 parentPosition;
    float parentScaleX, parentScaleY, parentRotation;
    Vec2 childPosition;
    Vec2 childAnchor;
    float childScale;
    Vec2 nodePoint;
    Vec2 expectedWorld;
};

// Googletest finds this by the type of its argument, so it has to live in the namespace of
// TransformCase. Failures then show the case name instead of raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeTransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, WorldPointsFollowEveryAncestorAndConvertBack) {
    const TransformCase& tc = GetParam();
    Node* grand = Node::create();
    grand->setPosition(10.f, 20.f);
    Node* parent = Node::create();
    parent->setContentSize(Size(100.f, 50.f));
    parent->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    parent->setPosition(tc.parentPosition);
    parent->setScale(tc.parentScaleX, tc.parentScaleY);
    parent->setRotation(tc.parentRotation);
    Node* child = Node::create();
    child->setContentSize(Size(20.f, 10.f));
    child->setAnchorPoint(tc.childAnchor);
    child->setPosition(tc.childPosition);
    child->setScale(tc.childScale);
    grand->addChild(parent);
    parent->addChild(child);

    // Traced for "scaled": the point (1, 2) in a child at (5, 5) is (6, 7) in the parent, doubled
    // to (12, 14). The parent's corner lies at (50 - 100, 25 - 50) in the grandparent, whose
    // position adds (10, 20), so the world point is (-28, 9).
    Vec2 world = child->convertToWorldSpace(tc.nodePoint);
    expectNear(world, tc.expectedWorld);
    expectNear(child->convertToNodeSpace(world), tc.nodePoint);
    Touch* touch = Touch::create(1, world);
    expectNear(child->convertTouchToNodeSpace(touch), tc.nodePoint);
    // The AR conversions measure from the anchor point instead of the lower left corner. For a 20
    // x 10 child anchored at its middle, node point (0, 0) is (-10, -5) from the anchor.
    expectNear(child->convertToNodeSpaceAR(world), tc.nodePoint - child->getAnchorPointInPoints());
    expectNear(child->convertToWorldSpaceAR(tc.nodePoint - child->getAnchorPointInPoints()), world);
}

// The parent's centre (anchor 0.5, 0.5 of 100 x 50) sits at its position; the grandparent adds (10, 20).
INSTANTIATE_TEST_SUITE_P(
    Ancestors, NodeTransformTest,
    ::testing::Values(
        TransformCase{"plain", {50, 25}, 1, 1, 0, {5, 5}, {0, 0}, 1, {1, 2}, {16, 27}},
        TransformCase{"scaled", {50, 25}, 2, 2, 0, {5, 5}, {0, 0}, 1, {1, 2}, {10 + 50 - 100 + 12, 20 + 25 - 50 + 14}},
        TransformCase{
            "childAnchorScaled", {50, 25}, 1, 1, 0, {5, 5}, {0.5f, 0.5f}, 2, {0, 0}, {10 + 5 - 20, 20 + 5 - 10}},
        // Clockwise: the parent's +x axis points down after 90 degrees.
        TransformCase{"rotated90", {50, 25}, 1, 1, 90, {60, 25}, {0, 0}, 1, {0, 0}, {10 + 50, 20 + 25 - 10}},
        TransformCase{"rotated30", {0, 0}, 1, 1, 30, {50, 25}, {0, 0}, 1, {10, 0}, {10 + 8.660254f, 20 - 5.f}},
        TransformCase{"flippedX", {50, 25}, -1, 1, 0, {5, 5}, {0, 0}, 1, {1, 2}, {10 + 50 + 50 - 6, 20 + 25 - 25 + 7}},
        TransformCase{"flippedBoth", {50, 25}, -2, -1, 0, {0, 0}, {0, 0}, 1, {0, 0}, {10 + 50 + 100, 20 + 25 + 25}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

// Scale and rotation of the branch a node leaves and of the branch it joins, and how the node
// itself is anchored.
struct ReparentCase {
    const char* name;
    float fromScaleX, fromScaleY, fromRotation;
    float toScaleX, toScaleY, toRotation;
    Vec2 anchor;
    bool ignoreAnchor;
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeReparentTest : public NodeTest, public ::testing::WithParamInterface<ReparentCase> {
protected:
    // A branch of the scene two deep, the lower node carrying the case's scale and turn.
    Node* branch(Scene* scene, const Vec2& at, float scaleX, float scaleY, float rotation) {
        // Each of the two nodes takes half of the rotation, so the full angle comes about only
        // when the transforms of both levels are combined.
        Node* top = Node::create();
        top->setPosition(at);
        top->setRotation(rotation / 2);
        Node* lower = Node::create();
        lower->setContentSize(Size(60.f, 40.f));
        lower->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        lower->setPosition(15.f, -5.f);
        lower->setScale(scaleX, scaleY);
        lower->setRotation(rotation / 2);
        top->addChild(lower);
        scene->addChild(top);
        return lower;
    }
};

TEST_P(NodeReparentTest, OriginStaysOnTheSameWorldPointAndTheNodeKeepsRunning) {
    const ReparentCase& c = GetParam();
    Scene* scene = runScene();
    Node* from = branch(scene, Vec2(120.f, 200.f), c.fromScaleX, c.fromScaleY, c.fromRotation);
    Node* to = branch(scene, Vec2(300.f, 80.f), c.toScaleX, c.toScaleY, c.toRotation);
    Node* node = Node::create();
    node->setContentSize(Size(20.f, 10.f));
    node->setAnchorPoint(c.anchor);
    // When this is set, the position places the lower left corner and not the anchor, so the new
    // position has to be worked out differently to keep the origin still.
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(7.f, 3.f);
    node->setScale(0.5f, 1.5f);
    node->setRotation(15.f);
    from->addChild(node, 4, 42);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.f, "tick");
    // Taken before the move, as the point that must not shift. The origin alone is held: the node
    // keeps its own scale and rotation, so under differently scaled or turned parents it may look
    // different in the world.
    const Vec2 origin = node->convertToWorldSpace(Vec2::ZERO);

    node->setParentKeepingWorldPlace(to);

    EXPECT_EQ(node->getParent(), to);
    EXPECT_EQ(from->getChildrenCount(), 0u);
    expectNear(node->convertToWorldSpace(Vec2::ZERO), origin);
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 1.5f);
    EXPECT_EQ(node->getRotation(), 15.f);
    EXPECT_EQ(node->getLocalZOrder(), 4);
    EXPECT_EQ(node->getTag(), 42);
    // The first step since the schedule was made, so exactly one tick is expected. Zero would mean
    // that the move had dropped or paused the schedule.
    step();
    EXPECT_EQ(ticks, 1) << "moved without cleanup";
}

// Covers unequal, mirrored and turned parents on either side. A negative scale on one axis flips
// handedness, which a conversion that handled scale and angle separately could get wrong.
INSTANTIATE_TEST_SUITE_P(
    Ancestors, NodeReparentTest,
    ::testing::Values(ReparentCase{"scaledToPlain", 2, 2, 0, 1, 1, 0, {0, 0}, false},
                      ReparentCase{"rotatedToScaled", 1, 1, 30, 0.5f, 0.5f, 0, {0.5f, 0.5f}, false},
                      ReparentCase{"mirroredToRotated", -1, 1, 0, 1, 1, 90, {0.5f, 0.5f}, false},
                      ReparentCase{"mirroredBothToMirroredX", -2, -1, 45, -1, 2, -60, {0.5f, 0.5f}, true}),
    [](const ::testing::TestParamInfo<ReparentCase>& info) { return std::string(info.param.name); });

TEST_F(NodeTest, ReparentingIsRefusedAcrossTreesIntoItselfOrToNothing) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* node = Node::create();
    node->setPosition(5.f, 6.f);
    parent->addChild(node);
    Node* inside = Node::create();
    node->addChild(inside);
    Node* elsewhere = Node::create();
    elsewhere->setPosition(50.f, 0.f);
    int errors = 0;
    // The lambda counts into a local variable, so the previous sink has to be put back before the
    // test ends.
    Log::Sink previous = Log::setSink([&](LogPriority priority, const std::string&, const std::string&) {
        if (priority == LogPriority::Error) ++errors;
    });
    // Refused in turn: no parent, the node itself, its own descendant, and a node in a separate
    // tree. Each attempt logs one error, which makes four, and leaves parent and position alone.
    // The cast gives the list a single element type, which a bare nullptr would prevent.
    for (Node* refused : {static_cast<Node*>(nullptr), node, inside, elsewhere}) {
        node->setParentKeepingWorldPlace(refused);
        EXPECT_EQ(node->getParent(), parent);
        EXPECT_EQ(node->getPosition(), Vec2(5.f, 6.f));
    }
    Log::setSink(previous);
    EXPECT_EQ(errors, 4);

    Node* loose = Node::create();
    loose->setPosition(60.f, 10.f);
    // The same target is accepted here, because this node has no parent and so no tree to be moved
    // across. World (60, 10) less the new parent's (50, 0) gives (10, 10).
    loose->setParentKeepingWorldPlace(elsewhere);
    EXPECT_EQ(loose->getParent(), elsewhere);
    // A parentless node stood on a world point.
    expectNear(loose->getPosition(), Vec2(10.f, 10.f));
}

TEST_F(NodeTest, ParentlessNodeUsesItsOwnTransformOnly) {
    Node* node = Node::create();
    node->setPosition(30.f, 40.f);
    node->setScale(2.f);
    // (1, 1) doubled is (2, 2), and the position adds (30, 40).
    expectNear(node->convertToWorldSpace(Vec2(1.f, 1.f)), Vec2(32.f, 42.f));
    expectNear(node->convertToNodeSpace(Vec2(32.f, 42.f)), Vec2(1.f, 1.f));
}

TEST_F(NodeTest, BoundingBoxIsTheScaledContentInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(40.f, 20.f));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(100.f, 100.f);
    node->setScale(0.5f);
    // 40 x 20 at half scale is 20 x 10, centred on (100, 100), so its corner is (100 - 10, 100 -
    // 5). The quarter turn below swaps width and height about the same centre, giving corner (95,
    // 90).
    EXPECT_EQ(node->getBoundingBox(), Rect(90.f, 95.f, 20.f, 10.f));
    node->setRotation(90.f);
    EXPECT_EQ(node->getBoundingBox(), Rect(95.f, 90.f, 10.f, 20.f));
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheLowerLeftCornerButScalesAboutTheAnchor) {
    Node* node = Node::create();
    node->setContentSize(Size(100.f, 100.f));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(10.f, 10.f);
    expectNear(node->convertToWorldSpace(Vec2::ZERO), Vec2(10.f, 10.f));
    node->setScale(0.5f);
    // Unscaled, the node covers 10 to 110 on both axes with its centre at 60. Halving about that
    // centre leaves 25 on each side, so the corner moves to 60 - 25 = 35 although the position is
    // unchanged.
    expectNear(node->convertToWorldSpace(Vec2::ZERO), Vec2(35.f, 35.f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(102);
    // The parent's 102 has no effect yet, because cascading has not been switched on for it.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeOpacityEnabled(true);
    // 128 x 102 / 255 is 51 in whole numbers. The child's own opacity keeps its 128, and only the
    // displayed value changes.
    EXPECT_EQ(child->getDisplayedOpacity(), 128 * 102 / 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child itself does not cascade";
    EXPECT_EQ(child->getOpacity(), 128);

    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), child->getDisplayedOpacity());

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(100, 200, 255));
    // Per channel: 100 x 255 / 255 = 100, 200 x 0 / 255 = 0 and 255 x 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 0, 128));

    // Moved under a parent that does not cascade, the child shows its own values again.
    child->retain();
    child->removeFromParent();
    Node::create()->addChild(child);
    child->release();
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 200, 255));
}

TEST_F(NodeTest, VisitDrawsBehindSelfThenFrontAndSkipsHiddenSubtrees) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    DrawnNode* root = DrawnNode::create(&log, "root");
    root->setPosition(100.f, 50.f);
    root->setScale(2.f);
    DrawnNode* front = DrawnNode::create(&log, "front");
    front->setPosition(5.f, 5.f);
    DrawnNode* back = DrawnNode::create(&log, "back");
    DrawnNode* hidden = DrawnNode::create(&log, "hidden");
    hidden->addChild(DrawnNode::create(&log, "underHidden"));
    hidden->setVisible(false);
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(hidden, 0);
    // The -5 counts among the children of "front" only: the node is drawn just before "front", not
    // behind "root" or "back".
    front->addChild(DrawnNode::create(&log, "frontBehind"), -5);
    scene->addChild(root);

    NullRenderer renderer;
    director()->setRenderer(&renderer);
    step();
    // Children with negative z come before their parent's own draw, the others after it. "hidden"
    // and the child beneath it are missing, since an invisible node takes its whole subtree out of
    // the walk.
    EXPECT_EQ(log, (std::vector<std::string>{"back", "root", "frontBehind", "front"}));
    // Point (1, 0) in "front" is (6, 5) in "root", doubled to (12, 10), plus the root's (100, 50):
    // (112, 60).
    expectNear(front->lastNodeToWorld.apply(Vec2(1.f, 0.f)), Vec2(100.f + 2.f * 6.f, 50.f + 10.f));
}

TEST_F(NodeTest, ActionsAndSchedulesWaitOffSceneAndStopOnCleanup) {
    Scene* scene = runScene();
    Node* node = Node::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.f, "tick");
    int calls = 0;
    node->runAction(CallOnce::create([&] { ++calls; }));
    // The node is not in the scene yet, so neither its schedule nor its action may advance.
    step();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(calls, 0);

    scene->addChild(node);
    step();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(calls, 1);

    node->runAction(CallOnce::create([&] { ++calls; }));
    // The scene's reference goes with the removal, and the node is to be added again, so the test
    // holds one of its own.
    node->retain();
    // Without cleanup the schedule and the new action are kept but stand still. They go on once
    // the node is back in the scene, which brings both counts to 2.
    node->removeFromParentAndCleanup(false);
    step();
    EXPECT_EQ(ticks, 1) << "paused while out of the scene";
    scene->addChild(node);
    step();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(calls, 2);

    node->runAction(CallOnce::create([&] { ++calls; }));
    // This removal does clean up, so adding the node again brings back neither the schedule nor
    // the action queued just before, and both counts stay at 2.
    node->removeFromParent();
    scene->addChild(node);
    node->release();
    step();
    EXPECT_EQ(ticks, 2) << "cleanup unscheduled it";
    EXPECT_EQ(calls, 2) << "cleanup stopped the action";
}

TEST_F(NodeTest, NodeRemovingItsParentFromItsOwnActionCallbackIsSafe) {
    Scene* scene = runScene();
    gAlive = 0;
    CountedNode* popup = CountedNode::create();
    CountedNode* content = CountedNode::create();
    popup->addChild(content);
    scene->addChild(popup);
    int after = 0;
    // Removes the parent of the node whose action is running at that moment, so node and actions
    // are taken down in the middle of their own update. The second action is queued behind it to
    // show that the update does not carry on with what was removed.
    content->runAction(CallOnce::create([&] { popup->removeFromParent(); }));
    content->runAction(CallOnce::create([&] { ++after; }));
    step();
    step();
    // Both nodes must be gone: the running action may keep things alive for its call, but must not
    // leak them.
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(after, 0) << "removal with cleanup stopped the content's other actions";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, RemovingSiblingsFromAnEnterHandlerDoesNotBreakTheWalk) {
    // Empties the parent while the parent is still telling its children, this one included, that
    // they have entered.
    struct Greedy : Node {
        void onEnter() override {
            Node::onEnter();
            getParent()->removeAllChildren();
        }
    };
    Scene* scene = runScene();
    Node* holder = Node::create();
    auto* greedy = new Greedy();
    greedy->autorelease();
    holder->addChild(greedy);
    holder->addChild(Node::create());
    holder->addChild(Node::create());
    // The children joined a holder that was outside the scene, so they enter now, during this
    // call. The first one clears the list before the walk reaches the two behind it.
    scene->addChild(holder);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    step();
}

// The view is 768 x 1024 design units. Every frame here is drawn (the still-frame skip is the director's own matter).
TEST_F(NodeTest, NodesWhollyOffScreenAreNotDrawnUntilTheyComeBack) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    // Gives each node a 50 x 50 size, which is what decides whether it reaches into the view.
    auto make = [&](const std::string& name, Node* parent, const Vec2& at) {
        DrawnNode* node = DrawnNode::create(&log, name);
        node->setContentSize(Size(50.f, 50.f));
        node->setPosition(at);
        parent->addChild(node);
        return node;
    };
    make("near", scene, Vec2(100.f, 100.f));
    DrawnNode* far = make("far", scene, Vec2(2000.f, 100.f));
    DrawnNode* underFar = make("underFar", far, Vec2(10.f, 10.f));
    // A chain hangs each block under the one before: a block off screen may hold one back on screen.
    DrawnNode* head = make("head", scene, Vec2(300.f, 900.f));
    DrawnNode* below = make("below", head, Vec2(0.f, -2000.f));
    make("backOn", below, Vec2(0.f, 1500.f));
    DrawnNode* left = make("left", scene, Vec2(-500.f, 500.f));
    make("rightOfLeft", left, Vec2(600.f, 0.f));
    DrawNode* shapes = DrawNode::create();
    shapes->setPosition(-300.f, 300.f);
    scene->addChild(shapes);

    NullRenderer renderer;
    director()->setRenderer(&renderer);
    // Forces the frame, as an unchanged scene might not be drawn at all and would leave the log
    // empty. The names are sorted because the question is which nodes are drawn, not in what
    // order.
    auto drawn = [&] {
        log.clear();
        director()->setNeedsRedraw();
        step();
        std::sort(log.begin(), log.end());
        return log;
    };
    // In world terms "below" lies at y 900 - 2000 = -1100, off screen, yet its child stands at
    // -1100 + 1500 = 400, on screen. Likewise "rightOfLeft" is at x -500 + 600 = 100. A parent out
    // of view must not take its visible children with it.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"backOn", "head", "near", "rightOfLeft"}));

    // World x becomes 2000 - 1700 = 300. When "far" itself moves to 700 below, the same offset
    // puts this child at -1000, off screen again.
    underFar->setPosition(-1700.f, 10.f);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"backOn", "head", "near", "rightOfLeft", "underFar"}))
        << "a child moved on screen under a parent off it";
    far->setPosition(700.f, 100.f);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"backOn", "far", "head", "near", "rightOfLeft"}))
        << "the parent moved on screen and the child off it";
    // From x -500 a width of 520 reaches 20 units into the view.
    left->setContentSize(Size(520.f, 50.f));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"backOn", "far", "head", "left", "near", "rightOfLeft"}))
        << "a node grown into view";
    // Now "below" is at y -1700 and "backOn" at -200, reaching up to -150, so it no longer shows
    // although its own position was not touched.
    below->setPositionY(-2600.f);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"far", "head", "left", "near", "rightOfLeft"}))
        << "a moved parent took its child off screen";

    // A drawing may lie far from its node's origin; it is drawn where it shows.
    int triangles = 0;
    class TriangleCounter : public NullRenderer {
    public:
        explicit TriangleCounter(int* count) : _count(count) {}
        void drawTriangles(const Texture2D*, const Vertex2D*, int, const int*, int indexCount) override {
            *_count += indexCount / 3;
        }

    private:
        int* _count;
    } counter(&triangles);
    director()->setRenderer(&counter);
    // With the node at x -300 this rectangle covers -400 to -350 in the world. The second one
    // covers 50 to 100, inside the view.
    shapes->drawSolidRect(Vec2(-100.f, 0.f), Vec2(-50.f, 50.f), Color4F(1.f, 1.f, 1.f, 1.f));
    drawn();
    EXPECT_EQ(triangles, 0) << "wholly left of the view";
    shapes->drawSolidRect(Vec2(350.f, 0.f), Vec2(400.f, 50.f), Color4F(1.f, 1.f, 1.f, 1.f));
    drawn();
    // Two triangles for each rectangle. The decision is made for the node as a whole, so the
    // rectangle off screen is sent along with the visible one.
    EXPECT_EQ(triangles, 4) << "both shapes, as one node partly on screen";

    // Outside a frame's draw nothing is culled.
    log.clear();
    scene->visit(renderer, AffineTransform::IDENTITY);
    // All eight DrawnNodes made above are logged, including those off screen. The shapes node
    // writes no log entry.
    EXPECT_EQ(log.size(), 8u);
}

// A negative size paints from the origin the other way; culling goes by where that is, with children or without.
TEST_F(NodeTest, ANodeOfNegativeSizeIsCulledByWhereItPaints) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    // Each case states whether the node should be drawn. The child is there because a node with
    // children has to be judged by the same rule as one without.
    struct Case {
        const char* name;
        Vec2 at;
        Size size;
        bool withChild;
        bool drawn;
    };
    // The view is 768 x 1024; each node's origin lies off it.
    const Case cases[] = {
        {"leftwards", Vec2(800.f, 500.f), Size(-100.f, 50.f), false, true},
        {"leftwards with a child", Vec2(800.f, 500.f), Size(-100.f, 50.f), true, true},
        {"downwards with a child", Vec2(300.f, 1100.f), Size(50.f, -100.f), true, true},
        {"both ways with a child", Vec2(800.f, 1100.f), Size(-100.f, -100.f), true, true},
        {"leftwards off the view with a child", Vec2(-5.f, 500.f), Size(-100.f, 50.f), true, false},
    };
    for (const Case& c : cases) {
        DrawnNode* node = DrawnNode::create(&log, c.name);
        node->setContentSize(c.size);
        node->setPosition(c.at);
        if (c.withChild) node->addChild(Node::create());
        scene->addChild(node);
    }
    NullRenderer renderer;
    director()->setRenderer(&renderer);
    step();
    std::sort(log.begin(), log.end());
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.drawn) expected.push_back(c.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(log, expected);
}

TEST_F(NodeTest, AClippingNodeSkipsChildrenOutsideItsClip) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    // The clip is the scroll view's own 200 x 200 area, much smaller than the whole view.
    ScrollView* view = ScrollView::create(Size(200.f, 200.f));
    view->setPosition(100.f, 100.f);
    scene->addChild(view);
    // Each node is 40 wide: 50 to 90 lies inside the 200 wide clip, 180 to 220 crosses its edge
    // and still has to be drawn, and 400 lies past it. That last one is at world x 500, within the
    // 768 wide view, so only the clip can rule it out.
    for (const auto& [name, at] : {std::pair<const char*, Vec2>{"inside", Vec2(50.f, 50.f)},
                                   {"straddling", Vec2(180.f, 50.f)},
                                   {"outsideOnScreen", Vec2(400.f, 50.f)}}) {
        DrawnNode* node = DrawnNode::create(&log, name);
        node->setContentSize(Size(40.f, 40.f));
        node->setPosition(at);
        view->getContainer()->addChild(node);
    }
    NullRenderer renderer;
    director()->setRenderer(&renderer);
    step();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"inside", "straddling"}));
}
