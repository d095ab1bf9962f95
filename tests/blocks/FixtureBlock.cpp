/*
 * Builds a control block of fixed, simple geometry whose start and end steps can be observed from
 * a test. Starting it runs the base behaviour and then sends a drive whose distance is the marker,
 * and ending it notes whether a robot was given.
 */
#include "tests/blocks/FixtureBlock.h"

#include "engine/base/InitOrDelete.h"
#include "robot/ToboRobot.h"

using namespace engine;

FixtureBlock* FixtureBlock::create(float stepSeconds, int marker, bool withHead) {
    return initOrDelete(new FixtureBlock(marker), [&](FixtureBlock* block) {
        if (!block->init(Color3B(10, 20, 30), Color3B(40, 50, 60), Color4B::WHITE, Color3B::WHITE, Color4B::BLACK)) {
            return false;
        }
        block->setContentSize(Size(kWidth, kHeight));
        block->bodyRect = Rect(0.f, 0.f, kWidth, kHeight);
        // The next block's origin lies at this block's tail offset less the next one's head
        // offset: (0, 0) - (0, 40) puts it 40 units lower.
        block->headAttachOffset = Vec2(0.f, kHeight);
        block->tailAttachOffset = Vec2::ZERO;
        if (withHead) block->headAttachDetectRect = Rect(0.f, kHeight - kLineHeight, kWidth, kLineHeight);
        block->tailAttachDetectRect = Rect(0.f, 0.f, kWidth, kLineHeight);
        block->actionDuration = stepSeconds;
        return true;
    });
}

FixtureBlock::~FixtureBlock() {
    --liveCount;
}

void FixtureBlock::executeBlock(ToboRobot* robot) {
    ControlBlockNode::executeBlock(robot);
    // A null robot still goes through the base call above but leaves no mark.
    if (robot) robot->toboDriveDistanceByCm(marker);
}

void FixtureBlock::_endExecuteBlock(ToboRobot* robot) {
    ControlBlockNode::_endExecuteBlock(robot);
    // A stop passes null and so records false.
    endSteps.push_back(robot != nullptr);
}
