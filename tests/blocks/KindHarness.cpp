/*
 * Turns robot calls and block chains into plain text that tests can compare. Commands are rebuilt
 * from the simulated helper's log, reports are injected and then delivered by running a frame, and
 * chain objects pass through JSON in both directions. Blocks read from text land on the harness
 * canvas, so a test that changes the canvas must do so before reading.
 */
#include "tests/blocks/KindHarness.h"

#include "blocks/ControlBlockNode.h"
#include "blocks/JsonTextWriter.h"
#include "engine/scene/Node.h"
#include "robot/SimulatedRobotHelper.h"
#include "ui/LocalizedString.h"

#include <rapidjson/document.h>

using namespace engine;

void KindHarness::SetUp() {
    BlockHarness::SetUp();
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
}

std::vector<KindHarness::Command> KindHarness::commands(bool withWeightRequests) const {
    std::vector<Command> result;
    for (const RobotHelperCall& call : robotCalls()) {
        if (!withWeightRequests && call.method == "readToboSensorWeightLevel") continue;
        std::string text = call.method + "(";
        // Starts at 1 because argument 0 is the robot's identifier: a call with the identifier, 25
        // and 3 reads "method(25,3)", and one with the identifier alone "method()".
        for (std::size_t i = 1; i < call.arguments.size(); ++i)
            text += (i > 1 ? "," : "") + call.arguments[i];
        result.push_back({call.time, text + ")"});
    }
    return result;
}

void KindHarness::expectCommands(const std::vector<Command>& expected, bool withWeightRequests) const {
    const std::vector<Command> actual = commands(withWeightRequests);
    // The sizes must match before the loop indexes both lists. A failure leaves only this
    // function, not the calling test.
    ASSERT_EQ(actual.size(), expected.size()) << SimulatedRobotHelper::getCallLog();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].call, expected[i].call) << "command " << i;
        EXPECT_NEAR(actual[i].time, expected[i].time, 1e-4) << "command " << i << " " << actual[i].call;
    }
}

void KindHarness::report(const std::string& identifier, const std::string& kind, const std::string& value) {
    ASSERT_TRUE(SimulatedRobotHelper::injectReport(identifier, kind, value)) << kind << " " << value;
    step();
}

std::string KindHarness::toText(ControlBlockNode* block) {
    // Owns the memory of the value being written, so it must last until the text is finished.
    rapidjson::Document document;
    return JsonTextWriter::write(block->convertToJsonValue(document.GetAllocator()));
}

ControlBlockNode* KindHarness::fromText(const std::string& text, int projectType) {
    rapidjson::Document document;
    // The iterative parser keeps its own stack, so deeply nested chains don't use up the call
    // stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (document.HasParseError()) return nullptr;
    ControlBlockNode* block = ControlBlockNode::createBlockWithJson(projectType, document);
    if (block) canvas->addChild(block);
    return block;
}

std::vector<std::string> KindHarness::memberNames(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    std::vector<std::string> names;
    // Text that is no object gives an empty list.
    if (!document.IsObject()) return names;
    for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it)
        names.emplace_back(it->name.GetString());
    return names;
}
