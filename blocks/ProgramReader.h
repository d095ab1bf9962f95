#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class ControlBlockNode;

// Makes blocks from a stored program: the chain objects of a program text, or one chain object on its own. One walk,
// with a stack of its own, owns every limit a load has and notes what it left out, so a caller can tell a text that
// loaded whole from one that did not (and keep the original before it is written over).
//
// A chain object is skipped, with everything that hangs under it in the text, when it gives no block (no "type", or a
// kind the edition does not have), when it lies deeper than kMaxNestingDepth, or when the load has already made
// kMaxBlocks blocks. Blocks are made in the text's order: a block, its next block's chain, then a repeat block's inner
// chain, so a load that reaches the cap keeps the first chains whole.
//
// A member that the program or a block does not write back (one the reader does not know, a second member of the
// same name, more than a known member holds) is noted too: the blocks are made all the same, but writing them back
// would drop it.
class ProgramReader {
public:
    // How many chain objects may nest inside one another. Each next block is a child of the one before, so drawing,
    // writing, hit tests and tearing a chain down recurse once per block on the main thread. That thread has about
    // 1 MB of stack whatever the shell's limit, because the VM is created on it and guards it at its default thread
    // stack size. Measured there: drawing overflows at about 7,000 blocks in the optimised build, writing at about
    // 3,000 in the sanitizer build; 1,000 keeps every build within a third of the stack, with room for the event and
    // VM frames below a walk.
    static constexpr int kMaxNestingDepth = 1000;
    // How many blocks one load makes. Opening programs of one-block chains on the phone layout (the host headless on
    // the phone preset, its maximum resident size, 2,000 to 100,000 blocks of several kinds) peaks at about 73 MB
    // plus 4.4 KB a block. Memory would allow some 100,000 blocks within the 512 MB we allow the app on a phone, but
    // they take 4 s to open here and a phone is several times slower; 20,000 open in 0.7 s here at a peak of 161 MB,
    // which leaves room for the editing that follows and for kinds that cost more. Children's programs hold tens of
    // blocks.
    static constexpr std::size_t kMaxBlocks = 20000;

    // Why something stored was left out.
    enum class Skip {
        // A chain object without "type", or of a kind the edition does not have, or not an object at all.
        UNKNOWN_TYPE,
        TOO_DEEP,
        OVER_BLOCK_CAP,
        // The text is not JSON, not an object, or has no "blocks" array.
        NOT_A_PROGRAM,
        // A member of the program or of a chain object that writing the blocks back would leave out.
        UNKNOWN_MEMBER,
    };
    static constexpr std::size_t kSkipKinds = 5;

    explicit ProgramReader(int projectType, std::size_t maxBlocks = kMaxBlocks);
    ProgramReader(const ProgramReader&) = delete;
    ProgramReader& operator=(const ProgramReader&) = delete;

    // Parses a project program text and makes its chains, front-most first (autoreleased: the caller adds them to a
    // parent). The root object stays readable through getProgram while the reader lives; null when the text is not
    // JSON or not an object.
    std::vector<ControlBlockNode*> readProgram(const std::string& text);
    const rapidjson::Value* getProgram() const;
    // How many chain objects the program's "blocks" array holds, made or not.
    std::size_t getStoredChainCount() const { return storedChainCount; }

    // One chain from its chain object; null (and a skip noted) when its first object gives no block.
    ControlBlockNode* readChain(const rapidjson::Value& chainObject);

    // How many places the load was cut for that reason (each cut drops the chain objects under it too).
    std::size_t getSkipCount(Skip kind) const { return skipCounts[static_cast<std::size_t>(kind)]; }
    // Nothing stored was left out: writing the blocks back loses nothing of the program.
    bool isComplete() const;
    // The cuts by reason, for the log ("2 of an unknown kind, 1 too deep"); empty when complete.
    std::string describeSkips() const;

    std::size_t getBlockCount() const { return blockCount; }

    // Whether `written` holds everything `stored` holds: every member of a stored object (other than those named in
    // `handledElsewhere`, at the top only) is in the written object once, every element of a stored array has one
    // at its place in the written array, and so on down. Values are not compared, since the loader may correct
    // them; only that nothing is left out. Walks with a stack of its own.
    static bool holdsEverythingOf(const rapidjson::Value& written, const rapidjson::Value& stored,
                                  std::initializer_list<const char*> handledElsewhere = {});

private:
    void _skip(Skip kind) { ++skipCounts[static_cast<std::size_t>(kind)]; }
    // Notes a chain object's members that the block made from it does not write.
    void _checkMembers(ControlBlockNode* block, const rapidjson::Value& chainObject);

    int projectType;
    std::size_t maxBlocks;
    std::size_t blockCount = 0;
    std::size_t storedChainCount = 0;
    std::array<std::size_t, kSkipKinds> skipCounts{};
    rapidjson::Document document;
    // Where a made block's own members are written for the comparison; cleared after each block.
    rapidjson::Document::AllocatorType checkAllocator;
};
