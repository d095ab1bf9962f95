/*
 * Sends touches, keys, scrolls and custom events to the dispatcher and checks which listeners hear
 * them and in what order. Listeners built by logTouches write their name and the touch phase to
 * one log in the fixture, so a single comparison covers both. A touch passes in two stages: at its
 * start listeners are asked from front to back whether they claim it, and later phases go only to
 * those that did. Scene graph listeners need their node in the running scene, so those tests call
 * runScene first.
 */
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "tests/support/EngineHarness.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class EventDispatcherTest : public EngineHarness {
protected:
    EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // A touch listener that logs "<name>:<phase>" and claims when `claims` says so.
    EventListenerTouchOneByOne* logTouches(const std::string& name, bool claims, bool swallows) {
        // The listener isn't registered yet; the caller picks its priority. The callbacks keep
        // their own copy of name but write to the fixture's log through this, so they must not run
        // after the fixture is gone.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return listener;
    }
    Node* addNode(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    std::vector<std::string> log;
};

} // namespace

TEST_F(EventDispatcherTest, CustomEventsGoByPriorityThenRegistrationAndCarryUserData) {
    int payload = 42;
    auto record = [this](const std::string& name) {
        return EventListenerCustom::create("ping", [this, name](EventCustom* e) {
            // The event carries a plain pointer to payload. Reading it here works because
            // dispatchCustomEvent calls its listeners before it returns, while the local still
            // exists.
            log.push_back(name + "=" + std::to_string(*static_cast<int*>(e->getUserData())));
        });
    };
    dispatcher()->addEventListenerWithFixedPriority(record("late"), 20);
    dispatcher()->addEventListenerWithFixedPriority(record("first"), 10);
    dispatcher()->addEventListenerWithFixedPriority(record("second"), 10);
    // Added last but heard first, since lower numbers come first. The two listeners with 10 keep
    // the order in which they were added.
    dispatcher()->addEventListenerWithFixedPriority(record("early"), -5);
    dispatcher()->addCustomEventListener("other", [this](EventCustom*) { log.push_back("other"); });
    dispatcher()->dispatchCustomEvent("ping", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"early=42", "first=42", "second=42", "late=42"}));
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("ping"), 4u);
    dispatcher()->removeCustomEventListeners("ping");
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("ping"), 0u);
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("other"), 1u);
}

TEST_F(EventDispatcherTest, ListenerAddedDuringADispatchHearsOnlyLaterOnes) {
    int outer = 0, added = 0;
    dispatcher()->addCustomEventListener("lang", [&](EventCustom*) {
        ++outer;
        // The rebuilt scene registers its own listener for the same event while the event is still being sent.
        dispatcher()->addCustomEventListener("lang", [&](EventCustom*) { ++added; });
    });
    dispatcher()->dispatchCustomEvent("lang");
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(added, 0);
    // The first dispatch only added the second listener; this one calls it, so added becomes 1.
    // The outer listener also adds a further one now, which waits for the next dispatch.
    dispatcher()->dispatchCustomEvent("lang");
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(added, 1);
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringADispatchIsSkippedAndFreedAfterIt) {
    // Captured by reference below, because the first listener is created before victim has a
    // value.
    EventListenerCustom* victim = nullptr;
    int victimCalls = 0;
    dispatcher()->addCustomEventListener("robot", [&](EventCustom*) {
        dispatcher()->removeEventListener(victim);
        // Still alive: the dispatch under way holds it.
        EXPECT_FALSE(victim->isRegistered());
        EXPECT_GE(victim->getReferenceCount(), 1u);
    });
    // Registered second with the same priority, so the removal happens before the dispatch would
    // have reached it.
    victim = dispatcher()->addCustomEventListener("robot", [&](EventCustom*) { ++victimCalls; });
    dispatcher()->dispatchCustomEvent("robot");
    dispatcher()->dispatchCustomEvent("robot");
    EXPECT_EQ(victimCalls, 0);
}

TEST_F(EventDispatcherTest, NestedDispatchOfTheSameNameSkipsListenersRemovedInside) {
    int depth = 0, lateCalls = 0;
    EventListenerCustom* late = nullptr;
    dispatcher()->addCustomEventListener("chainEnd", [&](EventCustom*) {
        // The outer call starts an inner dispatch, in which this listener only raises depth to 2
        // and late is called once. Back in the outer call, late is removed before its turn, so
        // lateCalls stays at 1.
        if (depth++ == 0) {
            dispatcher()->dispatchCustomEvent("chainEnd");
            dispatcher()->removeEventListener(late);
        }
    });
    late = dispatcher()->addCustomEventListener("chainEnd", [&](EventCustom*) { ++lateCalls; });
    dispatcher()->dispatchCustomEvent("chainEnd");
    EXPECT_EQ(depth, 2);
    EXPECT_EQ(lateCalls, 1) << "heard the inner dispatch, removed before the outer one reached it";
}

TEST_F(EventDispatcherTest, TouchesAskTheFrontMostNodeFirstWithFixedPrioritiesAroundTheSceneGraph) {
    Scene* scene = runScene();
    Node* parent = addNode(scene, 0);
    Node* behind = addNode(parent, -1);
    Node* front = addNode(parent, 2);
    Node* middle = addNode(parent, 1);
    Node* sibling = addNode(scene, 0);
    Node* frontChild = addNode(front, 0);
    // All the listeners refuse and none swallows, so a single tap asks every one of them and logs
    // no end.
    dispatcher()->addEventListenerWithFixedPriority(logTouches("fixed+5", false, false), 5);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("behind", false, false), behind);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("parent", false, false), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("middle", false, false), middle);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("front", false, false), front);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("sibling", false, false), sibling);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("frontChild", false, false), frontChild);
    dispatcher()->addEventListenerWithFixedPriority(logTouches("fixed-1", false, false), -1);
    dispatcher()->addEventListenerWithFixedPriority(logTouches("fixed+1", false, false), 1);

    tap(Vec2(10.f, 10.f));
    // Negative fixed priorities come before the scene graph and positive ones after it. Within the
    // graph, sibling leads because it was added after parent at the same z. Then comes parent's
    // subtree: z 2 with its own child in front of it, z 1, parent itself, and last behind at z -1.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-1:began", "sibling:began", "frontChild:began", "front:began",
                                             "middle:began", "parent:began", "behind:began", "fixed+1:began",
                                             "fixed+5:began"}));
}

TEST_F(EventDispatcherTest, FrontToBackOrderFollowsEveryChangeToTheTreeBetweenTouches) {
    Scene* scene = runScene();
    Node* a = addNode(scene, 0);
    Node* b = addNode(scene, 0);
    // Gets its listener while it has no parent, so the first check doesn't ask it.
    Node* c = Node::create();
    for (auto [name, node] : {std::pair{"a", a}, std::pair{"b", b}, std::pair{"c", c}})
        dispatcher()->addEventListenerWithSceneGraphPriority(logTouches(name, false, false), node);
    auto asked = [this] {
        log.clear();
        tap(Vec2(1.f, 1.f));
        return log;
    };
    using Log = std::vector<std::string>;

    EXPECT_EQ(asked(), (Log{"b:began", "a:began"}));
    a->setLocalZOrder(1);
    EXPECT_EQ(asked(), (Log{"a:began", "b:began"})) << "re-ordered";
    b->addChild(c, -1);
    EXPECT_EQ(asked(), (Log{"a:began", "b:began", "c:began"})) << "added behind its parent";
    // Without cleanup b and c keep their listeners, so adding b to another parent is enough to
    // have both asked again.
    b->removeFromParentAndCleanup(false);
    EXPECT_EQ(asked(), (Log{"a:began"})) << "taken off the scene with its child";
    // b now lies in front of a as its child, and c, at z -1, stays behind b but still within b's
    // subtree, so it too comes before a.
    a->addChild(b);
    EXPECT_EQ(asked(), (Log{"b:began", "c:began", "a:began"})) << "put back in front of its new parent";
}

TEST_F(EventDispatcherTest, SwallowingClaimerStopsLowerListenersAndAloneHearsTheRestOfTheTouch) {
    Scene* scene = runScene();
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 1);
    Node* top = addNode(scene, 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("back", true, false), back);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("front", true, true), front);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("top", false, false), top);

    // top refuses at the start and so hears nothing of the move or the end. front claims and
    // swallows, so back is never asked, though it would have claimed.
    drag(Vec2(1.f, 1.f), Vec2(5.f, 5.f), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "front:began", "front:moved", "front:ended"}));
}

TEST_F(EventDispatcherTest, NonSwallowingClaimLetsLowerListenersClaimTheSameTouch) {
    Scene* scene = runScene();
    Node* canvas = addNode(scene, 0);
    Node* dragLayer = addNode(scene, 1);
    // canvas swallows, but drag in front of it has already claimed the touch by then. Both hold
    // it, and both are told of the cancel, front to back.
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("canvas", true, true), canvas);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("drag", true, false), dragLayer);
    touchDown(Vec2(1.f, 1.f));
    touchCancel(Vec2(1.f, 1.f));
    EXPECT_EQ(log, (std::vector<std::string>{"drag:began", "canvas:began", "drag:cancelled", "canvas:cancelled"}));
}

TEST_F(EventDispatcherTest, ListenerRegisteredMidTouchDoesNotSeeThatTouch) {
    Scene* scene = runScene();
    Node* node = addNode(scene, 0);
    auto* first = logTouches("first", true, false);
    // Replaces only the began handler set by logTouches. The new listener gets scene graph
    // priority, which comes after this one's -1, so its turn would still be ahead in this touch if
    // the dispatcher took it in at once.
    first->onTouchBegan = [this, node](Touch*, Event*) {
        log.push_back("first:began");
        dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("late", true, false), node);
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(first, -1);
    touchDown(Vec2(1.f, 1.f));
    touchMove(Vec2(2.f, 2.f));
    touchUp(Vec2(2.f, 2.f));
    EXPECT_EQ(log, (std::vector<std::string>{"first:began", "first:moved", "first:ended"}));
}

TEST_F(EventDispatcherTest, FingersAreSeparateTouchesWithStableIdentity) {
    runScene();
    std::vector<Touch*> claimed;
    auto* listener = EventListenerTouchOneByOne::create();
    // Claims only the first finger, as a drag layer that tracks one touch does.
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        if (!claimed.empty()) return false;
        claimed.push_back(touch);
        return true;
    };
    std::vector<Touch*> moved;
    listener->onTouchMoved = [&](Touch* touch, Event*) { moved.push_back(touch); };
    auto* second = logTouches("second", true, false);
    dispatcher()->addEventListenerWithFixedPriority(listener, -1);
    dispatcher()->addEventListenerWithFixedPriority(second, 1);

    touchesDown({7, 9}, {Vec2(10.f, 10.f), Vec2(200.f, 300.f)});
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0]->getId(), 7);
    // The fingers are listed in the other order than at the start, so matching them by position
    // would mix them up; the id has to decide.
    touchesMove({9, 7}, {Vec2(210.f, 310.f), Vec2(20.f, 30.f)});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], claimed[0]);
    // Finger 7 went from (10, 10) to (20, 30): the previous y is 10, the start x is 10 and the y
    // delta is 30 - 10 = 20.
    EXPECT_NEAR(moved[0]->getLocation().x, 20.f, 1e-3f);
    EXPECT_NEAR(moved[0]->getPreviousLocation().y, 10.f, 1e-3f);
    EXPECT_NEAR(moved[0]->getStartLocation().x, 10.f, 1e-3f);
    EXPECT_NEAR(moved[0]->getDelta().y, 20.f, 1e-3f);
    // second holds both fingers, including the one claimed ahead of it by the other listener;
    // lifting them must empty the set.
    EXPECT_EQ(second->getClaimedTouches().size(), 2u);
    touchesUp({7, 9}, {Vec2(20.f, 30.f), Vec2(210.f, 310.f)});
    EXPECT_EQ(second->getClaimedTouches().size(), 0u);
    EXPECT_EQ(view()->getTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheRunningSceneOrPausedHearNothing) {
    Scene* scene = runScene();
    Node* offScene = Node::create();
    Node* paused = addNode(scene, 0);
    Node* hidden = addNode(scene, 1);
    hidden->setVisible(false);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("off", true, false), offScene);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("paused", true, false), paused);
    dispatcher()->addEventListenerWithSceneGraphPriority(logTouches("hidden", false, false), hidden);
    paused->pause();
    tap(Vec2(1.f, 1.f));
    EXPECT_EQ(log, (std::vector<std::string>{"hidden:began"})) << "visibility is the listener's own business";

    log.clear();
    // Joins at z 0 after paused and so is asked before it. Both claim without swallowing, so both
    // also hear the end, while hidden refused and does not.
    scene->addChild(offScene);
    paused->resume();
    tap(Vec2(1.f, 1.f));
    EXPECT_EQ(log,
              (std::vector<std::string>{"hidden:began", "off:began", "paused:began", "off:ended", "paused:ended"}));
}

TEST_F(EventDispatcherTest, RemovedNodesTakeTheirListenersAndCleanupRemovesThemRecursively) {
    Scene* scene = runScene();
    Node* parent = addNode(scene, 0);
    Node* child = addNode(parent, 0);
    auto* listener = logTouches("child", true, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    // Keeps the listener alive after the removal, so that its state can still be read.
    listener->retain();
    // Removes the parent, yet the listener belongs to the child, so the cleanup has to reach down
    // the tree.
    parent->removeFromParent();
    EXPECT_FALSE(listener->isRegistered());
    listener->release();
    tap(Vec2(1.f, 1.f));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, DisabledDispatcherDropsInputButStillSendsCustomEvents) {
    runScene();
    int customCalls = 0, keys = 0, scrolls = 0;
    auto* touch = logTouches("touch", true, false);
    dispatcher()->addEventListenerWithFixedPriority(touch, 1);
    dispatcher()->addCustomEventListener("robot", [&](EventCustom*) { ++customCalls; });
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](EventKeyboard::KeyCode, Event*) { ++keys; };
    dispatcher()->addEventListenerWithFixedPriority(keyboard, 1);
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseScroll = [&](EventMouse*) { ++scrolls; };
    dispatcher()->addEventListenerWithFixedPriority(mouse, 1);

    // Finger 2 is claimed while the dispatcher is enabled and lifted after it was disabled. The
    // listener hears no end, but the touch must still leave its claimed set, or it would stay held
    // for good.
    touchDown(Vec2(1.f, 1.f), 2);
    log.clear();
    dispatcher()->setEnabled(false);
    touchUp(Vec2(1.f, 1.f), 2);
    tap(Vec2(1.f, 1.f));
    pressBack();
    scrollWheel(Vec2(1.f, 1.f), 0.f, 1.f);
    dispatcher()->dispatchCustomEvent("robot");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(customCalls, 1);
    EXPECT_EQ(touch->getClaimedTouches().size(), 0u) << "the finger lifted meanwhile is no longer held";
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch) {
    int later = 0;
    // Both listeners have the same priority, so the one registered first runs first and stops the
    // event before the second.
    dispatcher()->addCustomEventListener("e", [](EventCustom* e) { e->stopPropagation(); });
    dispatcher()->addCustomEventListener("e", [&](EventCustom*) { ++later; });
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(later, 0);
}

TEST_F(EventDispatcherTest, ScrollEventsArriveInDesignUnitsWithTheCtrlFlag) {
    setFrameSize(Size(1536.f, 2048.f));
    runScene();
    Vec2 at;
    bool ctrl = false;
    float scrollY = 0.f;
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseScroll = [&](EventMouse* e) {
        at = e->getLocation();
        ctrl = e->isCtrlPressed();
        scrollY = e->getScrollY();
    };
    dispatcher()->addEventListenerWithFixedPriority(mouse, 1);
    // The position is in pixels from the top left of a frame twice the design size: x is 200 / 2 =
    // 100 and y is (2048 - 2000) / 2 = 24. The scroll amount arrives unscaled.
    view()->handleMouseScroll(200.f, 2000.f, 0.f, -2.f, true);
    EXPECT_NEAR(at.x, 100.f, 1e-3f);
    EXPECT_NEAR(at.y, 24.f, 1e-3f);
    EXPECT_TRUE(ctrl);
    EXPECT_EQ(scrollY, -2.f);
}

TEST_F(EventDispatcherTest, FingerLiftedWhileItsClaimerIsOffTheSceneIsNotHeldForEver) {
    Scene* scene = runScene();
    Node* node = addNode(scene, 0);
    auto* listener = logTouches("node", true, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    touchDown(Vec2(1.f, 1.f));
    // The scene's reference goes with the removal, so this one keeps the node until it is added
    // back.
    node->retain();
    node->removeFromParentAndCleanup(false);
    // The node is off the scene, so no end is logged, but the touch is dropped from the claimed
    // set all the same.
    touchUp(Vec2(1.f, 1.f));
    scene->addChild(node);
    node->release();
    EXPECT_EQ(listener->getClaimedTouches().size(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"node:began"}));
    // A fresh tap must run through to its end, which shows that the lost one left nothing behind.
    tap(Vec2(1.f, 1.f));
    EXPECT_EQ(log.back(), "node:ended");
}
