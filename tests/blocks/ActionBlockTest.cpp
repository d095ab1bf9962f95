/*
 * Runs the action blocks on a simulated robot and compares the commands it heard, their times and
 * the end of the chain with expected values. A block sends its command when its step starts, then
 * waits for its step time and a pause before the next block starts or the chain ends. Call log and
 * chain ends outlast a single run, so tests that loop clear them between runs. Other tests cover
 * the JSON text, written and read back, and the colours of a block while it runs, up to pixels of
 * a rendered frame.
 */
#include "blocks/ActionBlock.h"
#include "blocks/ActionChestFlashBlock.h"
#include "blocks/ActionChestLEDBlock.h"
#include "blocks/ActionFallOverBlock.h"
#include "blocks/ActionHeadLightBlock.h"
#include "blocks/ActionPlaySoundBlock.h"
#include "blocks/ActionSetVolumeBlock.h"
#include "blocks/ControlType.h"
#include "engine/backend/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "robot/SimulatedRobotHelper.h"
#include "tests/blocks/ActionBlockHarness.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/PopupHostScene.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One row of the command table: which block to make, how to change it, and what the robot must
// then hear. A null setUp leaves the block as it was made, which tests its defaults.
struct KindCase {
    const char* name;
    int projectType;
    int controlType;
    std::function<void(ControlBlockNode*)> setUp;
    // The one command, or none when the method is empty; the robot's identifier comes first.
    std::string method;
    // Kept as text because the call log gives its arguments as strings.
    std::vector<std::string> arguments;
    // The step alone, without the pause that follows it.
    float stepSeconds;
};

// Wraps a setter for one block class so that it fits the table's common signature. The cast is
// unchecked, so Block must be the class that the row's control type creates. Naming Block in the
// call also gives the lambda's "auto* b" its type.
template <class Block> std::function<void(ControlBlockNode*)> with(std::function<void(Block*)> setUp) {
    return [setUp](ControlBlockNode* block) { setUp(static_cast<Block*>(block)); };
}

// The rows pin down the odd cases as well as the plain ones. Exact white goes out as 255, 160,
// 255, but 255, 255, 254 goes out unchanged. A new flash block sends the medium pair 60 and 30,
// and the unknown speed 7 sends nothing yet still takes its 0.4 s. Sound indexes outside the list
// are passed on as they are.
const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases = {
        {"chest LED, new",
         0,
         kControlTypeActionChestLED,
         nullptr,
         "toboSetChestRGBLedWithColor",
         {"0", "255", "0", "1"},
         0.4f},
        {"chest LED, white",
         0,
         kControlTypeActionChestLED,
         with<ActionChestLEDBlock>([](auto* b) { b->setLEDColor(Color3B::WHITE); }),
         "toboSetChestRGBLedWithColor",
         {"255", "160", "255", "1"},
         0.4f},
        {"chest LED, nearly white",
         1,
         kControlTypeActionChestLED,
         with<ActionChestLEDBlock>([](auto* b) { b->setLEDColor(Color3B(255, 255, 254)); }),
         "toboSetChestRGBLedWithColor",
         {"255", "255", "254", "1"},
         0.4f},
        {"flash, slow",
         0,
         kControlTypeActionChestFlash,
         with<ActionChestFlashBlock>([](auto* b) { b->setSpeed(0); }),
         "toboSetChestRGBLedFlashingWithColor",
         {"0", "255", "0", "100", "40"},
         0.4f},
        {"flash, new (medium)",
         1,
         kControlTypeActionChestFlash,
         nullptr,
         "toboSetChestRGBLedFlashingWithColor",
         {"0", "255", "0", "60", "30"},
         0.4f},
        {"flash, fast",
         0,
         kControlTypeActionChestFlash,
         with<ActionChestFlashBlock>([](auto* b) { b->setSpeed(2); }),
         "toboSetChestRGBLedFlashingWithColor",
         {"0", "255", "0", "20", "10"},
         0.4f},
        {"flash, very fast",
         0,
         kControlTypeActionChestFlash,
         with<ActionChestFlashBlock>([](auto* b) { b->setSpeed(3); }),
         "toboSetChestRGBLedFlashingWithColor",
         {"0", "255", "0", "5", "5"},
         0.4f},
        {"flash, unknown speed",
         0,
         kControlTypeActionChestFlash,
         with<ActionChestFlashBlock>([](auto* b) { b->setSpeed(7); }),
         "",
         {},
         0.4f},
        {"head lights, new", 0, kControlTypeActionHeadLight, nullptr, "toboSetHeadLeds", {"2", "2", "2", "2"}, 0.4f},
        {"head lights, left off, right fast",
         0,
         kControlTypeActionHeadLight,
         with<ActionHeadLightBlock>([](auto* b) {
             // The left status fills the first two arguments and the right status the last two, so
             // 0 and 3 become 0, 0, 3, 3.
             b->setLeftStatus(0);
             b->setRightStatus(3);
         }),
         "toboSetHeadLeds",
         {"0", "0", "3", "3"},
         0.4f},
        {"head lights, out of range",
         0,
         kControlTypeActionHeadLight,
         with<ActionHeadLightBlock>([](auto* b) {
             // One value too high and one too low: both sides are sent as 1, not as the nearest
             // valid status.
             b->setLeftStatus(5);
             b->setRightStatus(-1);
         }),
         "toboSetHeadLeds",
         {"1", "1", "1", "1"},
         0.4f},
        {"fall over, new (back)", 0, kControlTypeActionFallOver, nullptr, "toboFalloverWithStyle", {"0"}, 1.f},
        {"fall over, forward",
         1,
         kControlTypeActionFallOver,
         with<ActionFallOverBlock>([](auto* b) { b->setFallDirection(kToboPositionFallForward); }),
         "toboFalloverWithStyle",
         {"1"},
         1.f},
        {"sound, standard default", 0, kControlTypeActionPlaySound, nullptr, "toboPlaySound", {"11", "0", "-1"}, 1.f},
        {"sound, licensed default",
         1,
         kControlTypeActionPlaySound,
         nullptr,
         "playBimletToboSoundWithIndex",
         {"16"},
         1.f},
        {"sound, standard index outside the list",
         0,
         kControlTypeActionPlaySound,
         with<ActionPlaySoundBlock>([](auto* b) { b->setSoundIndex(200); }),
         "toboPlaySound",
         {"200", "0", "-1"},
         1.f},
        {"sound, licensed index only stored programs reach",
         1,
         kControlTypeActionPlaySound,
         with<ActionPlaySoundBlock>([](auto* b) { b->setSoundIndex(5); }),
         "playBimletToboSoundWithIndex",
         {"5"},
         1.f},
        {"volume, new", 0, kControlTypeActionSetVolume, nullptr, "toboSetVolumeLevel", {"4"}, 0.2f},
        {"volume, licensed 10",
         1,
         kControlTypeActionSetVolume,
         with<ActionSetVolumeBlock>([](auto* b) { b->setVolume(10); }),
         "toboSetVolumeLevel",
         {"10"},
         0.2f},
    };
    return cases;
}

// Adds up the channels, from 0 for black to 765 for white, and leaves alpha out. Starting with an
// int keeps the sum from being cut to a byte.
int brightness(const Color4B& colour) {
    return int(colour.r) + colour.g + colour.b;
}

} // namespace

using ActionBlockTest = ActionBlockHarness;

TEST_F(ActionBlockTest, EachKindSendsItsCommandAsItsStepStartsAndEndsItsChainAfterStepAndPause) {
    for (const KindCase& kind : kindCases()) {
        SCOPED_TRACE(kind.name);
        // All rows share one fixture, so the ends reported for earlier rows must go before the
        // count of one is checked.
        chainEnds.clear();
        ControlBlockNode* block = makeBlock(kind.projectType, kind.controlType);
        ASSERT_NE(block, nullptr);
        if (kind.setUp) kind.setUp(block);
        EXPECT_FLOAT_EQ(block->getActionDuration(), kind.stepSeconds);
        // Moves the clock on so that the start differs from the moment the block was made; the
        // time check below can then tell the two apart.
        advance(0.23f);
        const double start = now();

        const std::vector<RobotHelperCall> calls = runAlone(block);

        // Even without a command the checks after this branch apply: the chain must still end on
        // time.
        if (kind.method.empty()) {
            EXPECT_TRUE(calls.empty()) << SimulatedRobotHelper::getCallLog();
        } else {
            ASSERT_EQ(calls.size(), 1u) << SimulatedRobotHelper::getCallLog();
            std::vector<std::string> expected{kRobotId};
            expected.insert(expected.end(), kind.arguments.begin(), kind.arguments.end());
            EXPECT_EQ(calls[0].method, kind.method);
            EXPECT_EQ(calls[0].arguments, expected);
            EXPECT_NEAR(calls[0].time, start, 1e-4);
        }
        ASSERT_EQ(chainEnds.size(), 1u);
        // For a 0.4 s step and the 0.6 s pause this is 1.0 s after the start.
        EXPECT_NEAR(chainEnds[0].time, start + kind.stepSeconds + ControlBlockNode::kPauseSeconds, 1e-4);
        EXPECT_EQ(chainEnds[0].lastBlock, block);
        // Clears the canvas for the next row, whose block is placed at the same point.
        block->removeFromParent();
    }
}

TEST_F(ActionBlockTest, AChainOfActionsRunsBackToBackAndTheFlashTakesTheColourLastSentThroughTheProxy) {
    auto* led = make<ActionChestLEDBlock>(0, kControlTypeActionChestLED);
    led->setLEDColor(Color3B::WHITE);
    std::vector<ControlBlockNode*> blocks = {
        led, makeBlock(0, kControlTypeActionChestFlash), makeBlock(0, kControlTypeActionHeadLight),
        makeBlock(0, kControlTypeActionFallOver), makeBlock(0, kControlTypeActionSetVolume)};
    // Each block was put on the canvas at the same point when it was made, so it is taken off
    // before chain() joins and places them.
    for (ControlBlockNode* block : blocks)
        block->removeFromParent();
    chain(canvas, Vec2(100, 600), blocks);
    SimulatedRobotHelper::clearCallLog();
    const double start = now();

    led->executeBlock(robot(kRobotId));
    advance(6.f, 24.f);

    struct Expected {
        double at;
        const char* method;
        std::vector<std::string> arguments;
    };
    // Each start is the one before plus that block's step and the 0.6 s pause. The three 0.4 s
    // steps give 1.0, 2.0 and 3.0, and the fall takes 1.0 s, which gives 4.6. The flash repeats
    // 255, 160, 255, the colour as it was sent, not the white that was set on the LED block.
    const Expected expected[] = {
        {0.0, "toboSetChestRGBLedWithColor", {kRobotId, "255", "160", "255", "1"}},
        {1.0, "toboSetChestRGBLedFlashingWithColor", {kRobotId, "255", "160", "255", "60", "30"}},
        {2.0, "toboSetHeadLeds", {kRobotId, "2", "2", "2", "2"}},
        {3.0, "toboFalloverWithStyle", {kRobotId, "0"}},
        {4.6, "toboSetVolumeLevel", {kRobotId, "4"}},
    };
    const std::vector<RobotHelperCall> calls = robotCalls();
    // Stops here on a wrong count, because the loop indexes both lists together.
    ASSERT_EQ(calls.size(), std::size(expected)) << SimulatedRobotHelper::getCallLog();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].arguments, expected[i].arguments);
        EXPECT_NEAR(calls[i].time - start, expected[i].at, 1e-4) << calls[i].method;
    }
    ASSERT_EQ(chainEnds.size(), 1u);
    // The volume step starts at 4.6 and takes 0.2 s plus the pause of 0.6 s.
    EXPECT_NEAR(chainEnds[0].time - start, 5.4, 1e-4);
}

// The last colour belongs to the proxy, not to the robot's identifier. Each runAlone asks for a
// new proxy, so the red sent through the first one does not reach the flash, which falls back to
// green.
TEST_F(ActionBlockTest, ANewProxyFlashesGreenWhateverAnotherProxyOfTheRobotSent) {
    auto* led = make<ActionChestLEDBlock>(0, kControlTypeActionChestLED);
    led->setLEDColor(Color3B(255, 0, 0));
    runAlone(led);

    // runAlone clears the log first, so the red command is gone and only the flash is counted.
    const std::vector<RobotHelperCall> calls = runAlone(makeBlock(0, kControlTypeActionChestFlash));

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{kRobotId, "0", "255", "0", "60", "30"}));
}

TEST_F(ActionBlockTest, WithoutARobotNothingIsSentAndTheBlockStaysIdle) {
    for (int type : {kControlTypeActionChestLED, kControlTypeActionChestFlash, kControlTypeActionPlaySound,
                     kControlTypeActionHeadLight, kControlTypeActionFallOver, kControlTypeActionSetVolume}) {
        SCOPED_TRACE(type);
        SimulatedRobotHelper::clearCallLog();
        chainEnds.clear();
        ControlBlockNode* block = makeBlock(0, type);
        block->executeBlock(nullptr);
        EXPECT_FALSE(block->getIsExecuting());
        // Longer than the longest step here with its pause, 1.0 + 0.6 s, so a command or chain end
        // that was merely late would show up too.
        advance(2.f);
        EXPECT_TRUE(robotCalls().empty());
        EXPECT_TRUE(chainEnds.empty());
    }
}

TEST_F(ActionBlockTest, TheBodyTakesTheExecutingColourForTheStepAndThePause) {
    for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
        auto* block = make<ActionBlock>(projectType, kControlTypeActionSetVolume);
        EXPECT_EQ(block->getBlockSprite()->getColor(), block->getBlockColour());

        block->executeBlock(robot(kRobotId));
        EXPECT_EQ(block->getBlockSprite()->getColor(), block->getExecutingColour());
        // Step and pause last 0.2 + 0.6 = 0.8 s. At 0.7 s the block is still in its pause, and the
        // next advance takes it to 0.9 s, past the end.
        advance(0.2f + 0.5f);
        EXPECT_EQ(block->getBlockSprite()->getColor(), block->getExecutingColour()) << "still in its pause";
        advance(0.2f);
        EXPECT_EQ(block->getBlockSprite()->getColor(), block->getBlockColour());
    }
}

TEST_F(ActionBlockTest, AStoredStepTimeReplacesTheKindsOwn) {
    ControlBlockNode* block = load(0, R"({"type":2000,"actionDuration":2.5,"posX":0,"posY":0})");
    ASSERT_NE(block, nullptr);
    const double start = now();
    // The wait inside runAlone uses the block's own duration, so it stretches with the stored 2.5
    // s; the end then comes at 2.5 + 0.6 = 3.1 s.
    runAlone(block);
    ASSERT_EQ(chainEnds.size(), 1u);
    EXPECT_NEAR(chainEnds[0].time - start, 3.1, 1e-4);
}

// Compares the whole text, so a change in member order or number format fails as well as a wrong
// value. The setters pick values that differ from those of a new block; otherwise a loader that
// ignored a member could go unnoticed.
TEST_F(ActionBlockTest, EveryKindWritesItsMembersAfterTheBaseOnesAndReadsThemBack) {
    struct JsonCase {
        int projectType;
        int controlType;
        std::function<void(ControlBlockNode*)> setUp;
        const char* ownMembers;
    };
    const JsonCase cases[] = {
        {0, kControlTypeActionChestLED,
         with<ActionChestLEDBlock>([](auto* b) { b->setLEDColor(Color3B(255, 0, 128)); }),
         R"("colorR":255,"colorG":0,"colorB":128)"},
        {1, kControlTypeActionChestFlash, with<ActionChestFlashBlock>([](auto* b) { b->setSpeed(3); }), R"("speed":3)"},
        {0, kControlTypeActionHeadLight, with<ActionHeadLightBlock>([](auto* b) {
             b->setLeftStatus(0);
             b->setRightStatus(3);
         }),
         R"("leftStatus":0,"rightStatus":3)"},
        {1, kControlTypeActionFallOver,
         with<ActionFallOverBlock>([](auto* b) { b->setFallDirection(kToboPositionFallForward); }), R"("direction":1)"},
        {1, kControlTypeActionPlaySound, with<ActionPlaySoundBlock>([](auto* b) { b->setSoundIndex(141); }),
         R"("soundfile":141)"},
        {0, kControlTypeActionSetVolume, with<ActionSetVolumeBlock>([](auto* b) { b->setVolume(7); }), R"("volume":7)"},
    };
    for (const JsonCase& kind : cases) {
        SCOPED_TRACE(kind.controlType);
        ControlBlockNode* block = makeBlock(kind.projectType, kind.controlType);
        kind.setUp(block);
        // Step times are floats written as doubles. 1.0 is exact, but 0.2f and 0.4f show their
        // rounding once widened, which is why the long decimals below are expected.
        const bool wholeSecond =
            kind.controlType == kControlTypeActionFallOver || kind.controlType == kControlTypeActionPlaySound;
        const std::string step = wholeSecond                                       ? "1.0"
                                 : kind.controlType == kControlTypeActionSetVolume ? "0.20000000298023224"
                                                                                   : "0.4000000059604645";
        // The position is the one that makeBlock gives, 100 and 400, and the kind's own members
        // come last.
        const std::string expected = R"({"type":)" + std::to_string(kind.controlType) + R"(,"actionDuration":)" + step +
                                     R"(,"posX":100.0,"posY":400.0,)" + kind.ownMembers + "}";
        EXPECT_EQ(compactText(block), expected);

        ControlBlockNode* loaded = load(kind.projectType, expected);
        ASSERT_NE(loaded, nullptr);
        // Writing the loaded block again must give the same text, which checks reading and writing
        // together for every member.
        EXPECT_EQ(compactText(loaded), expected);
    }
}

TEST_F(ActionBlockTest, OwnMembersFollowTheNestedNextBlock) {
    auto* volume = make<ActionSetVolumeBlock>(0, kControlTypeActionSetVolume);
    ControlBlockNode* fall = makeBlock(0, kControlTypeActionFallOver);
    volume->removeFromParent();
    fall->removeFromParent();
    chain(canvas, Vec2(0, 500), {volume, fall});

    const std::string written = compactText(volume);

    // The brace after the direction closes the nested fall block, so the volume that follows
    // belongs to the outer block and stands behind the whole nested chain.
    EXPECT_NE(written.find(R"("direction":0},"volume":4})"), std::string::npos) << written;
}

TEST_F(ActionBlockTest, EveryKindOfAnEditionInAChainWhileTheSoundBlockRuns) {
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
    struct Shot {
        const char* name;
        Size frame;
        int projectType;
    };
    const Shot shots[] = {
        {"phone-tobo", Size(640.f, 960.f), kProjectTypeTobo},
        {"tablet-bimlet", Size(768.f, 1024.f), kProjectTypeBimlet},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        // The frame comes first because the chain's position is worked out from the visible
        // height.
        useFrame(shot.frame);
        host()->addChild(LayerColor::create(Color4B(250, 246, 236, 255)));
        Node* programCanvas = Node::create();
        host()->addChild(programCanvas);
        std::vector<ControlBlockNode*> blocks;
        for (int type : {kControlTypeActionChestLED, kControlTypeActionChestFlash, kControlTypeActionPlaySound,
                         kControlTypeActionHeadLight, kControlTypeActionFallOver, kControlTypeActionSetVolume}) {
            // An edition without the kind gives null, and the block is left out.
            if (ControlBlockNode* block = ControlBlockNode::createBlockWithType(shot.projectType, type))
                blocks.push_back(block);
        }
        // The fixed indexes below rely on this. Bimlet lacks the head lights, which come after the
        // sound block in the list, so the chest LED, flash and sound blocks are 0, 1 and 2 in both
        // editions.
        ASSERT_EQ(blocks.size(), shot.projectType == kProjectTypeTobo ? 6u : 5u);
        static_cast<ActionChestLEDBlock*>(blocks[0])->setLEDColor(Color3B(255, 0, 255));
        chain(programCanvas, Vec2(20, director()->getVisibleSize().height - 70), blocks);

        blocks[0]->executeBlock(robot(kRobotId));
        // The LED and flash blocks take 1.0 s each with their pauses, and the sound block runs
        // from 2.0 to 3.6 s. At 2.3 s it is therefore within its step.
        advance(2.3f);
        ASSERT_TRUE(blocks[2]->getIsExecuting());
        Image frame = render();
        HeadlessRenderer::keep(frame, std::string("action-blocks-") + shot.name);

        // Samples a point 8 units in from the left edge at half height, given in the block's own
        // space and converted so that it follows the block along the chain.
        const auto bodyPixel = [&frame](ControlBlockNode* block) {
            return HeadlessRenderer::pixelAt(frame,
                                             block->convertToWorldSpace(Vec2(8, block->getContentSize().height / 2)));
        };
        // The flash block has finished by now and is back in its normal colour, so it serves as
        // the measure.
        EXPECT_GT(brightness(bodyPixel(blocks[2])), brightness(bodyPixel(blocks[1]))) << "the running block lights up";
        ActionBlock* led = static_cast<ActionBlock*>(blocks[0]);
        const Color4B button = HeadlessRenderer::pixelAt(
            frame, led->getEditButton()->convertToWorldSpace(Vec2(led->getEditButton()->getContentSize() / 2)));
        // The LED was set to 255, 0, 255, so strong red with hardly any green tells its button
        // from a green default.
        EXPECT_GT(button.r, 200);
        EXPECT_LT(button.g, 60) << "the button shows the chest colour";
        // The chain is still in the middle of the sound block, so it is stopped, from its first
        // block, before the next shot changes the frame.
        blocks[0]->stopExecute();
    }
}
