/*
 * Runs the position, gesture, weight and claps event blocks through one table of cases, so the
 * same assertions hold for each kind. Free helpers reach the concrete block classes by cast, and
 * the fixture follows the event block with a marking block whose marks prove that the chain
 * started. Tests build a chain, hand it to the shared runner, send robot reports and advance time,
 * then compare marks and recorded robot calls; others check the value label, the saved text or the
 * picker that opens. Because the runner outlives a single case, the run tests that loop over the
 * sensors reset it at the top of each pass.
 */
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlType.h"
#include "blocks/EventClapsBlock.h"
#include "blocks/EventPositionChangeBlock.h"
#include "blocks/EventSwipeBlock.h"
#include "blocks/EventWeightBlock.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/blocks/FixtureBlock.h"
#include "tests/blocks/KindHarness.h"
#include "tests/support/PopupHostScene.h"
#include "ui/GeneralSelectPopup.h"
#include "ui/LocalizedString.h"
#include "ui/SelectDistancePopup.h"
#include "ui/SelectWeightPopup.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Blocks under test are bound to the first robot; the second only sends a report that such a block
// has to ignore.
const std::string kRobot = "00:1A:7D:DA:71:01";
const std::string kOtherRobot = "00:1A:7D:DA:71:02";

// Both parts are text, as the report helpers take them, so a case spells its number twice: as an
// int for the block and as a string here.
struct Report {
    std::string kind;
    std::string value;
};

// Each sensor kind set to a value, the reports that start it and that do not, and what arming sends.
struct SensorCase {
    int type;
    // Has to be the same number as match.value, or the matching report would not match.
    int value;
    Report match;
    // The first miss has the right kind with a wrong value, the second a wrong kind with the right
    // value, so both halves of the comparison are tested alone.
    std::vector<Report> misses;
    // An empty list is a check too: arming that kind must then send nothing.
    std::vector<std::string> armCommands;
    // Key under which the block saves its value; it also labels the case in failure output.
    const char* member;
};

// Order matters: one test takes claps as index 3, and the defaults test pairs its own list with
// this one by index.
const SensorCase kSensors[] = {
    {kControlTypeEventPositionChange, 3, {"position", "3"}, {{"position", "2"}, {"claps", "3"}}, {}, "triggerPos"},
    {kControlTypeEventSwipe,
     15,
     {"gesture", "15"},
     {{"gesture", "10"}, {"position", "15"}},
     {"setToboGestureMode(2)"},
     "gestureVal"},
    {kControlTypeEventWeight, 100, {"weight", "100"}, {{"weight", "99"}, {"claps", "100"}}, {}, "weight"},
    {kControlTypeEventClaps,
     3,
     {"claps", "3"},
     {{"claps", "2"}, {"gesture", "3"}},
     {"setToboClapEnable(true)"},
     "numOfClaps"},
};

// Block kinds other than the four are left unchanged without an error. The enum casts do no range
// check, which lets tests store numbers outside a picker's choices.
void setValue(ControlBlockNode* block, int value) {
    if (auto* position = dynamic_cast<EventPositionChangeBlock*>(block)) {
        position->setTriggerPos(static_cast<kToboPositionValue>(value));
    } else if (auto* swipe = dynamic_cast<EventSwipeBlock*>(block)) {
        swipe->setGesture(static_cast<kToboGestureValue>(value));
    } else if (auto* weight = dynamic_cast<EventWeightBlock*>(block)) {
        weight->setWeight(value);
    } else if (auto* claps = dynamic_cast<EventClapsBlock*>(block)) {
        claps->setNumOfClaps(value);
    }
}

// The last branch casts without checking, so the block passed must be one of the four kinds. A new
// kind needs its own branch before it, here and in faceOf.
int getValue(ControlBlockNode* block) {
    if (auto* position = dynamic_cast<EventPositionChangeBlock*>(block)) return position->getTriggerPos();
    if (auto* swipe = dynamic_cast<EventSwipeBlock*>(block)) return swipe->getGesture();
    if (auto* weight = dynamic_cast<EventWeightBlock*>(block)) return weight->getWeight();
    return static_cast<EventClapsBlock*>(block)->getNumOfClaps();
}

// Gives the label test one route to the value label and button, whatever the kind. The same
// precondition as in getValue applies.
const SensorEventFace& faceOf(ControlBlockNode* block) {
    if (auto* position = dynamic_cast<EventPositionChangeBlock*>(block)) return position->getSensorFace();
    if (auto* swipe = dynamic_cast<EventSwipeBlock*>(block)) return swipe->getSensorFace();
    if (auto* weight = dynamic_cast<EventWeightBlock*>(block)) return weight->getSensorFace();
    return static_cast<EventClapsBlock*>(block)->getSensorFace();
}

} // namespace

// What the four sensor event blocks share: arming, starting their chain on a matching report of their robot only,
// dropping reports while the chain runs, their value button and their chain member.
class SensorEventFaceTest : public KindHarness {
protected:
    // The sensor block set to the case's value, followed by a 1 s block marked 1.
    EventStartBlock* sensorChain(const SensorCase& sensor, int projectType = 0) {
        auto* block = make<EventStartBlock>(sensor.type, projectType);
        setValue(block, sensor.value);
        // The 1 s block keeps the chain busy for a known time, so a report 0.5 s after a start
        // falls inside the chain and one 2 s after it falls outside.
        chain(canvas, Vec2(100, 600), {block, FixtureBlock::create(1.f, 1)});
        return block;
    }

    static BlockInterruptManager* runner() { return BlockInterruptManager::sharedInstance(); }

    // The run is stopped while its blocks are still on the canvas, and the log is cleared last so
    // that calls made by stopping are not counted in the next case. Cases rely on starts() being
    // empty afterwards.
    void reset() {
        runner()->stopProgram();
        canvas->removeAllChildren();
        SimulatedRobotHelper::clearCallLog();
    }

    // The chain's starts, as the times of its marked block.
    std::vector<double> starts() const {
        // Marks are not filtered by number, so one entry equals one start only while the chain
        // holds a single marked block.
        std::vector<double> times;
        for (const Mark& mark : marks())
            times.push_back(mark.time);
        return times;
    }
};

// The chosen robot sends its matching report five times: before the run, when idle, 0.5 s into the
// chain, after the chain has ended, and after the stop. Only the second and fourth may leave a
// mark.
TEST_F(SensorEventFaceTest, AMatchingReportOfTheChosenRobotStartsTheChainWhileTheRunIsOnAndTheChainIdle) {
    for (const SensorCase& sensor : kSensors) {
        SCOPED_TRACE(sensor.member);
        reset();
        EventStartBlock* block = sensorChain(sensor);
        block->setSelectedTobo(robot(kRobot));
        report(kRobot, sensor.match.kind, sensor.match.value);
        EXPECT_TRUE(starts().empty()) << "no run is on";

        // Read before starting, because the arming commands are expected at the moment of play.
        const double play = now();
        ASSERT_TRUE(runner()->startProgram({block}));
        EXPECT_TRUE(block->getIsExecuting()) << "armed";
        std::vector<Command> arming;
        for (const std::string& call : sensor.armCommands)
            arming.push_back({play, call});
        expectCommands(arming);

        for (const Report& miss : sensor.misses)
            report(kRobot, miss.kind, miss.value);
        // Value and kind are right here, so only the sender can be the reason for ignoring it.
        report(kOtherRobot, sensor.match.kind, sensor.match.value);
        EXPECT_TRUE(starts().empty());

        const double first = now();
        report(kRobot, sensor.match.kind, sensor.match.value);
        EXPECT_FALSE(block->getIsExecuting()) << "handing over takes the highlight off";
        advance(0.5f);
        report(kRobot, sensor.match.kind, sensor.match.value);
        // Brings the total to 2 s since the first start, well past the 1 s block, so the chain is
        // idle again.
        advance(1.5f);
        const double second = now();
        report(kRobot, sensor.match.kind, sensor.match.value);
        // Lets the second chain finish before the stop; the last report is then refused because
        // the run is over, not because the chain is busy.
        advance(2.f);
        runner()->stopProgram();
        report(kRobot, sensor.match.kind, sensor.match.value);

        const std::vector<double> times = starts();
        ASSERT_EQ(times.size(), 2u) << "a report while the chain runs is dropped, one after the run starts nothing";
        EXPECT_NEAR(times[0], first, 0.02);
        EXPECT_NEAR(times[1], second, 0.02);
    }
}

TEST_F(SensorEventFaceTest, TwoMatchingReportsInOneFrameStartTheChainOnce) {
    const SensorCase& claps = kSensors[3];
    EventStartBlock* block = sensorChain(claps);
    block->setSelectedTobo(robot(kRobot));
    ASSERT_TRUE(runner()->startProgram({block}));
    // Injected directly with no time advanced between the two, so both are pending together.
    SimulatedRobotHelper::injectReport(kRobot, "claps", "3");
    SimulatedRobotHelper::injectReport(kRobot, "claps", "3");
    // Long enough for two 1 s chains in a row, so a second report that was queued instead of
    // dropped would show up as a second mark.
    advance(3.f);
    EXPECT_EQ(starts().size(), 1u);

    // The log has not been cleared since the first run, so the expected count of 2 is one arming
    // from each run.
    runner()->startProgram({block});
    advance(0.1f);
    EXPECT_EQ(robotCalls("setToboClapEnable").size(), 2u) << "each run arms it again";
}

TEST_F(SensorEventFaceTest, WithoutARobotNothingIsArmedOrStarted) {
    for (const SensorCase& sensor : kSensors) {
        SCOPED_TRACE(sensor.member);
        reset();
        EventStartBlock* block = sensorChain(sensor);
        // The block has no selected robot and is the only one in the list, so the runner reports
        // that nothing was started.
        EXPECT_FALSE(runner()->startProgram({block}));
        // Bypasses the runner and offers a robot directly, showing that the block depends on its
        // own selection.
        block->executeBlock(robot(kRobot));
        EXPECT_FALSE(block->getIsExecuting()) << "the robot given is not used";
        report(kRobot, sensor.match.kind, sensor.match.value);
        advance(1.f);
        // Matters most for gesture and claps, whose arming would otherwise send a command.
        expectCommands({});
    }
}

TEST_F(SensorEventFaceTest, ValueTextsFollowTheValueAndLongOnesShrinkToTheButton) {
    struct Case {
        int type;
        int value;
        std::string text;
    };
    // The weights sit on both sides of each band edge: 85 and 86, then 169 and 170. Position 9
    // reads like 3 and gesture 12 like 16, so numbers outside the usual choices still get a text.
    // Keep rows of one type together, since the loop reuses the block while the type stays the
    // same.
    const Case cases[] = {
        {kControlTypeEventPositionChange, 0, "Back"},
        {kControlTypeEventPositionChange, 3, "Lifted"},
        {kControlTypeEventPositionChange, 9, "Lifted"},
        {kControlTypeEventSwipe, 10, "Left"},
        {kControlTypeEventSwipe, 16, "Back"},
        {kControlTypeEventSwipe, 12, "Back"},
        {kControlTypeEventWeight, 85, "Light"},
        {kControlTypeEventWeight, 86, "Medium"},
        {kControlTypeEventWeight, 169, "Medium"},
        {kControlTypeEventWeight, 170, "Heavy"},
        {kControlTypeEventClaps, 7, "7"},
        {kControlTypeEventClaps, 123456789, "123456789"},
    };
    ControlBlockNode* block = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " set to " << c.value);
        if (!block || block->getControlType() != c.type) block = make<EventStartBlock>(c.type);
        setValue(block, c.value);
        Label* label = faceOf(block).getValueLabel();
        EXPECT_EQ(label->getString(), c.text);
        const float buttonWidth = faceOf(block).getValueButton()->getContentSize().width;
        const float width = label->getContentSize().width;
        // Text may fill at most 90% of the button. With a button 100 wide, a text of 120 is scaled
        // to 90 / 120 = 0.75, while one of 80 keeps scale 1.
        EXPECT_FLOAT_EQ(label->getScaleX(), width * 1.f > 0.9f * buttonWidth ? 0.9f * buttonWidth / width : 1.f);
    }
}

TEST_F(SensorEventFaceTest, ANewBlockShowsItsDefaultAndItsValueIsWrittenAfterTheChain) {
    // Listed in the order of kSensors, since the loop pairs the two by index.
    const std::vector<std::pair<int, std::string>> defaults = {{kControlTypeEventPositionChange, "0"},
                                                               {kControlTypeEventSwipe, "10"},
                                                               {kControlTypeEventWeight, "5"},
                                                               {kControlTypeEventClaps, "3"}};
    for (std::size_t i = 0; i < 4; ++i) {
        const SensorCase& sensor = kSensors[i];
        SCOPED_TRACE(sensor.member);
        auto* fresh = make<EventStartBlock>(sensor.type);
        EXPECT_EQ(std::to_string(getValue(fresh)), defaults[i].second);

        EventStartBlock* block = sensorChain(sensor);
        const std::string text = toText(block);
        EXPECT_EQ(memberNames(text),
                  (std::vector<std::string>{"type", "actionDuration", "posX", "posY", "nextBlock", sensor.member}));
        // The leading brace closes the nested nextBlock object and the trailing one the block
        // itself, which pins the member as the last key. For claps the text ends in
        // },"numOfClaps":3}.
        EXPECT_NE(text.find("},\"" + std::string(sensor.member) + "\":" + std::to_string(sensor.value) + "}"),
                  std::string::npos)
            << text;
        ControlBlockNode* loaded = fromText(text, 1);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(getValue(loaded), sensor.value);

        ControlBlockNode* bare = fromText("{\"type\":" + std::to_string(sensor.type) + "}");
        ASSERT_NE(bare, nullptr);
        // A missing member loads as 0, not as the default of a new block: claps start at 3 when
        // created but read 0 here.
        EXPECT_EQ(getValue(bare), 0);
    }
    // Positions and gestures keep the low 8 bits of what is stored.
    auto* wide = static_cast<EventSwipeBlock*>(fromText(R"({"type":2,"gestureVal":271})"));
    ASSERT_NE(wide, nullptr);
    // 271 is 256 + 15, so 15 is left.
    EXPECT_EQ(wide->getGesture(), 15);
}

TEST_F(SensorEventFaceTest, TheValueButtonOpensTheKindsPickerOnTheCurrentValue) {
    for (int edition : {0, 1}) {
        SCOPED_TRACE(edition);
        // The second pass places its blocks at the same points, so the first pass's blocks must be
        // gone before anything is tapped.
        canvas->removeAllChildren();
        auto* position = make<EventPositionChangeBlock>(kControlTypeEventPositionChange, edition);
        position->setTriggerPos(kToboPositionUpright);
        chain(canvas, Vec2(40, 600), {position});
        tapNode(position->getSensorFace().getValueButton());
        auto* list = dynamic_cast<GeneralSelectPopup*>(host()->getOpenPopup());
        ASSERT_NE(list, nullptr);
        // Upright is the third of four choices, so the list opens on the stored value and not on
        // its first row.
        EXPECT_EQ(list->getSelectedIndex(), 2);
        ASSERT_EQ(list->getItems().size(), 4u);
        EXPECT_EQ(list->getItems()[3].imageFile,
                  edition == 0 ? "res/ToboPickupIcon.png" : "res/bimlet/bimletPickup.png");
        EXPECT_EQ(list->getItems()[3].normalColour, edition == 0 ? Color3B(192, 57, 42) : Color3B(255, 220, 0));
        list->setIndex(3);
        // The block is read only after closing and settling, by which time the new choice must
        // have reached it.
        list->hidePopup(false);
        settle();
        EXPECT_EQ(position->getTriggerPos(), kToboPositionPickup);

        auto* swipe = make<EventSwipeBlock>(kControlTypeEventSwipe, edition);
        swipe->setGesture(static_cast<kToboGestureValue>(99));
        chain(canvas, Vec2(40, 400), {swipe});
        tapNode(swipe->getSensorFace().getValueButton());
        auto* gestures = dynamic_cast<GeneralSelectPopup*>(host()->getOpenPopup());
        ASSERT_NE(gestures, nullptr);
        EXPECT_EQ(gestures->getSelectedIndex(), 0) << "a value no choice has selects the first";
        EXPECT_EQ(gestures->getItems()[0].normalColour, edition == 0 ? swipe->getBlockColour() : Color3B(255, 220, 0));
        gestures->hidePopup(false);
        settle();
        // Closing without choosing still writes the selected row back, so the unknown 99 becomes
        // the first gesture.
        EXPECT_EQ(swipe->getGesture(), kToboGestureLeft);

        auto* weight = make<EventWeightBlock>(kControlTypeEventWeight, edition);
        weight->setWeight(140);
        chain(canvas, Vec2(40, 250), {weight});
        tapNode(weight->getSensorFace().getValueButton());
        auto* weightPicker = dynamic_cast<SelectWeightPopup*>(host()->getOpenPopup());
        ASSERT_NE(weightPicker, nullptr);
        EXPECT_EQ(weightPicker->getValue(), 140);
        // The dial pickers are titled white on the standard bar, black on the licensed one, and report to the block.
        const Color4B titleColour = edition == 0 ? Color4B::WHITE : Color4B::BLACK;
        EXPECT_EQ(weightPicker->getTitleLabel()->getString(), LocalizedString::create("weight_object"));
        EXPECT_EQ(weightPicker->getTitleLabel()->getTextColor(), titleColour);
        EXPECT_EQ(weightPicker->getDelegate(), weight);
        weightPicker->hidePopup(false);
        settle();

        auto* claps = make<EventClapsBlock>(kControlTypeEventClaps, edition);
        chain(canvas, Vec2(40, 120), {claps});
        tapNode(claps->getSensorFace().getValueButton());
        auto* clapPicker = dynamic_cast<SelectDistancePopup*>(host()->getOpenPopup());
        ASSERT_NE(clapPicker, nullptr);
        // No value was set on this block, so the picker shows the default of 3.
        EXPECT_EQ(clapPicker->getValue(), 3);
        EXPECT_EQ(clapPicker->getValueLabel()->getString(), "3");
        EXPECT_EQ(clapPicker->getTitleLabel()->getString(), LocalizedString::create("event_clap"));
        EXPECT_EQ(clapPicker->getTitleLabel()->getTextColor(), titleColour);
        EXPECT_EQ(clapPicker->getDelegate(), claps);
        // Calls the delegate method by hand, so this checks how the block takes the number and not
        // how the picker sends it.
        claps->popupDidSelectDistance(clapPicker, 8);
        EXPECT_EQ(claps->getNumOfClaps(), 8);
        // Detached first so that closing the picker cannot report to the block again.
        clapPicker->setDelegate(nullptr);
        clapPicker->hidePopup(false);
        settle();
    }
}
