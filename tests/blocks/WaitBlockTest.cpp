/*
 * Checks a wait block's timing, its shown value and its number pad. The block works in whole
 * seconds: a stored duration is cut on loading, the face shows it with an "s", and the pad starts
 * from it and gives its new value back to the block on closing.
 */
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/LogicWaitBlock.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "robot/ToboRobot.h"
#include "tests/blocks/BlockHarness.h"
#include "tests/blocks/FixtureBlock.h"
#include "tests/support/PopupHostScene.h"
#include "ui/NumPadPopup.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>

#include <string>

using namespace engine;

class WaitBlockTest : public BlockHarness {
protected:
    // Takes the stored form of a block, so the value passes through the same loading as a saved
    // program.
    LogicWaitBlock* loadWait(const char* text) {
        rapidjson::Document document;
        document.Parse(text);
        auto* wait = static_cast<LogicWaitBlock*>(ControlBlockNode::createBlockWithJson(kProjectTypeTobo, document));
        wait->setPosition(100, 500);
        canvas->addChild(wait);
        return wait;
    }

    static std::string shown(LogicWaitBlock* wait) { return wait->getFace().getValueLabel(0)->getString(); }
};

TEST_F(WaitBlockTest, AWaitLastsItsWholeSecondsAndThePauseAndSendsNothing) {
    auto* wait = static_cast<LogicWaitBlock*>(ControlBlockNode::createBlockWithType(0, kControlTypeLogicWait));
    EXPECT_EQ(shown(wait), "1s");
    wait->setDelayTime(3);
    chain(canvas, Vec2(100, 500), {wait, FixtureBlock::create(1.f, 7)});

    wait->executeBlock(robot("00:1A:7D:DA:71:01"));
    advance(4.f);

    EXPECT_EQ(shown(wait), "3s");
    // The single call is the fixture block's, made when the wait hands over at 3 + 0.6 = 3.6 s, so
    // the wait itself sent none.
    EXPECT_EQ(robotCalls().size(), 1u) << SimulatedRobotHelper::getCallLog();
    expectMarks({{3.6, "00:1A:7D:DA:71:01", 7}});
}

TEST_F(WaitBlockTest, AStoredHalfSecondIsCutToWholeSecondsAndThePadOpensWithThem) {
    LogicWaitBlock* wait = loadWait(R"({"type":1000,"actionDuration":2.5})");
    // 2.5 is cut to 2, not rounded up to 3.
    EXPECT_EQ(wait->getActionDuration(), 2.f);
    EXPECT_EQ(shown(wait), "2s");
    step();

    tapNode(wait->getFace().getButton(0));
    auto* pad = dynamic_cast<NumPadPopup*>(host()->getOpenPopup());
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getValue(), 2);
    EXPECT_EQ(pad->getDelegate(), static_cast<NumPadPopupDelegate*>(wait));

    pad->setValue(12);
    // The block has taken the 12 by the time this returns, with no time advanced.
    pad->hidePopup(true);
    EXPECT_EQ(wait->getActionDuration(), 12.f);
    EXPECT_EQ(shown(wait), "12s");
}
