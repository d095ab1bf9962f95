/*
 * Renders a running program in both editions, keeps the frames, and checks that the running block
 * is brighter than one that is not running. For each shot a start block and two waits are chained
 * on a fresh canvas, given a robot, started and advanced to a moment within the second wait. The
 * frame has to be taken before the program is stopped.
 */
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/EventStartBlock.h"
#include "blocks/LogicWaitBlock.h"
#include "engine/backend/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "tests/blocks/BlockHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <string>

using namespace engine;

namespace {

struct Shot {
    const char* name;
    Size frame;
    int projectType;
};

// Each edition is paired with a different frame size, so two shots cover both.
const Shot kShots[] = {
    {"phone-tobo", Size(640.f, 960.f), kProjectTypeTobo},
    {"tablet-bimlet", Size(768.f, 1024.f), kProjectTypeBimlet},
};

// Adds the three colour channels, giving 0 to 765, and leaves alpha out.
int brightness(const Color4B& colour) {
    return int(colour.r) + colour.g + colour.b;
}

} // namespace

// A small program as a child sees it on the canvas while it runs: a start block with its robot, a wait that has run
// and a wait that runs now, in its executing colour; the frames are kept for looking at.
class BlockScreenshotsTest : public BlockHarness {};

TEST_F(BlockScreenshotsTest, AStartBlockAndTwoWaitsWhileTheSecondWaitRuns) {
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        useFrame(shot.frame);
        // The pale background is added before the canvas, so it is drawn behind the blocks.
        host()->addChild(LayerColor::create(Color4B(250, 246, 236, 255)));
        Node* programCanvas = Node::create();
        host()->addChild(programCanvas);
        auto* start = static_cast<EventStartBlock*>(
            ControlBlockNode::createBlockWithType(shot.projectType, kControlTypeEventStart));
        auto* first = static_cast<LogicWaitBlock*>(
            ControlBlockNode::createBlockWithType(shot.projectType, kControlTypeLogicWait));
        auto* second = static_cast<LogicWaitBlock*>(
            ControlBlockNode::createBlockWithType(shot.projectType, kControlTypeLogicWait));
        second->setDelayTime(3);
        chain(programCanvas, Vec2(20, 300), {start, first, second});
        start->setSelectedTobo(robot("00:1A:7D:DA:71:02"));

        BlockInterruptManager::sharedInstance()->startProgram({start});
        // This moment must fall after the first wait has ended and before the second, set to 3, is
        // over. The assertion below catches a change in timing before the colours are compared.
        advance(3.5f);
        ASSERT_TRUE(second->getIsExecuting());
        Image frame = render();
        HeadlessRenderer::keep(frame, std::string("blocks-running-") + shot.name);

        // Both points lie 8 units in from the left edge at half height in their own block, so the
        // two pixels differ by the blocks' state and not by the spot chosen.
        const Vec2 idle = first->convertToWorldSpace(Vec2(8, first->getContentSize().height / 2));
        const Vec2 running = second->convertToWorldSpace(Vec2(8, second->getContentSize().height / 2));
        EXPECT_GT(brightness(HeadlessRenderer::pixelAt(frame, running)),
                  brightness(HeadlessRenderer::pixelAt(frame, idle)))
            << "the running block lights up";
        BlockInterruptManager::sharedInstance()->stopProgram();
    }
}
