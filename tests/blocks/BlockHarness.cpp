/*
 * Sets up and clears away the scene, runner and robots for block tests, links blocks into chains,
 * and turns the robot log into marks that can be compared. Chain ends are collected by an event
 * listener as they happen, while marks are read from the log when asked for.
 */
#include "tests/blocks/BlockHarness.h"

#include "blocks/BlockConstants.h"
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"
#include "robot/ToboRobot.h"
#include "tests/support/PopupHostScene.h"

#include <string>

using namespace engine;

void BlockHarness::SetUp() {
    PopupHarness::SetUp();
    // The manager is one shared instance, so a run left over from an earlier test would otherwise
    // go on in this one.
    BlockInterruptManager::sharedInstance()->stopProgram();
    canvas = Node::create();
    host()->addChild(canvas);
    director()->getEventDispatcher()->addCustomEventListener(kControlBlockChainEndNotification, [this](EventCustom* e) {
        chainEnds.push_back({now(), static_cast<ControlBlockNode*>(e->getUserData())});
    });
    step(0.f);
}

// The run stops while the scene still stands, and the robots are let go last, after the blocks
// that may point to them.
void BlockHarness::TearDown() {
    BlockInterruptManager::sharedInstance()->stopProgram();
    PopupHarness::TearDown();
    robots.clear();
}

ToboRobot* BlockHarness::robot(const std::string& identifier) {
    // The new proxy starts with one reference and the list adds its own; releasing the first
    // leaves the list as the owner.
    auto* proxy = new ToboRobot();
    proxy->identifier = identifier;
    robots.pushBack(proxy);
    proxy->release();
    return proxy;
}

// The list must not be empty, since the first block is taken unchecked. Only that one is placed by
// hand; aligning from it positions the rest.
ControlBlockNode* BlockHarness::chain(Node* parent, const Vec2& position,
                                      const std::vector<ControlBlockNode*>& blocks) {
    ControlBlockNode* first = blocks.front();
    first->setPosition(position);
    parent->addChild(first);
    for (std::size_t i = 1; i < blocks.size(); ++i)
        blocks[i]->_addToBlockTail(blocks[i - 1]);
    first->alignNextBlock(false, false);
    return first;
}

std::vector<BlockHarness::Mark> BlockHarness::marks() const {
    std::vector<Mark> result;
    for (const RobotHelperCall& call : robotCalls("toboDriveDistanceByCm")) {
        result.push_back({call.time, call.arguments.at(0), std::stoi(call.arguments.at(1))});
    }
    return result;
}

void BlockHarness::expectMarks(const std::vector<Mark>& expected) const {
    const std::vector<Mark> actual = marks();
    // Stops here on a different count, so that the loop cannot read past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << SimulatedRobotHelper::getCallLog();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].time, expected[i].time, 1e-4) << "start " << i << " (marker " << actual[i].marker << ")";
        EXPECT_EQ(actual[i].robot, expected[i].robot) << "start " << i;
        EXPECT_EQ(actual[i].marker, expected[i].marker) << "start " << i;
    }
}

double BlockHarness::now() const {
    return director()->getTotalTime();
}
