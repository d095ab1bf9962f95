/*
 * Loads the example programs named in samples/sampleDict.txt and runs their chains on simulated
 * robots. Each program is built twice: once through ProgramReader, which reports whether it
 * skipped anything, and once chain by chain with createBlockWithJson, so that blocks can be
 * counted and heads kept at hand. The second set is what startProgram gets; sensor chains then
 * wait for a report injected under their robot's identifier. The harness collects finished chains
 * in chainEnds while advance() moves time, and the test compares these with the last blocks it
 * noted beforehand.
 */
#include "blocks/BlockInterruptManager.h"
#include "blocks/ControlBlockNode.h"
#include "blocks/ControlType.h"
#include "blocks/EventClapsBlock.h"
#include "blocks/EventPositionChangeBlock.h"
#include "blocks/EventStartBlock.h"
#include "blocks/EventSwipeBlock.h"
#include "blocks/EventWeightBlock.h"
#include "blocks/ProgramReader.h"
#include "engine/services/FileUtils.h"
#include "robot/SimulatedRobotHelper.h"
#include "tests/blocks/BlockHarness.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kRobot = "00:1A:7D:DA:71:01";
const std::string kBimlet = "00:1A:7D:DB:62:01";

// Every object with a "type" anywhere below `value`: the blocks a chain object describes, inner chains included.
int countChainObjects(const rapidjson::Value& value) {
    // The object itself counts before its members are searched, so a block with an inner chain of
    // two counts as 3. Numbers, strings and other plain values add nothing.
    int count = 0;
    if (value.IsObject()) {
        if (value.HasMember("type")) ++count;
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it)
            count += countChainObjects(it->value);
    } else if (value.IsArray()) {
        for (const rapidjson::Value& item : value.GetArray())
            count += countChainObjects(item);
    }
    return count;
}

// Gives the kind and value that satisfy the sensor's own setting, so the report matches whatever
// the example asks for. What is none of the first three kinds is cast to EventClapsBlock
// unchecked; a new sensor kind needs its own branch above that line.
std::pair<std::string, std::string> matchingReport(ControlBlockNode* block) {
    if (auto* position = dynamic_cast<EventPositionChangeBlock*>(block))
        return {"position", std::to_string(position->getTriggerPos())};
    if (auto* swipe = dynamic_cast<EventSwipeBlock*>(block)) return {"gesture", std::to_string(swipe->getGesture())};
    if (auto* weight = dynamic_cast<EventWeightBlock*>(block)) return {"weight", std::to_string(weight->getWeight())};
    return {"claps", std::to_string(static_cast<EventClapsBlock*>(block)->getNumOfClaps())};
}

struct Example {
    std::string file;
    int projectType;
};

std::vector<Example> examplesFromDictionary() {
    std::vector<Example> examples;
    ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile("samples/sampleDict.txt");
    for (const auto& [file, record] : dictionary) {
        const ValueVector& fields = record.asValueVector();
        // The project type is the fourth field; a shorter record counts as type 0.
        examples.push_back({file, fields.size() > 3 ? fields[3].asInt() : 0});
    }
    return examples;
}

} // namespace

// The examples that come with the app are what a child sees first: each must load with nothing skipped, and each
// of its chains must run to its end on a robot.
class ExampleProgramsTest : public BlockHarness {};

TEST_F(ExampleProgramsTest, EveryExampleLoadsCompletelyAndEveryChainRunsToItsEnd) {
    std::vector<Example> examples = examplesFromDictionary();
    ASSERT_GE(examples.size(), 6u);
    for (const Example& example : examples) {
        SCOPED_TRACE(example.file);
        std::string text = FileUtils::getInstance()->getStringFromFile("samples/" + example.file);
        rapidjson::Document program;
        program.Parse(text.c_str(), text.size());
        ASSERT_TRUE(program.IsObject());
        ASSERT_TRUE(program.HasMember("blocks") && program["blocks"].IsArray());
        ProgramReader reader(example.projectType);
        for (ControlBlockNode* chain : reader.readProgram(text))
            canvas->addChild(chain);
        EXPECT_TRUE(reader.isComplete()) << "a copy would leave out " << reader.describeSkips();

        std::vector<ControlBlockNode*> heads;
        std::vector<EventStartBlock*> sensorHeads;
        std::set<ControlBlockNode*> chainLasts;
        for (const rapidjson::Value& chainObject : program["blocks"].GetArray()) {
            ControlBlockNode* head = ControlBlockNode::createBlockWithJson(example.projectType, chainObject);
            ASSERT_NE(head, nullptr) << "a chain of type " << chainObject["type"].GetInt() << " did not load";
            rapidjson::Document written;
            rapidjson::Value again = head->convertToJsonValue(written.GetAllocator());
            // Writing the chain back and counting again shows blocks lost inside inner chains,
            // which a non-null head alone would not reveal.
            EXPECT_EQ(countChainObjects(again), countChainObjects(chainObject)) << "blocks were skipped";
            canvas->addChild(head);
            heads.push_back(head);
            if (auto* event = dynamic_cast<EventStartBlock*>(head)) {
                // The robot must suit the edition: type 0 gets kRobot, any other type kBimlet. The
                // report injected later goes to this same robot's identifier.
                event->setSelectedTobo(robot(example.projectType == 0 ? kRobot : kBimlet));
                if (event->getControlType() != kControlTypeEventStart) sensorHeads.push_back(event);
                ControlBlockNode* last = head;
                while (last->getNextBlock())
                    last = last->getNextBlock();
                // A head with nothing below it has no chain to finish, so no end is expected of
                // it.
                if (last != head) chainLasts.insert(last);
            }
        }

        // Each sensor chain is started by the report a child would make happen: the claps, the wave, the tilt or the
        // weight its event block waits for.
        chainEnds.clear();
        // The list is emptied first so that ends noted for the previous example cannot pass for
        // ends of this one.
        ASSERT_TRUE(BlockInterruptManager::sharedInstance()->startProgram(heads));
        advance(90.f, 10.f);
        for (EventStartBlock* sensor : sensorHeads) {
            auto [kind, value] = matchingReport(sensor);
            SimulatedRobotHelper::injectReport(sensor->getSelectedTobo()->identifier, kind, value);
            // Sensor chains are started one after another, each with time of its own to finish
            // before the next report.
            advance(90.f, 10.f);
        }
        std::set<ControlBlockNode*> ended;
        for (const ChainEnd& end : chainEnds)
            ended.insert(end.lastBlock);
        for (ControlBlockNode* last : chainLasts)
            EXPECT_TRUE(ended.count(last)) << "a chain did not run to its end";
        BlockInterruptManager::sharedInstance()->stopProgram();
        for (ControlBlockNode* head : heads)
            head->removeFromParent();
    }
}
