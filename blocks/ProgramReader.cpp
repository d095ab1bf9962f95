/*
 * Turns stored JSON into linked blocks and counts, by reason, what was left out. readProgram
 * parses the text, checks the root members and passes each element of "blocks" to readChain, which
 * makes and links the blocks with an explicit stack and compares each one with its stored object.
 * The block count and skip counters are not reset between calls, so the cap and isComplete cover
 * everything read through the same reader.
 */
#include "blocks/ProgramReader.h"

#include "blocks/ControlBlockNode.h"
#include "blocks/LogicRepeatBlock.h"
#include "blocks/SafeJson.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

// Where a made block goes: it is the chain's head, its owner's next block, or the first block of its owner's inner
// chain.
enum class Link { HEAD, NEXT, INNER };

// A chain object still to be made and the place its block will take. The object pointer reaches
// into the parsed JSON, which must stay unchanged during the walk.
struct PendingObject {
    const rapidjson::Value* object;
    ControlBlockNode* owner; // not owned; null for the head
    Link link;
    int depth;
};

// An object that holds a name twice keeps only one of them when it is written again.
bool hasRepeatedName(const rapidjson::Value& object) {
    if (object.MemberCount() < 2) return false;
    // The views point into the JSON strings and carry their length, so a name containing a zero
    // character is compared whole.
    std::unordered_set<std::string_view> names;
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member)
        if (!names.emplace(member->name.GetString(), member->name.GetStringLength()).second) return true;
    return false;
}

// The root members the editor writes besides "blocks", as it writes them.
const rapidjson::Value& programSkeleton() {
    // Parsed once, on first use. Only the names and the kind of value matter to the comparison: a
    // stored "title" passes with any text, but a non-empty array or object there does not.
    static const rapidjson::Document skeleton = [] {
        rapidjson::Document document(rapidjson::kObjectType);
        document.Parse(R"({"viewPosX":0.0,"viewPosY":0.0,"title":"","filename":""})");
        return document;
    }();
    return skeleton;
}

} // namespace

bool ProgramReader::holdsEverythingOf(const rapidjson::Value& written, const rapidjson::Value& stored,
                                      std::initializer_list<const char*> handledElsewhere) {
    std::vector<std::pair<const rapidjson::Value*, const rapidjson::Value*>> pending{{&stored, &written}};
    // True for the root pair alone, so a name in handledElsewhere is still compared when it
    // appears deeper down.
    bool top = true;
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        // Strings, numbers, booleans and null match neither branch: they pass once their name or
        // place has been found in the written value.
        if (from->IsObject()) {
            if (from->MemberCount() == 0) continue;
            // With a repeated name, FindMember would match both stored members to the same written
            // one and hide the loss.
            if (!to->IsObject() || hasRepeatedName(*from)) return false;
            for (auto member = from->MemberBegin(); member != from->MemberEnd(); ++member) {
                const std::string_view name(member->name.GetString(), member->name.GetStringLength());
                if (top && std::ranges::any_of(handledElsewhere, [&](const char* handled) { return name == handled; }))
                    continue;
                auto found = to->FindMember(member->name);
                if (found == to->MemberEnd()) return false;
                pending.emplace_back(&member->value, &found->value);
            }
        } else if (from->IsArray()) {
            if (from->Empty()) continue;
            // The written array may be longer: two stored elements fit in three written ones, but
            // not in one. The size check also keeps the indexing below in range.
            if (!to->IsArray() || to->Size() < from->Size()) return false;
            for (rapidjson::SizeType i = 0; i < from->Size(); ++i)
                pending.emplace_back(&(*from)[i], &(*to)[i]);
        }
        top = false;
    }
    return true;
}

ProgramReader::ProgramReader(int projectType, std::size_t maxBlocks) : projectType(projectType), maxBlocks(maxBlocks) {}

std::vector<ControlBlockNode*> ProgramReader::readProgram(const std::string& text) {
    // The iterative parser keeps its state off the call stack, so deeply nested text cannot
    // overflow it before the depth limit is applied.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    const rapidjson::Value* program = getProgram();
    const rapidjson::Value* blocks = program ? SafeJson::findMember(*program, "blocks") : nullptr;
    if (!blocks || !blocks->IsArray()) {
        _skip(Skip::NOT_A_PROGRAM);
        return {};
    }
    // Unknown root members are noted once for the whole text, and the blocks are still made.
    // "blocks" is left out here because readChain checks its contents block by block.
    if (!holdsEverythingOf(programSkeleton(), *program, {"blocks"})) _skip(Skip::UNKNOWN_MEMBER);
    storedChainCount = blocks->Size();
    std::vector<ControlBlockNode*> chains;
    // A chain without a head adds no entry, so positions in the result can differ from those in
    // the text.
    for (const rapidjson::Value& chainObject : blocks->GetArray())
        if (ControlBlockNode* chain = readChain(chainObject)) chains.push_back(chain);
    return chains;
}

const rapidjson::Value* ProgramReader::getProgram() const {
    return !document.HasParseError() && document.IsObject() ? &document : nullptr;
}

ControlBlockNode* ProgramReader::readChain(const rapidjson::Value& chainObject) {
    ControlBlockNode* head = nullptr;
    std::vector<PendingObject> pending{{&chainObject, nullptr, Link::HEAD, 1}};
    while (!pending.empty()) {
        const PendingObject item = pending.back();
        pending.pop_back();
        // The head has depth 1, so an object at depth 1000 is still made and one at 1001 is cut.
        // What hangs under a cut object is never pushed, so the cut counts once.
        if (item.depth > kMaxNestingDepth) {
            _skip(Skip::TOO_DEEP);
            continue;
        }
        // The count runs across chains. With a cap of 2, a chain of five next blocks gives two
        // blocks and one skip.
        if (blockCount >= maxBlocks) {
            _skip(Skip::OVER_BLOCK_CAP);
            continue;
        }
        const rapidjson::Value* type = SafeJson::findMember(*item.object, "type");
        ControlBlockNode* block =
            type ? ControlBlockNode::createBlockWithType(projectType, SafeJson::toInt(*type)) : nullptr;
        if (!block) {
            _skip(Skip::UNKNOWN_TYPE);
            continue;
        }
        ++blockCount;
        // Loading comes before the check, which writes the block back and needs its loaded
        // contents.
        block->loadJsonValue(projectType, *item.object);
        _checkMembers(block, *item.object);
        switch (item.link) {
        case Link::HEAD:
            head = block;
            break;
        case Link::NEXT:
            item.owner->nextBlock = block;
            block->previousBlock = item.owner;
            item.owner->addChild(block);
            break;
        case Link::INNER:
            item.owner->addChild(block);
            // The cast holds because an INNER item is pushed only after the dynamic_cast below has
            // found a repeat block.
            static_cast<LogicRepeatBlock*>(item.owner)->internalBlock = block;
            break;
        }
        // Taken last in, first out: the next block's whole chain is made before the inner chain, as the text has them.
        if (auto* repeat = dynamic_cast<LogicRepeatBlock*>(block))
            if (const rapidjson::Value* inner = SafeJson::findMember(*item.object, "internalBlock"))
                pending.push_back({inner, repeat, Link::INNER, item.depth + 1});
        // For a repeat block with inner chain A, B and next blocks C, D, the order made is the
        // repeat block, C, D, A, B.
        if (const rapidjson::Value* next = SafeJson::findMember(*item.object, "nextBlock"))
            pending.push_back({next, block, Link::NEXT, item.depth + 1});
    }
    return head;
}

void ProgramReader::_checkMembers(ControlBlockNode* block, const rapidjson::Value& chainObject) {
    // Made just now, the block has no next block or inner chain yet: what it writes is its own members alone.
    const rapidjson::Value written = block->convertToJsonValue(checkAllocator);
    // readChain follows these links itself. An "internalBlock" stored on any other kind of block
    // is not followed, so it stays in the comparison and is noted unless the block writes it.
    const bool whole = dynamic_cast<LogicRepeatBlock*>(block)
                           ? holdsEverythingOf(written, chainObject, {"nextBlock", "internalBlock"})
                           : holdsEverythingOf(written, chainObject, {"nextBlock"});
    // Clearing frees the memory `written` points into, so the comparison must be finished by now.
    checkAllocator.Clear();
    if (!whole) _skip(Skip::UNKNOWN_MEMBER);
}

bool ProgramReader::isComplete() const {
    // A reader that has read nothing yet also counts as complete.
    for (std::size_t count : skipCounts)
        if (count > 0) return false;
    return true;
}

std::string ProgramReader::describeSkips() const {
    // Indexed by the value of Skip, so the order must follow the enum. A new kind needs a text
    // here and a larger kSkipKinds.
    static constexpr std::array<const char*, kSkipKinds> kReasons = {
        "of an unknown kind", "nested too deep", "past the block cap", "not a program", "with members left out"};
    std::string text;
    for (std::size_t kind = 0; kind < kSkipKinds; ++kind) {
        if (skipCounts[kind] == 0) continue;
        if (!text.empty()) text += ", ";
        // This reason stands without a number. Two unknown kinds and one object too deep give "2
        // of an unknown kind, 1 nested too deep".
        if (static_cast<Skip>(kind) == Skip::NOT_A_PROGRAM) {
            text += kReasons[kind];
        } else {
            text += std::to_string(skipCounts[kind]) + " " + kReasons[kind];
        }
    }
    return text;
}
