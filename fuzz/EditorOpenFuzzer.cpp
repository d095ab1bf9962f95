// The editor's opening of a stored program, with the rule that nothing stored is lost as its oracle: the opening
// save writes only what loaded, so a text whose every chain object became a block and whose every member the save
// holds again is simply written over, and any other one is first kept whole as ".bak".

#include "blocks/SafeJson.h"
#include "blocks/SaveDataManager.h"
#include "editor/Main.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "fuzz/FuzzHarness.h"
#include "ui/UiConstants.h"

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kFilename = "fuzz";
constexpr int kRepeatType = 1001;

// What a program text holds, counted apart from the loader: whether it is a program at all, and how many places in
// it hold a chain object (an element of "blocks", a "nextBlock", a repeat block's "internalBlock"), whatever they
// hold. Walked with a stack of its own: the text may nest deeper than the call stack allows.
struct StoredProgram {
    bool isProgram = false;
    std::size_t chainSlots = 0;
};

StoredProgram countChainSlots(const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    StoredProgram program;
    if (document.HasParseError() || !document.IsObject()) return program;
    const rapidjson::Value* blocks = SafeJson::findMember(document, "blocks");
    if (!blocks || !blocks->IsArray()) return program;
    program.isProgram = true;
    std::vector<const rapidjson::Value*> pending;
    for (const rapidjson::Value& element : blocks->GetArray()) {
        ++program.chainSlots;
        pending.push_back(&element);
    }
    while (!pending.empty()) {
        const rapidjson::Value* object = pending.back();
        pending.pop_back();
        if (!object->IsObject()) continue;
        if (const rapidjson::Value* next = SafeJson::findMember(*object, "nextBlock")) {
            ++program.chainSlots;
            pending.push_back(next);
        }
        const rapidjson::Value* inner = SafeJson::findMember(*object, "internalBlock");
        if (inner && SafeJson::readInt(*object, "type") == kRepeatType) {
            ++program.chainSlots;
            pending.push_back(inner);
        }
    }
    return program;
}

// Whether the saved text still holds every member and element of the stored one, found by walking both texts side
// by side: a member of a stored object must be in the saved object at the same place (once: a name given twice
// keeps one), an element of a stored array must have one at its index. Values may differ (the loader corrects
// them); places may not be left out.
bool savedHoldsAllOf(const std::string& storedText, const std::string& savedText) {
    rapidjson::Document stored, saved;
    stored.Parse<rapidjson::kParseIterativeFlag>(storedText.data(), storedText.size());
    saved.Parse<rapidjson::kParseIterativeFlag>(savedText.data(), savedText.size());
    if (stored.HasParseError() || saved.HasParseError()) return false;
    std::vector<std::pair<const rapidjson::Value*, const rapidjson::Value*>> pending{{&stored, &saved}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from->IsObject() && from->MemberCount() > 0) {
            if (!to->IsObject()) return false;
            std::unordered_set<std::string_view> names;
            for (auto member = from->MemberBegin(); member != from->MemberEnd(); ++member) {
                const std::string_view name(member->name.GetString(), member->name.GetStringLength());
                if (!names.insert(name).second) return false;
                auto found = to->FindMember(member->name);
                if (found == to->MemberEnd()) return false;
                pending.emplace_back(&member->value, &found->value);
            }
        } else if (from->IsArray() && !from->Empty()) {
            if (!to->IsArray() || to->Size() < from->Size()) return false;
            for (rapidjson::SizeType i = 0; i < from->Size(); ++i)
                pending.emplace_back(&(*from)[i], &(*to)[i]);
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::start();
    FuzzHarness::clearWritablePath();
    SaveDataManager* store = SaveDataManager::sharedInstance();
    store->reloadFromWritablePath();
    const std::string stored = FuzzHarness::toText(data, size);
    store->createProject("Fuzz", kFilename, "", kProjectTypeTobo);
    store->saveProjectWithFilename(kFilename, stored);
    // Either edition, chosen by the input so that the fuzzer can steer it.
    const int projectType = size % 2 == 0 ? kProjectTypeTobo : kProjectTypeBimlet;

    FuzzHarness::showScene(Main::createScene(projectType, kFilename, "", ""));

    const std::string saved = store->loadProjectFromFilename(kFilename);
    const std::string bakPath = store->getProjectsDir() + kFilename + ".bak";
    const bool keptAside = FileUtils::getInstance()->isFileExist(bakPath);
    const StoredProgram before = countChainSlots(stored);
    const StoredProgram after = countChainSlots(saved);
    FuzzHarness::check(after.isProgram, "the opening save writes a program");
    if (stored.empty()) {
        FuzzHarness::check(!keptAside, "an empty file is nothing to keep");
        return 0;
    }
    const bool loadedWhole =
        before.isProgram && before.chainSlots == after.chainSlots && savedHoldsAllOf(stored, saved);
    FuzzHarness::check(after.chainSlots <= before.chainSlots || !before.isProgram, "opening adds no blocks");
    FuzzHarness::check(keptAside == !loadedWhole, "a text is kept aside exactly when it did not load whole");
    if (keptAside)
        FuzzHarness::check(FileUtils::getInstance()->getStringFromFile(bakPath) == stored, "the kept text is whole");
    return 0;
}
