#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"

#include <gtest/gtest.h>

#include <cmath>

// Runs actions on the director's action manager with loose nodes that count as running, and a clock that adds up
// frame times as the engine does, so a test can name the frame on which something is due.
class ActionTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        manager = engine::Director::getInstance()->getActionManager();
    }
    void TearDown() override {
        nodes.clear();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }

    engine::Node* makeNode() {
        engine::Node* node = engine::Node::create();
        nodes.pushBack(node);
        return node;
    }
    engine::Action* run(engine::Action* action, engine::Node* node) {
        manager->addAction(action, node, false);
        return action;
    }
    double now() const { return manager->getCurrentTime(); }
    void frame(float dt) {
        manager->update(dt);
        clock += dt;
        engine::AutoreleasePool::getInstance()->clear();
    }
    void advance(double seconds, double fps) {
        auto dt = static_cast<float>(1.0 / fps);
        double end = clock + seconds;
        while (clock < end - 1e-9)
            frame(dt);
    }

    engine::ActionManager* manager = nullptr;
    engine::RefVector<engine::Node*> nodes;
    double clock = 0.0;
};
