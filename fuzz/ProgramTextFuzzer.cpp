// The program-text loader: whatever a text holds, the blocks it gives are written as a text that loads back whole
// and writes the same text again.

#include "blocks/ControlBlockNode.h"
#include "blocks/JsonTextWriter.h"
#include "blocks/ProgramReader.h"
#include "engine/scene/Node.h"
#include "fuzz/FuzzHarness.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The chains written as the editor writes its "blocks".
std::string writeChains(const std::vector<ControlBlockNode*>& chains) {
    rapidjson::Document document(rapidjson::kObjectType);
    rapidjson::Value blocks(rapidjson::kArrayType);
    for (ControlBlockNode* chain : chains)
        blocks.PushBack(chain->convertToJsonValue(document.GetAllocator()), document.GetAllocator());
    document.AddMember("blocks", blocks, document.GetAllocator());
    return JsonTextWriter::write(document);
}

// Reads the text into a canvas of its own and writes what it made.
std::string loadAndWrite(const std::string& text, Node* canvas, ProgramReader& reader) {
    const std::vector<ControlBlockNode*> chains = reader.readProgram(text);
    for (ControlBlockNode* chain : chains)
        canvas->addChild(chain);
    return writeChains(chains);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::start();
    const std::string text = FuzzHarness::toText(data, size);
    for (int projectType : {kProjectTypeTobo, kProjectTypeBimlet}) {
        Node* canvas = Node::create();
        canvas->retain();
        ProgramReader first(projectType);
        const std::string written = loadAndWrite(text, canvas, first);
        ProgramReader second(projectType);
        const std::string rewritten = loadAndWrite(written, canvas, second);
        FuzzHarness::check(second.isComplete(), "a written program loads whole");
        FuzzHarness::check(second.getBlockCount() == first.getBlockCount(), "a written program gives as many blocks");
        FuzzHarness::check(rewritten == written, "a loaded program writes the same text again");
        canvas->release();
        FuzzHarness::endFrame();
    }
    return 0;
}
