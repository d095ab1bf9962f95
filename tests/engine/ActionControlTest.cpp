/*
 * Exercises how running actions are stopped, kept alive and started, on the director's shared
 * action manager. The tests attach actions to nodes, step time by hand, and compare a log of
 * callbacks or the manager's per-target count with what is expected. Several of them change the
 * manager or the node tree from inside a callback, while a frame is still being worked through.
 * The destruction counter is shared between tests, so a test that reads it sets it to zero first.
 */
#include "tests/engine/ActionTestFixture.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using ActionControl = ActionTestFixture;

int gNodesDestroyed = 0;

class CountedNode : public Node {
public:
    static CountedNode* create() {
        // The node starts with only the pool's reference. Since frame() clears the pool after
        // updating, a parent or a running action has to hold the node for it to outlive the frame.
        auto* node = new CountedNode();
        node->autorelease();
        return node;
    }
    ~CountedNode() override { ++gNodesDestroyed; }
};

// Returns the same pointer, so tagging can be nested inside a run() call.
Action* tagged(Action* action, int tag) {
    action->setTag(tag);
    return action;
}

} // namespace

TEST_F(ActionControl, StopByTagFirstOrAllByPointerAndAll) {
    Node* node = makeNode();
    Node* other = makeNode();
    Action* first = run(tagged(DelayTime::create(1.f), 5), node);
    Action* second = run(tagged(DelayTime::create(1.f), 5), node);
    Action* third = run(tagged(DelayTime::create(1.f), 5), node);
    Action* seven = run(tagged(DelayTime::create(1.f), 7), node);
    run(tagged(DelayTime::create(1.f), 5), other);

    // Three actions on this node carry tag 5. Removing by tag takes only the oldest, so the next
    // lookup finds the second.
    manager->removeActionByTag(5, node);
    EXPECT_EQ(manager->getActionByTag(5, node), second);
    manager->removeAction(third);
    // Four actions minus the one removed by tag and the one removed by pointer leaves second and
    // seven.
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 2u);
    // Puts a second tag-5 action beside the remaining one, so removing all by tag has more than
    // one to find.
    run(tagged(DelayTime::create(1.f), 5), node);
    manager->removeAllActionsByTag(5, node);
    EXPECT_EQ(manager->getActionByTag(5, node), nullptr);
    EXPECT_EQ(manager->getActionByTag(7, node), seven);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 1u);

    manager->removeAllActionsFromTarget(node);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 1u);
    manager->removeAllActions();
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 0u);
    (void)first;
}

TEST_F(ActionControl, StoppedActionsGetNoFurtherCallbacksEvenWhenDueInTheSameFrame) {
    Node* a = makeNode();
    Node* b = makeNode();
    std::vector<std::string> calls;
    // Both sequences fall due inside the single 1 s frame, a at 0.1 and b at 0.2. The call at 0.1
    // empties both targets while the manager is still in that frame, so neither "a2", which
    // follows without a delay, nor "b" may be logged.
    run(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                             calls.push_back("a1");
                             manager->removeAllActionsFromTarget(a); // stops itself
                             manager->removeAllActionsFromTarget(b); // and b, due later in this frame
                         }),
                         CallFunc::create([&] { calls.push_back("a2"); })),
        a);
    run(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { calls.push_back("b"); })), b);
    frame(1.f);
    EXPECT_EQ(calls, std::vector<std::string>{"a1"});
}

TEST_F(ActionControl, AFinishedSequenceLeavesTheOneItsLastCallStartedWithTheSameTag) {
    Node* block = makeNode();
    Action* restarted = nullptr;
    // The old sequence ends at 0.5 and its last call adds a new action with tag 90 to the same
    // node. The finished sequence must therefore be dropped by identity: dropping it by tag or by
    // target could take the new one, which is due to run until 1.5.
    run(tagged(Sequence::create(DelayTime::create(0.5f),
                                CallFunc::create([&] { restarted = run(tagged(DelayTime::create(1.f), 90), block); })),
               90),
        block);
    frame(0.6f);
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(manager->getActionByTag(90, block), restarted);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(block), 1u);
}

TEST_F(ActionControl, ActionsKeepTheirTargetAliveUntilTheyEnd) {
    gNodesDestroyed = 0;
    // The node has no parent and is not in the fixture's list, so once the first frame clears the
    // pool only the action holds it. The two quarter-second frames add up to exactly 0.5, where
    // the move ends and lets the node go.
    run(MoveBy::create(0.5f, Vec2(1.f, 0.f)), CountedNode::create());
    frame(0.25f);
    EXPECT_EQ(gNodesDestroyed, 0);
    frame(0.25f);
    EXPECT_EQ(gNodesDestroyed, 1);
}

TEST_F(ActionControl, NodeRemovingItselfOrItsParentFromItsOwnCallbackIsSafe) {
    for (bool removeParent : {false, true}) {
        gNodesDestroyed = 0;
        Node* root = makeNode();
        Node* parent = CountedNode::create();
        Node* child = CountedNode::create();
        root->addChild(parent);
        parent->addChild(child);
        std::vector<std::string> calls;
        // The call takes the child out of the tree while the child's own sequence is executing it.
        // Cleanup also stops the actions, so "after" must not run, although no delay separates it
        // from the removal.
        run(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                 calls.push_back("remove");
                                 (removeParent ? parent : child)->removeFromParentAndCleanup(true);
                             }),
                             CallFunc::create([&] { calls.push_back("after"); }), DelayTime::create(1.f)),
            child);
        // The parent's own delayed call comes only while the parent stays.
        run(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back("parent"); })), parent);

        frame(1.f);
        std::vector<std::string> expected{"remove"};
        if (!removeParent) expected.push_back("parent");
        EXPECT_EQ(calls, expected) << "removing the parent: " << removeParent;
        // Removing the parent destroys it and the child below it, which makes 2. Removing the
        // child destroys only the child, because the parent still hangs on root.
        EXPECT_EQ(gNodesDestroyed, removeParent ? 2 : 1);
        // A further second outlasts the sequence's trailing delay and shows that nothing is still
        // queued.
        frame(1.f);
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(ActionControl, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* node = makeNode();
    std::vector<double> calls;
    // Uses the node's own runAction because the fixture's run() adds actions unpaused, whether or
    // not the node is in a scene.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(now()); })));
    // Only time inside the scene counts towards the 0.5 s delay. The node waits 1.0, runs 0.25, is
    // paused for 1.0 and runs the remaining 0.25, so the call is due at 2.5.
    advance(1.0, 60.0);
    EXPECT_TRUE(calls.empty());

    scene->addChild(node);
    advance(0.25, 60.0);
    scene->removeChild(node, false); // re-parenting keeps the actions, paused
    advance(1.0, 60.0);
    EXPECT_TRUE(calls.empty());
    scene->addChild(node);
    advance(0.5, 60.0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 2.5, 1e-5);
}

TEST_F(ActionControl, AnActionAlreadyRunningIsNotStartedTwice) {
    Node* node = makeNode();
    int calls = 0;
    Action* once = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }));
    // The same object is added three times, the last time to a different node. Only the first add
    // counts, so the call runs once.
    run(once, node);
    run(once, node);
    run(once, makeNode());
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1u);
    frame(1.f);
    EXPECT_EQ(calls, 1);
}
