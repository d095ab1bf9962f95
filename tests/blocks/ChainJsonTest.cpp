#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/JsonTextWriter.h"
#include "blocks/LogicWaitBlock.h"
#include "blocks/MotionPathBlock.h"
#include "blocks/ProgramReader.h"
#include "blocks/SafeJson.h"
#include "engine/scene/Label.h"
#include "tests/blocks/BlockHarness.h"
#include "ui/UiConstants.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The document is there for its allocator: the converted value may hold memory from that pool, so
// the document has to live until write() has produced the text.
std::string compactText(ControlBlockNode* head) {
    rapidjson::Document document;
    return JsonTextWriter::write(head->convertToJsonValue(document.GetAllocator()));
}

// The block of the text, retained by the canvas; null when none loads.
ControlBlockNode* load(Node* canvas, int projectType, const std::string& text) {
    rapidjson::Document document;
    // The iterative flag keeps the parser's state on the heap instead of recursing per level, so
    // the very deep text of the nesting test cannot exhaust the call stack here.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (document.HasParseError()) return nullptr;
    // Text that parses can still give no block, for instance {} or an unknown type, so the result
    // is tested before it is added to the canvas.
    ControlBlockNode* head = ControlBlockNode::createBlockWithJson(projectType, document);
    if (head) canvas->addChild(head);
    return head;
}

// A null head gives an empty list. Inner chains are not followed, so a repeat block counts as one
// entry.
std::vector<int> typesOf(ControlBlockNode* head) {
    std::vector<int> types;
    for (ControlBlockNode* block = head; block; block = block->getNextBlock())
        types.push_back(block->getControlType());
    return types;
}

// A start block at (0.4, 300) followed by a 3 s wait placed 0.2 below it: the floats come out widened.
const char* const kSmallProgram = R"({"type":0,"actionDuration":1.0,"posX":0.4000000059604645,"posY":300.0,)"
                                  R"("nextBlock":{"type":1000,"actionDuration":3.0,"posX":0.0,)"
                                  R"("posY":-0.20000000298023224}})";

} // namespace

using ChainJsonTest = BlockHarness;

// The comparison is on the exact text, so it fixes the order of the members, the number format and
// the nesting of the next block all at once. The start block is given no duration, so the 1.0 in
// the text is what it holds from creation.
TEST_F(ChainJsonTest, AChainIsWrittenMemberByMemberWithItsFloatsWidened) {
    ControlBlockNode* start = ControlBlockNode::createBlockWithType(kProjectTypeTobo, kControlTypeEventStart);
    auto* wait = static_cast<LogicWaitBlock*>(ControlBlockNode::createBlockWithType(0, kControlTypeLogicWait));
    wait->setDelayTime(3);
    chain(canvas, Vec2(0.4f, 300.f), {start, wait});
    // Set after chain(), so that the text holds this offset. It is relative to the start block,
    // which is the parent of the wait.
    wait->setPosition(0.f, -0.2f);

    EXPECT_EQ(compactText(start), kSmallProgram);
}

TEST_F(ChainJsonTest, ALoadedChainWritesBackTheSameText) {
    ControlBlockNode* head = load(canvas, 0, kSmallProgram);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(typesOf(head), (std::vector<int>{0, 1000}));
    // The label shows that the loaded duration also reached the face of the block: 3.0 in the text
    // is drawn as "3s".
    EXPECT_EQ(static_cast<LogicWaitBlock*>(head->getNextBlock())->getFace().getValueLabel(0)->getString(), "3s");
    EXPECT_EQ(compactText(head), kSmallProgram);
}

TEST_F(ChainJsonTest, AChainSavedAndLoadedKeepsItsKindsStepTimesAndHeadAndIsRealignedBelow) {
    ControlBlockNode* start = ControlBlockNode::createBlockWithType(1, kControlTypeEventStart);
    start->setActionDuration(2.5f);
    auto* first = static_cast<LogicWaitBlock*>(ControlBlockNode::createBlockWithType(1, kControlTypeLogicWait));
    auto* second = static_cast<LogicWaitBlock*>(ControlBlockNode::createBlockWithType(1, kControlTypeLogicWait));
    first->setDelayTime(4);
    second->setDelayTime(0);
    chain(canvas, Vec2(-35.5f, 812.25f), {start, first, second});
    const Vec2 secondPlace = second->getPosition();
    // Moves the last block off its aligned place before saving. Without this the loaded position
    // would already be right, and the last check could not tell whether the alignment did
    // anything.
    second->setPosition(99.f, 99.f);
    const std::string text = compactText(start);

    ControlBlockNode* loaded = load(canvas, 1, text);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(typesOf(loaded), (std::vector<int>{0, 1000, 1000}));
    EXPECT_EQ(loaded->getActionDuration(), 2.5f);
    EXPECT_EQ(loaded->getNextBlock()->getActionDuration(), 4.f);
    EXPECT_EQ(loaded->getNextBlock()->getNextBlock()->getActionDuration(), 0.f);
    EXPECT_EQ(loaded->getPosition(), Vec2(-35.5f, 812.25f));
    EXPECT_EQ(loaded->getNextBlock()->getNextBlock()->getProjectType(), 1);
    // Called on the head while the third block is checked, so the alignment has to run down the
    // whole chain. With both flags false the places are set at once, not by an action.
    loaded->alignNextBlock(false, false);
    EXPECT_EQ(loaded->getNextBlock()->getNextBlock()->getPosition(), secondPlace);
}

TEST_F(ChainJsonTest, BrokenOrHostileChainObjectsLoadWhatIsSoundAndNeverMore) {
    // Empty loadedTypes means that nothing loads; the duration and position are then not looked
    // at.
    struct BrokenCase {
        const char* text;
        int projectType;
        std::vector<int> loadedTypes;
        float firstStepSeconds;
        Vec2 firstPosition;
    };
    // A missing type gives no block, while a type of the wrong kind, such as "1000" in quotes,
    // reads as 0. Fractions are cut: type 1000.9 loads as 1000, and its 2.5 seconds as 2. Each bad
    // number falls back to 0 on its own, so with posX 1e39, too large for a float, posY still
    // loads as -7. A next block that cannot be made ends the chain there; the 1000 below type 77
    // is not pulled up. The project type decides too: type 0 loads in project 0 but not in 2.
    const BrokenCase cases[] = {
        {"{}", 0, {}, 0.f, {}},
        {"[]", 0, {}, 0.f, {}},
        {"5", 0, {}, 0.f, {}},
        {R"({"type":2003})", 1, {}, 0.f, {}},
        {R"({"type":0})", 2, {}, 0.f, {}},
        {R"({"type":1e10})", 0, {}, 0.f, {}},
        {R"({"type":0})", 0, {0}, 0.f, {}},
        {R"({"type":"1000"})", 0, {0}, 0.f, {}},
        {R"({"type":1000.9,"actionDuration":2.5})", 0, {1000}, 2.f, {}},
        {R"({"type":0,"nextBlock":5})", 0, {0}, 0.f, {}},
        {R"({"type":0,"nextBlock":{"type":77,"nextBlock":{"type":1000}}})", 0, {0}, 0.f, {}},
        {R"({"type":0,"nextBlock":{"type":2003,"nextBlock":{"type":1000}}})", 1, {0}, 0.f, {}},
        {R"({"type":0,"nextBlock":{"nextBlock":{"type":1000}}})", 0, {0}, 0.f, {}},
        {R"({"type":0,"actionDuration":"3","posX":true,"posY":null})", 0, {0}, 0.f, {}},
        {R"({"type":0,"actionDuration":-3,"posX":1e39,"posY":-7})", 0, {0}, 0.f, {0.f, -7.f}},
        {R"({"type":0,"actionDuration":1e300,"posX":[1],"posY":{"a":1}})", 0, {0}, 0.f, {}},
    };
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.text);
        ControlBlockNode* head = load(canvas, broken.projectType, broken.text);
        if (broken.loadedTypes.empty()) {
            EXPECT_EQ(head, nullptr);
            continue;
        }
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(typesOf(head), broken.loadedTypes);
        EXPECT_EQ(head->getActionDuration(), broken.firstStepSeconds);
        EXPECT_EQ(head->getPosition(), broken.firstPosition);
        rapidjson::Document written;
        // JSON has no number for infinity, so parsing the written text again can expose a float
        // that overflowed while loading.
        written.Parse(compactText(head).c_str());
        EXPECT_FALSE(written.HasParseError()) << "what loaded is written whole";
    }
}

TEST_F(ChainJsonTest, AChainNestedDeeperThanTheCapLoadsUpToTheCap) {
    const int depth = ProgramReader::kMaxNestingDepth + 500;
    std::string text;
    // Each round opens one object and leaves it open inside its nextBlock; the innermost {} and
    // one closing brace per round then complete the text.
    for (int i = 0; i < depth; ++i)
        text += R"({"type":1000,"actionDuration":1,"nextBlock":)";
    text += "{}";
    text += std::string(depth, '}');

    ControlBlockNode* head = load(canvas, 0, text);

    ASSERT_NE(head, nullptr);
    EXPECT_EQ(typesOf(head).size(), static_cast<std::size_t>(ProgramReader::kMaxNestingDepth));
    {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
        // The same text is read a second time with a reader of its own, to see the count. The 500
        // blocks past the cap add 1 to it, not 500.
        ProgramReader reader(kProjectTypeTobo);
        canvas->addChild(reader.readChain(document));
        EXPECT_EQ(reader.getSkipCount(ProgramReader::Skip::TOO_DEEP), 1u) << "one cut, whatever hangs below it";
        EXPECT_FALSE(reader.isComplete());
    }
    EXPECT_EQ(load(canvas, 0, R"({"type":1000})")->getActionDuration(), 0.f) << "the cap is counted per load";

    // The walks that recurse once per block, on the stack the app runs them on: writing, drawing, tearing down.
    rapidjson::Document written;
    written.Parse<rapidjson::kParseIterativeFlag>(compactText(head).c_str());
    ASSERT_FALSE(written.HasParseError());
    int writtenDepth = 0;
    // The root counts as the first level, and the walk ends at the last block, which has no
    // nextBlock member.
    for (const rapidjson::Value* object = &written; object; object = SafeJson::findMember(*object, "nextBlock"))
        ++writtenDepth;
    EXPECT_EQ(writtenDepth, ProgramReader::kMaxNestingDepth);
    render();
}

// What a reader makes of a program text and what it says it left out. The cap is lowered to three blocks so that a
// small text shows where a load past it stops.
TEST_F(ChainJsonTest, AProgramReaderMakesTheChainsItCanAndCountsWhatItLeftOutByReason) {
    struct ReaderCase {
        const char* name;
        std::string text;
        std::vector<std::vector<int>> chains;
        std::size_t unknown, overCap, notAProgram;
    };
    // With a cap of three, two chains of two use it up at the second head: that head's next block
    // and the third chain are left out, which makes 2 over the cap. In the slots case the 5, the
    // {}, the type 77 and the [] count one each, 4 in all, and the block below type 77 is not
    // counted. Text that is no program gives no chains and a single count.
    const std::vector<ReaderCase> cases = {
        {"empty program", R"({"blocks":[]})", {}, 0, 0, 0},
        {"whole program",
         R"({"blocks":[{"type":0,"nextBlock":{"type":1000}},{"type":1000}]})",
         {{0, 1000}, {1000}},
         0,
         0,
         0},
        {"not JSON", R"({"blocks":[)", {}, 0, 0, 1},
        {"not an object", R"([{"type":0}])", {}, 0, 0, 1},
        {"blocks spelt otherwise", R"({"Blocks":[{"type":0}]})", {}, 0, 0, 1},
        {"blocks not an array", R"({"blocks":{"type":0}})", {}, 0, 0, 1},
        {"slots that give no block",
         R"({"blocks":[5,{},{"type":0,"nextBlock":{"type":77,"nextBlock":{"type":1000}}},{"type":0,"nextBlock":[]}]})",
         {{0}, {0}},
         4,
         0,
         0},
        {"past the cap the first chains open whole",
         R"({"blocks":[{"type":0,"nextBlock":{"type":1000}},{"type":0,"nextBlock":{"type":1000}},{"type":0}]})",
         {{0, 1000}, {0}},
         0,
         2,
         0},
        {"past the cap a repeat keeps its next blocks before its inner chain",
         R"({"blocks":[{"type":1001,"nextBlock":{"type":1000,"nextBlock":{"type":1000}},"internalBlock":{"type":0}}]})",
         {{1001, 1000, 1000}},
         0,
         1,
         0},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts belong to the reader, so each case gets a new one and starts from zero.
        ProgramReader reader(kProjectTypeTobo, 3);
        std::vector<std::vector<int>> chains;
        for (ControlBlockNode* head : reader.readProgram(c.text)) {
            canvas->addChild(head);
            chains.push_back(typesOf(head));
        }
        EXPECT_EQ(chains, c.chains);
        EXPECT_EQ(reader.getSkipCount(ProgramReader::Skip::UNKNOWN_TYPE), c.unknown);
        EXPECT_EQ(reader.getSkipCount(ProgramReader::Skip::OVER_BLOCK_CAP), c.overCap);
        EXPECT_EQ(reader.getSkipCount(ProgramReader::Skip::NOT_A_PROGRAM), c.notAProgram);
        EXPECT_EQ(reader.getSkipCount(ProgramReader::Skip::TOO_DEEP), 0u);
        // One block left out for whatever reason makes the result incomplete; TOO_DEEP is missing
        // from the sum because it was just checked to be 0.
        EXPECT_EQ(reader.isComplete(), c.unknown + c.overCap + c.notAProgram == 0);
    }
}

// Whatever a block writes of itself reads back with nothing left out, in either edition, so a program the editor
// saved never counts as one that did not load whole (and is never kept aside again at each opening).
TEST_F(ChainJsonTest, EveryKindAsItWritesItselfReadsBackWhole) {
    constexpr int kAllKinds[] = {0,    1,    2,    3,    4,    1000, 1001, 2000, 2001,
                                 2002, 2003, 2004, 2005, 3000, 3001, 3002, 3003, 3004};
    for (int edition : {kProjectTypeTobo, kProjectTypeBimlet}) {
        SCOPED_TRACE(edition);
        rapidjson::Document program(rapidjson::kObjectType);
        auto& allocator = program.GetAllocator();
        rapidjson::Value blocks(rapidjson::kArrayType);
        for (int type : kAllKinds) {
            ControlBlockNode* block = ControlBlockNode::createBlockWithType(edition, type);
            if (!block) continue;
            canvas->addChild(block);
            if (auto* path = dynamic_cast<MotionPathBlock*>(block)) path->setPath({{0, 0}, {10, 5}, {20, -5}});
            blocks.PushBack(block->convertToJsonValue(allocator), allocator);
        }
        ControlBlockNode* repeat =
            load(canvas, edition, R"({"type":1001,"internalBlock":{"type":1000,"nextBlock":{"type":2000}}})");
        ASSERT_NE(repeat, nullptr);
        blocks.PushBack(repeat->convertToJsonValue(allocator), allocator);
        const std::size_t chains = blocks.Size();
        program.AddMember("blocks", blocks, allocator);
        program.AddMember("viewPosX", 0.0, allocator);
        program.AddMember("viewPosY", 0.0, allocator);
        program.AddMember("title", "T", allocator);
        program.AddMember("filename", "f", allocator);

        ProgramReader reader(edition);
        for (ControlBlockNode* head : reader.readProgram(JsonTextWriter::write(program)))
            canvas->addChild(head);
        EXPECT_TRUE(reader.isComplete()) << reader.describeSkips();
        EXPECT_EQ(reader.getStoredChainCount(), chains);
    }
}
