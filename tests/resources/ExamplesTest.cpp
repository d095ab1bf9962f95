/*
 * Checks the example programs against the sample dictionary, a table of block kinds and a list of
 * promised behaviour. Each test starts from readExamplesDictionary and uses an entry's file name
 * to find its JSON program in the built tree. ChainChecker walks the chains of a program
 * recursively and compares each block with blockKinds, while keeps flattens a chain into run order
 * and looks for the promised blocks in it. Problems are mostly collected or reported without
 * stopping, so one run can show several.
 */
#include "tests/resources/ResourceTree.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace resources;

// An example entry as the project list reads it: title key, (unread), icon path, project type, description key.
struct ExampleEntry {
    std::string file, titleKey, iconPath, descriptionKey;
    // Stays -1 when the entry is not an array of five or its type is not an unsigned integer. No
    // edition has that number, so the tests then fail on the entry.
    int64_t projectType = -1;
};

std::vector<ExampleEntry> readExamplesDictionary() {
    std::vector<ExampleEntry> entries;
    forEachPlistEntry(builtPath("samples/sampleDict.txt"), [&](const std::string& key, plist_t value) {
        ExampleEntry entry;
        entry.file = key;
        if (plist_get_node_type(value) == PLIST_ARRAY && plist_array_get_size(value) == 5) {
            entry.titleKey = plistText(plist_array_get_item(value, 0));
            entry.iconPath = plistText(plist_array_get_item(value, 2));
            plist_t type = plist_array_get_item(value, 3);
            if (plist_get_node_type(type) == PLIST_UINT) {
                uint64_t number = 0;
                plist_get_uint_val(type, &number);
                entry.projectType = static_cast<int64_t>(number);
            }
            entry.descriptionKey = plistText(plist_array_get_item(value, 4));
        }
        // A malformed entry is kept with empty fields, so that the failure appears under its file
        // name instead of the entry vanishing from the list.
        entries.push_back(entry);
    });
    return entries;
}

// The kinds of the block table with their own members in written order, and the values their pickers can give, so
// an example opens with every value a child could have chosen.
enum class Member { Int, Path, Chain };
// The rule gets the project type because some ranges depend on the edition: a volume of 0 is valid
// for type 0 but not for type 1. It is empty for Path and Chain members, so it may be called for
// Int members alone.
struct OwnMember {
    const char* name;
    Member kind;
    std::function<bool(int64_t value, int projectType)> valid;
};
// Both ends count: in(3, 0, 3) is true.
bool in(int64_t v, int64_t lo, int64_t hi) {
    return v >= lo && v <= hi;
}
// Numbers 12 to 141 with four gaps, so 126 sounds: 108 and 110 pass, 109 does not.
bool licensedPickerSound(int64_t v) {
    return in(v, 12, 141) && v != 109 && v != 134 && v != 136 && v != 139;
}

// Built once and shared by reference. The order of the members in a row is the order ChainChecker
// demands in the JSON, so it must not be rearranged. A kind added here also needs an example in
// each edition that inBlockTable allows it for, or the test of the programs fails.
const std::map<int, std::vector<OwnMember>>& blockKinds() {
    static const std::map<int, std::vector<OwnMember>> kinds = {
        {0, {}},
        {1, {{"triggerPos", Member::Int, [](int64_t v, int) { return in(v, 0, 3); }}}},
        {2, {{"gestureVal", Member::Int, [](int64_t v, int) { return v == 10 || v == 11 || v == 15 || v == 16; }}}},
        {3, {{"weight", Member::Int, [](int64_t v, int) { return in(v, 0, 254); }}}},
        {4, {{"numOfClaps", Member::Int, [](int64_t v, int) { return in(v, 1, 9); }}}},
        {1000, {}},
        {1001,
         {{"repeatCount", Member::Int, [](int64_t v, int) { return in(v, 1, 99999); }},
          {"internalBlock", Member::Chain, nullptr}}},
        {2000,
         {{"colorR", Member::Int, [](int64_t v, int) { return in(v, 0, 255); }},
          {"colorG", Member::Int, [](int64_t v, int) { return in(v, 0, 255); }},
          {"colorB", Member::Int, [](int64_t v, int) { return in(v, 0, 255); }}}},
        {2001, {{"speed", Member::Int, [](int64_t v, int) { return in(v, 0, 3); }}}},
        {2002,
         {{"soundfile", Member::Int,
           [](int64_t v, int type) { return type == 0 ? in(v, 2, 106) : licensedPickerSound(v); }}}},
        {2003,
         {{"leftStatus", Member::Int, [](int64_t v, int) { return in(v, 0, 3); }},
          {"rightStatus", Member::Int, [](int64_t v, int) { return in(v, 0, 3); }}}},
        {2004, {{"direction", Member::Int, [](int64_t v, int) { return in(v, 0, 1); }}}},
        {2005, {{"volume", Member::Int, [](int64_t v, int type) { return type == 0 ? in(v, 0, 7) : in(v, 1, 10); }}}},
        {3000, {{"distanceCM", Member::Int, [](int64_t v, int) { return in(v, 0, 100); }}}},
        {3001,
         {{"speed", Member::Int, [](int64_t v, int) { return in(v, 1, 30); }},
          {"timeSec", Member::Int, [](int64_t v, int) { return in(v, 0, 60); }}}},
        {3002,
         {{"speed", Member::Int, [](int64_t v, int) { return in(v, 1, 30); }},
          {"timeSec", Member::Int, [](int64_t v, int) { return in(v, 0, 60); }}}},
        {3003,
         {{"angle", Member::Int, [](int64_t v, int) { return in(v, -360, 360); }},
          {"speed", Member::Int, [](int64_t v, int) { return in(v, 1, 24); }}}},
        {3004, {{"path", Member::Path, nullptr}}},
    };
    return kinds;
}

// Must be asked before blockKinds().at(type), which throws for an unknown type. Kind 2003 belongs
// to project type 0 alone, and a project type other than 0 or 1 has no kinds at all.
bool inBlockTable(int type, int projectType) {
    return (projectType == 0 || projectType == 1) && blockKinds().count(type) && !(projectType == 1 && type == 2003);
}

// Checks one chain object and the chains it holds; collects every problem as text and every kind it meets.
struct ChainChecker {
    // One checker serves one program: problems and kinds pile up over all the chains passed to
    // check.
    int projectType;
    std::vector<std::string> problems;
    std::set<int> kindsUsed;

    // The path in `where` grows with each step, as in "chain 0 (type 0) next (type 1001) inside
    // (type 2000)", so a message points to its block. The first three tests return at once, which
    // also leaves the rest of that chain unread; later problems are added and the walk goes on.
    void check(const rapidjson::Value& block, const std::string& where, bool isHead) {
        if (!block.IsObject()) return problems.push_back(where + ": not an object");
        if (!block.HasMember("type") || !block["type"].IsInt()) return problems.push_back(where + ": no integer type");
        int type = block["type"].GetInt();
        std::string at = where + " (type " + std::to_string(type) + ")";
        if (!inBlockTable(type, projectType)) return problems.push_back(at + ": not in the block table");
        kindsUsed.insert(type);
        // Kinds below 1000 are events. Type 2000 at the head gives false != true, and type 1
        // further in gives true != false; both are reported.
        if ((type < 1000) != isHead)
            problems.push_back(at + (isHead ? ": a chain must start with an event" : ": an event inside a chain"));

        // Common members come first, then nextBlock if there is one, then the kind's own. A type
        // 2001 block with a follower must read type, actionDuration, posX, posY, nextBlock, speed.
        // A repeat may lack its inner chain, so a Chain member is expected just when present.
        std::vector<std::string> expected = {"type", "actionDuration", "posX", "posY"};
        if (block.HasMember("nextBlock")) expected.push_back("nextBlock");
        for (const auto& own : blockKinds().at(type))
            if (own.kind != Member::Chain || block.HasMember(own.name)) expected.push_back(own.name);
        // Comparing the whole list in document order catches extra, repeated and misplaced members
        // as well as absent ones.
        std::vector<std::string> actual;
        for (const auto& member : block.GetObject())
            actual.push_back(member.name.GetString());
        if (actual != expected) problems.push_back(at + ": members not as the writer orders them");

        for (const char* number : {"actionDuration", "posX", "posY"})
            if (!block.HasMember(number) || !block[number].IsNumber() || !std::isfinite(block[number].GetDouble()))
                problems.push_back(at + ": " + number + " is not a finite number");
        if (type == 1000 && block["actionDuration"].IsNumber()) {
            double seconds = block["actionDuration"].GetDouble();
            // 0 and 2 pass, as does 2.0; 2.5 differs from its floor of 2 and is reported.
            if (seconds < 0 || seconds != std::floor(seconds)) problems.push_back(at + ": a wait of whole seconds");
        }

        for (const auto& own : blockKinds().at(type)) {
            if (!block.HasMember(own.name)) {
                if (own.kind != Member::Chain) problems.push_back(at + ": no " + own.name);
                continue;
            }
            const auto& value = block[own.name];
            if (own.kind == Member::Int) {
                // The type test comes first because GetInt64 needs an integer. A number written as
                // 3.0 is parsed as a double and refused, even where 3 is in range.
                if (!value.IsInt64() || !own.valid(value.GetInt64(), projectType))
                    problems.push_back(at + ": " + own.name + " is not a value its picker gives");
            } else if (own.kind == Member::Path) {
                if (!value.IsArray() || value.Size() < 2) {
                    problems.push_back(at + ": a path of at least two points");
                    // Leaves this member but not the block: the points cannot be read from
                    // something that is not an array.
                    continue;
                }
                // Exactly two members, both named, rules out extra ones; the order of x and y is
                // free.
                for (const auto& point : value.GetArray())
                    if (!point.IsObject() || point.MemberCount() != 2 || !point.HasMember("x") ||
                        !point.HasMember("y") || !point["x"].IsNumber() || !point["y"].IsNumber())
                        problems.push_back(at + ": a path point is not {x, y}");
            } else {
                // The inner chain of a repeat is not a head, so an event at its start is reported.
                check(value, at + " inside", false);
            }
        }
        if (block.HasMember("nextBlock")) check(block["nextBlock"], at + " next", false);
    }
};

TEST(Examples, DictionaryNamesEveryExampleWithKnownTextKeysAndAnIconOfItsEdition) {
    auto entries = readExamplesDictionary();
    ASSERT_GE(entries.size(), 6u);
    auto keys = knownKeys();
    std::set<std::string> known(keys.begin(), keys.end()), files;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.file);
        files.insert(entry.file);
        EXPECT_TRUE(entry.projectType == 0 || entry.projectType == 1) << "project type";
        EXPECT_TRUE(known.count(entry.titleKey)) << "title key '" << entry.titleKey << "'";
        EXPECT_TRUE(known.count(entry.descriptionKey)) << "description key '" << entry.descriptionKey << "'";
        std::string folder = entry.projectType == 1 ? "res/bimlet/" : "res/";
        // rfind with position 0 looks at the start of the path alone, so the result is 0 just when
        // the path begins with the folder.
        EXPECT_EQ(entry.iconPath.rfind(folder, 0), 0u) << entry.iconPath;
        // A path such as "res/../x.png" has the right beginning but leads out of the folder.
        EXPECT_EQ(entry.iconPath.find(".."), std::string::npos) << entry.iconPath;
        EXPECT_TRUE(readFile(builtPath("samples/" + entry.file))) << "program missing";
    }
    // The loop above goes from the dictionary to the files; this one goes back from the source
    // folder, to find a program that was added without an entry.
    for (const auto& file : std::filesystem::directory_iterator(sourcePath("samples"))) {
        std::string name = file.path().filename().string();
        if (name != "sampleDict.txt") {
            EXPECT_TRUE(files.count(name)) << name << " is not in the dictionary";
        }
    }
}

// Every chain loads (no object the block table would skip) and each edition's examples together show all its kinds.
TEST(Examples, ProgramsLoadWholeAndTogetherUseEveryKindOfEachEdition) {
    std::map<int, std::set<int>> used;
    for (const auto& entry : readExamplesDictionary()) {
        SCOPED_TRACE(entry.file);
        auto text = readFile(builtPath("samples/" + entry.file));
        ASSERT_TRUE(text);
        rapidjson::Document program;
        program.Parse(text->c_str(), text->size());
        ASSERT_FALSE(program.HasParseError());
        ASSERT_TRUE(program.IsObject());

        std::vector<std::string> members;
        for (const auto& member : program.GetObject())
            members.push_back(member.name.GetString());
        std::vector<std::string> expected = {"blocks", "title", "filename"};
        // One view coordinate is enough to expect both, so a program with viewPosX alone fails the
        // comparison.
        if (program.HasMember("viewPosX") || program.HasMember("viewPosY"))
            expected = {"blocks", "viewPosX", "viewPosY", "title", "filename"};
        EXPECT_EQ(members, expected);
        ASSERT_TRUE(program["blocks"].IsArray());
        EXPECT_GT(program["blocks"].Size(), 0u);
        EXPECT_TRUE(program["title"].IsString() && program["title"].GetStringLength() > 0);
        // The name stored inside the program must equal its dictionary key, so renaming an example
        // means changing both.
        EXPECT_TRUE(program["filename"].IsString() && program["filename"].GetString() == entry.file);

        // A new checker for each example keeps its problems under the right file name. With a
        // project type of -1 each block would be reported as not in the table.
        ChainChecker checker{static_cast<int>(entry.projectType), {}, {}};
        int index = 0;
        for (const auto& chain : program["blocks"].GetArray())
            checker.check(chain, "chain " + std::to_string(index++), true);
        for (const auto& problem : checker.problems)
            ADD_FAILURE() << problem;
        // Merged by edition, since no single example has to show all kinds; the loops below look
        // at the union.
        used[checker.projectType].insert(checker.kindsUsed.begin(), checker.kindsUsed.end());
    }
    for (int projectType : {0, 1}) {
        for (const auto& [type, members] : blockKinds()) {
            if (inBlockTable(type, projectType)) {
                EXPECT_TRUE(used[projectType].count(type))
                    << "no example of edition " << projectType << " uses type " << type;
            }
        }
    }
}

// A block a row's description promises: its type and, when the words say which, the range of values that keep the
// promise.
struct Promised {
    // With no member named, a block of this type is enough: {2} accepts any block of type 2, while
    // {4, "numOfClaps", 2, 2} wants exactly two claps. Both ends of the range count.
    int type;
    const char* member = nullptr;
    int64_t low = 0, high = 0;

    // Tests the shape before reading, so a malformed block simply does not keep the promise.
    bool keptBy(const rapidjson::Value& block) const {
        if (!block.IsObject() || !block.HasMember("type") || !block["type"].IsInt() || block["type"].GetInt() != type)
            return false;
        if (!member) return true;
        return block.HasMember(member) && block[member].IsInt64() && in(block[member].GetInt64(), low, high);
    }
};

// What one chain must do: the event that starts it, then these blocks in this order (others may come between).
struct ChainPromise {
    // The words appear in the failure message and decide nothing. An empty `then` is kept by the
    // starting event alone.
    const char* words;
    Promised event;
    std::vector<Promised> then;
};

// The blocks of a chain in the order they run, a repeat's inner chain right after the repeat.
void runOrder(const rapidjson::Value& block, std::vector<const rapidjson::Value*>& order) {
    if (!block.IsObject()) return;
    // The pointers lead into the parsed document, which must outlive the list. A repeat holding
    // 2000 and 2001 and followed by 3000 gives 1001, 2000, 2001, 3000; the inner blocks are listed
    // once, whatever the repeat count.
    order.push_back(&block);
    if (block.HasMember("internalBlock")) runOrder(block["internalBlock"], order);
    if (block.HasMember("nextBlock")) runOrder(block["nextBlock"], order);
}

// Matches in one pass, taking the earliest block that fits each promise, which leaves the most
// room for the later ones. For 2000, hello, 3000 the run 0, 2000, 2001, hello, 3000 moves `next`
// to 1, 1, 2, 3 and is kept; with hello before 2000 it stops at 1. A block can keep one promise at
// most, and the search starts at 1 because the front block is the event.
bool keeps(const rapidjson::Value& chain, const ChainPromise& promise) {
    std::vector<const rapidjson::Value*> order;
    runOrder(chain, order);
    if (order.empty() || !promise.event.keptBy(*order.front())) return false;
    std::size_t next = 0;
    for (std::size_t i = 1; i < order.size() && next < promise.then.size(); ++i)
        if (promise.then[next].keptBy(*order[i])) ++next;
    return next == promise.then.size();
}

// The second line of an example's row tells a child what the example does. Reshaping an example to fit a screen
// must not drop what its description promises: the hello that is said, the song that is sung, the claps to give.
TEST(Examples, EachExampleDoesWhatItsDescriptionSays) {
    // Sound numbers: standard 35 to 37 are the three "Hi!", 53 is "Music"; licensed 16 and 17 giggle and laugh,
    // 71 to 82 are the songs, 83 and 84 "Hello!" and "Hi!".
    const Promised toboHi{2002, "soundfile", 35, 37}, toboMusic{2002, "soundfile", 53, 53};
    const Promised licensedLaugh{2002, "soundfile", 16, 17}, licensedSong{2002, "soundfile", 71, 82},
        licensedHello{2002, "soundfile", 83, 84};
    // Shared by the sensor examples of both editions. What follows each event is left open, so
    // those programs may change their responses freely.
    const std::vector<ChainPromise> senses = {
        {"tip it over", {1, "triggerPos", 0, 1}, {}}, // fallen backward or forward
        {"wave", {2}, {}},
        {"clap", {4}, {}},
        {"put something on it", {3}, {}},
    };
    // Keyed by the file names of the dictionary. An example with several promises may keep them in
    // different chains, in any order of chains.
    const std::map<std::string, std::vector<ChainPromise>> promises = {
        {"tobo_first_steps.json", {{"lights up, says hello and drives a little way", {0}, {{2000}, toboHi, {3000}}}}},
        {"tobo_dance.json",
         {{"dances four times", {0}, {{1001, "repeatCount", 4, 4}}},
          {"clap twice for lights and music", {4, "numOfClaps", 2, 2}, {{2001}, toboMusic}}}},
        {"tobo_sensors.json", senses},
        {"tobo_treasure_trail.json", {{"follows a drawn path", {0}, {{3004}}}}},
        {"bimlet_hello.json", {{"lights up, says hello and goes for a ride", {0}, {{2000}, licensedHello, {3000}}}}},
        {"bimlet_party.json",
         {{"dances", {0}, {{1001}}},
          {"clap three times: sings and falls over laughing",
           {4, "numOfClaps", 3, 3},
           {licensedSong, {2004}, licensedLaugh}}}},
        {"bimlet_senses.json", senses},
    };

    const auto entries = readExamplesDictionary();
    // Catches a row here whose example is gone, which the loop below cannot see because it starts
    // from the dictionary.
    EXPECT_EQ(entries.size(), promises.size()) << "an example whose description this test does not know";
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.file);
        const auto found = promises.find(entry.file);
        if (found == promises.end()) {
            ADD_FAILURE() << "no promises listed for this example";
            continue;
        }
        auto text = readFile(builtPath("samples/" + entry.file));
        ASSERT_TRUE(text);
        rapidjson::Document program;
        program.Parse(text->c_str(), text->size());
        ASSERT_TRUE(program.IsObject() && program.HasMember("blocks") && program["blocks"].IsArray());
        for (const ChainPromise& promise : found->second) {
            bool kept = false;
            // One chain must keep the whole promise; pieces spread over two chains do not add up.
            // After the first success, `||` skips further searching.
            for (const auto& chain : program["blocks"].GetArray())
                kept = kept || keeps(chain, promise);
            EXPECT_TRUE(kept) << "no chain of the example keeps \"" << promise.words << "\"";
        }
    }
}

} // namespace
