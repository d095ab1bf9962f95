/*
 * Checks the project store by comparing the index it holds in memory, the index file read back
 * from disk and the program files in the projects folder. A test lays out files by hand or through
 * the store, calls start(), and looks at what was kept, mended, set aside or refused. Calling
 * start() again within a test stands for a relaunch, since it reads the folder anew. The store and
 * FileUtils are shared objects that outlive each test, so clock and path settings carry over
 * unless they are set again.
 */
#include "blocks/SaveDataManager.h"

#include "engine/services/FileUtils.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/WriteFailureRoads.h"
#include "ui/UiConstants.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// Whole seconds since the epoch, so a stamp compares exactly as a double and can be matched digit
// by digit in the index text.
constexpr long long kStartTime = 1700000000;

// Every test starts the store as a launch does, on its own empty writable folder, with a clock it sets by hand.
class SaveDataManagerTest : public ::testing::Test {
protected:
    // The clock set in start() captures this fixture, while the store lives on; without the reset
    // it would read a destroyed object.
    void TearDown() override { SaveDataManager::sharedInstance()->setClock(nullptr); }

    SaveDataManager* start() {
        SaveDataManager* store = SaveDataManager::sharedInstance();
        // Reads `now` at each call, so a test moves time by changing the member and need not set
        // the clock again.
        store->setClock([this] { return now; });
        store->reloadFromWritablePath();
        return store;
    }

    std::string dataPath(const std::string& name) const { return files->getWritablePath() + name; }
    std::string projectPath(const std::string& name) const { return dataPath("projects/" + name); }
    std::string read(const std::string& path) const { return files->getStringFromFile(path); }
    bool exists(const std::string& path) const { return files->isFileExist(path); }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper:
    // the test is marked as failed but carries on.
    void write(const std::string& path, const std::string& text) const {
        ASSERT_TRUE(files->writeStringToFile(text, path));
    }
    // A hand-written index, compact, as no writer of ours would lay it out.
    void writeIndex(const std::string& dictBody) const {
        write(dataPath("filesDict.txt"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>");
    }
    // Goes past the store and parses the file itself, so comparing the result with
    // getStoringProjectsDict() shows that a change was really written.
    ValueMap indexOnDisk() const {
        ValueMap map;
        EXPECT_TRUE(files->readValueMapFromFile(dataPath("filesDict.txt"), map));
        return map;
    }

    FileUtils* files = FileUtils::getInstance();
    long long now = kStartTime;
};

// The record with the element kinds of the index: text, real, text, integer.
Value record(const std::string& title, double time, const std::string& icon, int projectType) {
    // The parameter type makes the time a real even where a test passes a whole number: 5 is
    // stored as 5.0, not as an integer element.
    return Value(ValueVector{Value(title), Value(time), Value(icon), Value(projectType)});
}

// Checks the element types directly, apart from any comparison of values. The size is asserted
// first because the lines below index up to element 3.
void expectKinds(const Value& value) {
    const ValueVector& items = value.asValueVector();
    ASSERT_EQ(items.size(), SaveDataManager::kRecordSize);
    EXPECT_EQ(items[0].getType(), Value::Type::STRING);
    EXPECT_EQ(items[1].getType(), Value::Type::DOUBLE);
    EXPECT_EQ(items[2].getType(), Value::Type::STRING);
    EXPECT_EQ(items[3].getType(), Value::Type::INTEGER);
}

// Names that must never become a path: nothing at all, the two directory entries, ways out of the
// folder, separators of either kind and a line break.
const char* const kHostileNames[] = {"", ".", "..", "../outside", "a/b", "/tmp/abs", "back\\slash", "new\nline"};

} // namespace

TEST_F(SaveDataManagerTest, FirstLaunchWritesNoIndexUntilTheFirstChange) {
    // Each change has to bring about the first write by itself. Saving an unlisted project and
    // removing an absent one alter no record, yet the index file is expected after them too.
    const std::vector<std::pair<const char*, std::function<void(SaveDataManager*)>>> changes = {
        {"create", [](SaveDataManager* store) { store->createProject("A", "100", "res/1L.png", 0); }},
        {"save", [](SaveDataManager* store) { store->saveProjectWithFilename("100", "{}"); }},
        {"remove", [](SaveDataManager* store) { store->removeProjectWithFilename("100"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Each round must look like a first launch, so the index and the program file an earlier
        // round may have left are cleared before the store starts.
        files->removeFile(dataPath("filesDict.txt"));
        files->removeFile(projectPath("100"));
        SaveDataManager* store = start();
        EXPECT_TRUE(store->getStoringProjectsDict().empty());
        EXPECT_TRUE(files->isDirectoryExist(dataPath("projects")));
        EXPECT_FALSE(exists(dataPath("filesDict.txt")));

        change(store);
        EXPECT_TRUE(exists(dataPath("filesDict.txt")));
        EXPECT_EQ(indexOnDisk(), store->getStoringProjectsDict());
    }
}

TEST_F(SaveDataManagerTest, StartUpCompletesOldRecordsAndAlwaysRewritesTheIndex) {
    // Three lengths of record: 100 lacks only the project type and gets kProjectTypeTobo, 200 has
    // one element too many and keeps it, and 300 has just a title and gets time 0, an empty icon
    // and the same type.
    writeIndex("<key>100</key><array><string>Old</string><real>5</real><string>res/2L.png</string></array>"
               "<key>200</key><array><string>Long</string><real>6</real><string>res/3L.png</string>"
               "<integer>1</integer><string>extra</string></array>"
               "<key>300</key><array><string>Short</string></array>");
    std::string before = read(dataPath("filesDict.txt"));

    ValueMap index = start()->getStoringProjectsDict();
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index["100"], record("Old", 5, "res/2L.png", kProjectTypeTobo));
    expectKinds(index["100"]);
    EXPECT_EQ(index["200"].asValueVector().size(), 5u) << "longer records are left as they are";
    EXPECT_EQ(index["200"].asValueVector()[3], Value(1));
    EXPECT_EQ(index["300"], record("Short", 0, "", kProjectTypeTobo));

    // The hand-written index is compact, which the store's own layout is not, so differing text is
    // enough to show that the file was rewritten.
    EXPECT_NE(read(dataPath("filesDict.txt")), before);
    EXPECT_EQ(indexOnDisk(), index);
    EXPECT_FALSE(exists(dataPath("filesDict.txt.bad"))) << "nothing was refused";

    // An index that needs no change is rewritten all the same.
    writeIndex("<key>100</key><array><string>A</string><real>5</real><string>res/1L.png</string>"
               "<integer>1</integer></array>");
    before = read(dataPath("filesDict.txt"));
    index = start()->getStoringProjectsDict();
    EXPECT_NE(read(dataPath("filesDict.txt")), before);
    // The stored 1 comes back as kProjectTypeBimlet: the default type is for records that lack the
    // element and does not replace one that is there.
    EXPECT_EQ(index["100"], record("A", 5, "res/1L.png", kProjectTypeBimlet));
}

TEST_F(SaveDataManagerTest, CreateAddsARecordOrRefreshesTheOneOfThatName) {
    SaveDataManager* store = start();
    store->createProject("Robot", "100", "res/3L.png", kProjectTypeTobo);
    store->createProject("", "101", "", kProjectTypeBimlet);
    ValueMap index = store->getStoringProjectsDict();
    EXPECT_EQ(index["100"], record("Robot", kStartTime, "res/3L.png", kProjectTypeTobo));
    EXPECT_EQ(index["101"], record("", kStartTime, "", kProjectTypeBimlet));
    expectKinds(index["100"]);

    now += 5;
    // An empty title and an empty icon mean "keep what is stored", while the time still moves to
    // now. The project type is fixed when the record is made: passing kProjectTypeBimlet leaves
    // 100 a Tobo project, here and in the rename below.
    store->createProject("", "100", "", kProjectTypeBimlet);
    EXPECT_EQ(store->getStoringProjectsDict()["100"], record("Robot", kStartTime + 5, "res/3L.png", kProjectTypeTobo));

    now += 5;
    store->createProject("Renamed", "100", "res/5L.png", kProjectTypeBimlet);
    EXPECT_EQ(store->getStoringProjectsDict()["100"],
              record("Renamed", kStartTime + 10, "res/5L.png", kProjectTypeTobo));
    EXPECT_EQ(indexOnDisk(), store->getStoringProjectsDict());
    EXPECT_FALSE(exists(projectPath("100"))) << "creating writes no project file";
}

TEST_F(SaveDataManagerTest, SaveWritesTheTextAndStampsOnlyListedProjects) {
    SaveDataManager* store = start();
    store->createProject("A", "100", "res/1L.png", kProjectTypeTobo);
    EXPECT_EQ(store->loadProjectFromFilename("100"), "") << "created, never opened";

    now += 42;
    // The length has to come from the array, because a string built from a plain pointer would
    // stop at the inner NUL and lose "tail". The 1 taken off is the terminator that the literal
    // adds.
    constexpr char kTextWithNul[] = "{\"blocks\":[],\"title\":\"A\"}\0tail";
    const std::string text(kTextWithNul, sizeof(kTextWithNul) - 1);
    store->saveProjectWithFilename("100", text);
    // Saving under an unlisted name writes the file but makes no record; only createProject adds
    // one while the store is running.
    store->saveProjectWithFilename("999", "unlisted");
    EXPECT_EQ(store->loadProjectFromFilename("100"), text);
    EXPECT_EQ(read(projectPath("100")), text);
    EXPECT_EQ(store->loadProjectFromFilename("999"), "unlisted");

    ValueMap index = store->getStoringProjectsDict();
    EXPECT_EQ(index.size(), 1u) << "a save adds no record";
    // The save moved the stamp from kStartTime to 42 seconds later and left the title, icon and
    // type alone.
    EXPECT_EQ(index["100"], record("A", kStartTime + 42, "res/1L.png", kProjectTypeTobo));
    EXPECT_EQ(indexOnDisk(), index);

    store->saveProjectWithFilename("100", "second");
    EXPECT_EQ(store->loadProjectFromFilename("100"), "second");
    EXPECT_EQ(store->loadProjectFromFilename("absent"), "");
}

TEST_F(SaveDataManagerTest, RemoveDropsTheRecordAndTellsWhetherAFileWentAway) {
    struct Case {
        bool listed;
        bool fileExists;
    };
    // The four combinations show that the result depends on the file alone: a listed project
    // without a file gives false, an unlisted file gives true, and the record is gone in either
    // case.
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "listed " << c.listed << ", file " << c.fileExists);
        files->removeFile(dataPath("filesDict.txt"));
        SaveDataManager* store = start();
        store->createProject("Keep", "200", "res/1L.png", kProjectTypeTobo);
        if (c.listed) store->createProject("Gone", "100", "res/1L.png", kProjectTypeTobo);
        // Written after start(), so the start-up search for unlisted programs has already passed
        // and the unlisted case stays unlisted.
        if (c.fileExists) write(projectPath("100"), "text");

        EXPECT_EQ(store->removeProjectWithFilename("100"), c.fileExists);
        EXPECT_FALSE(exists(projectPath("100")));
        ValueMap index = store->getStoringProjectsDict();
        EXPECT_EQ(index.count("100"), 0u);
        EXPECT_EQ(index.count("200"), 1u);
        EXPECT_EQ(indexOnDisk(), index);
    }
}

TEST_F(SaveDataManagerTest, TimesAreWholeSecondsOfTheSystemClock) {
    SaveDataManager* store = start();
    // Drops the hand-set clock so that the stamp comes from the system clock.
    store->setClock(nullptr);
    auto seconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The stamp has to lie between two readings taken around the call. Both readings are cut down
    // to whole seconds as the stamp is, so the bounds hold even when a second begins in between.
    long long before = seconds();
    store->createProject("A", "100", "res/1L.png", kProjectTypeTobo);
    long long after = seconds();
    double time = store->getStoringProjectsDict()["100"].asValueVector()[1].asDouble();
    EXPECT_EQ(time, std::floor(time));
    EXPECT_GE(time, static_cast<double>(before));
    EXPECT_LE(time, static_cast<double>(after));
}

TEST_F(SaveDataManagerTest, IndexIsAnXmlPlistOfArraysWithTheRecordKinds) {
    SaveDataManager* store = start();
    // Holds the characters that XML must escape, both kinds of quote and a two-byte UTF-8
    // character.
    const std::string title = "Tom & \"Jerry\" <3> 'ok' \xC3\xA9";
    store->createProject(title, "100", "res/bimlet/zorvo_2L.png", kProjectTypeBimlet);

    std::string text = read(dataPath("filesDict.txt"));
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    // White space and the zeros after the decimal point are left open, but the order and kind of
    // the elements are not. The title is matched only as text without "<", so an unescaped one
    // would break the match; its exact value is compared after the restart below.
    EXPECT_TRUE(std::regex_search(text, std::regex("<dict>\\s*<key>100</key>\\s*<array>\\s*<string>[^<]*</string>\\s*"
                                                   "<real>1700000000(\\.0*)?</real>\\s*<string>res/bimlet/zorvo_2L"
                                                   "\\.png</string>\\s*<integer>1</integer>\\s*</array>\\s*</dict>")))
        << text;

    // Starting again makes the store parse its own output, which checks that escaping and reading
    // back cancel out.
    ValueMap index = start()->getStoringProjectsDict();
    EXPECT_EQ(index["100"], record(title, kStartTime, "res/bimlet/zorvo_2L.png", kProjectTypeBimlet));
}

TEST_F(SaveDataManagerTest, BrokenUtf8InAStoredTitleReadsAsReplacementCharacters) {
    // FF can never occur in UTF-8, and E9 opens a three-byte sequence that the following "t" cuts
    // short. Each of the two bytes becomes one replacement character, while the valid pair C3 A9
    // stays as it is.
    writeIndex("<key>100</key><array><string>ok\xFF\xE9t\xC3\xA9</string><real>5</real><string>res/1L.png</string>"
               "<integer>0</integer></array>");
    const std::string mended = "ok\xEF\xBF\xBD\xEF\xBF\xBDt\xC3\xA9";
    EXPECT_EQ(start()->getStoringProjectsDict()["100"], record(mended, 5, "res/1L.png", kProjectTypeTobo));
    // The mended title is also what gets written, so the next start finds valid text.
    EXPECT_EQ(indexOnDisk()["100"], record(mended, 5, "res/1L.png", kProjectTypeTobo));
}

// An index that cannot be read at all is kept as it was, and the projects come back from their program texts: the
// title from the text, the time from the file, the standard edition; nothing that is not a project is listed.
TEST_F(SaveDataManagerTest, AnIndexThatCannotBeReadIsKeptAsBadAndRebuiltFromTheProgramTexts) {
    const std::string garbage = "<plist><dict><key>100</key><array><string>cut off";
    const std::string huge = "sparse, too large for an index";
    // `damage` spoils or leaves out the index after the folder has been filled. `kept` is the text
    // expected in the .bad file; when it is empty the content is not compared, either because the
    // file is too large to read back or because there is none.
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string kept;
    };
    const Case cases[] = {
        {"cut off", [&] { write(dataPath("filesDict.txt"), garbage); }, garbage},
        {"not a plist", [&] { write(dataPath("filesDict.txt"), "not a plist at all"); }, "not a plist at all"},
        {"larger than any index",
         [&] {
             write(dataPath("filesDict.txt"), huge);
             // Extends the file to 4 GiB without writing the data, so it takes hardly any disk
             // space. The off_t is needed because 4 << 30 does not fit an int.
             ASSERT_EQ(::truncate(dataPath("filesDict.txt").c_str(), off_t{4} << 30), 0);
         },
         ""},
        {"missing", [] {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole folder goes, not just the index, or a .bad file kept in one round would still
        // be there in the next.
        std::filesystem::remove_all(files->getWritablePath());
        ASSERT_TRUE(files->createDirectory(dataPath("projects")));
        // Only 100 and 101 are projects. The files below must each be passed over for a different
        // reason: text that is no program, a backup name, the name of an unfinished write, a place
        // outside the projects folder, and a symlink.
        write(projectPath("100"), R"({"blocks":[{"type":0}],"title":"Robot"})");
        write(projectPath("101"), R"({"blocks":[]})");
        write(projectPath("junk"), "not a program");
        write(projectPath("100.bak"), R"({"blocks":[],"title":"a copy"})");
        write(projectPath(".100.Ab12Cd"), R"({"blocks":[],"title":"a dead write"})");
        write(dataPath("outside"), R"({"blocks":[],"title":"not in projects"})");
        ASSERT_EQ(::symlink(dataPath("outside").c_str(), projectPath("link").c_str()), 0);
        // The entries are access and modification time. They are set after the file is written,
        // since writing would move the modification time, and the rebuilt record must show
        // 1600000000.
        const struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, projectPath("100").c_str(), times, 0), 0);
        c.damage();

        ValueMap index = start()->getStoringProjectsDict();
        ASSERT_EQ(index.size(), 2u);
        EXPECT_EQ(index["100"], record("Robot", 1600000000, "", kProjectTypeTobo));
        // A program without a title is still a project and is listed with an empty one.
        EXPECT_EQ(index["101"].asValueVector()[SaveDataManager::kRecordTitle], Value(""));
        EXPECT_EQ(indexOnDisk(), index) << "a fresh index is written";
        if (!c.kept.empty()) {
            EXPECT_EQ(read(dataPath("filesDict.txt.bad")), c.kept);
        }
        // A missing index leaves nothing to set aside, so that case alone must make no .bad file.
        // Wrapping `what` in a string compares the text rather than two pointers.
        EXPECT_EQ(std::filesystem::exists(dataPath("filesDict.txt.bad")), std::string(c.what) != "missing");
        EXPECT_FALSE(exists(projectPath(".100.Ab12Cd"))) << "a dead write is no project";
        EXPECT_EQ(read(projectPath("junk")), "not a program");
    }

    // A second damaged index does not replace the first one kept.
    write(dataPath("filesDict.txt"), garbage);
    // The last round above had no index at all and so left no .bad file. This damaged index
    // therefore takes the plain name, and the next one must move on to .bad.1.
    start();
    write(dataPath("filesDict.txt"), "another");
    start();
    EXPECT_EQ(read(dataPath("filesDict.txt.bad")), garbage);
    EXPECT_EQ(read(dataPath("filesDict.txt.bad.1")), "another");
}

// One record that libplist cannot take (a NUL in a title) no longer costs the others: every record comes back, the
// broken title without the character, and the file as it was is kept aside.
TEST_F(SaveDataManagerTest, ANulInOneTitleCostsOnlyThatCharacter) {
    // The NUL is added as a one-character string, because inside a literal it would end the text
    // at that point.
    writeIndex("<key>100</key><array><string>One</string><real>5</real><string>res/1L.png</string>"
               "<integer>0</integer></array>"
               "<key>101</key><array><string>Two" +
               std::string(1, '\0') +
               "</string><real>6</real><string>res/2L.png</string><integer>1</integer></array>"
               "<key>102</key><array><string>Three</string><real>7</real><string>res/3L.png</string>"
               "<integer>0</integer></array>");
    // Read before the store starts, since start-up replaces the index and the .bad file has to
    // match the bytes as they were.
    const std::string original = read(dataPath("filesDict.txt"));

    ValueMap index = start()->getStoringProjectsDict();
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index["100"], record("One", 5, "res/1L.png", kProjectTypeTobo));
    EXPECT_EQ(index["101"], record("Two", 6, "res/2L.png", kProjectTypeBimlet));
    EXPECT_EQ(index["102"], record("Three", 7, "res/3L.png", kProjectTypeTobo));
    EXPECT_EQ(indexOnDisk(), index);
    EXPECT_EQ(read(dataPath("filesDict.txt.bad")), original);
}

TEST_F(SaveDataManagerTest, AProgramFileThatNoRecordListsIsListedAgainAtStart) {
    // The listed project is of type 1 on purpose: had its record been rebuilt from the program
    // text, it would have come back with the default type and an empty icon.
    writeIndex("<key>100</key><array><string>Listed</string><real>5</real><string>res/1L.png</string>"
               "<integer>1</integer></array>");
    ASSERT_TRUE(files->createDirectory(dataPath("projects")));
    write(projectPath("100"), R"({"blocks":[],"title":"Listed"})");
    write(projectPath("200"), R"({"blocks":[],"title":"Left over"})");
    // An empty file carries no program, so it is not listed, but it is not deleted either: the
    // name stays claimed.
    ASSERT_TRUE(files->createNewFile(projectPath("300"))) << "a name claimed by a copy that died at once";

    ValueMap index = start()->getStoringProjectsDict();
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(index["100"], record("Listed", 5, "res/1L.png", kProjectTypeBimlet));
    EXPECT_EQ(index["200"].asValueVector()[SaveDataManager::kRecordTitle], Value("Left over"));
    EXPECT_EQ(indexOnDisk(), index);
    EXPECT_FALSE(exists(dataPath("filesDict.txt.bad"))) << "nothing was refused";
    EXPECT_TRUE(exists(projectPath("300")));
}

// Started on a folder like a home folder, the store removes only the temporaries of its own writer's files, in the
// data folder and its projects folder, never behind a symlink and never a listed project's file.
TEST_F(SaveDataManagerTest, StartUpRemovesOnlyTheTemporariesOfItsOwnFiles) {
    const std::string outside = dataPath("outside/");
    const std::string home = dataPath("home/");
    ASSERT_TRUE(files->createDirectory(home + "projects"));
    ASSERT_TRUE(files->createDirectory(outside));
    // These share one shape: a dot, the name of a stored file, of a project or of its backup,
    // another dot and six letters or digits.
    const char* dead[] = {".filesDict.txt.Ab12Cd", ".UserDefaults.plist.000000", ".videoDict.txt.zZ9yY8",
                          "projects/.1700000000.xY9zQ0", "projects/.1700000000.bak.Q1w2E3"};
    // Near misses. "backup" and "sample" have six letters too, but the names in front of them are
    // not the store's own, and neither is .profile. projects/.a.ABCDEF has the full shape and
    // stays only because the index lists it as a project.
    const char* kept[] = {".bashrc.backup",
                          "code/.env.sample",
                          ".config/.monitors.backup",
                          ".profile.Ab12Cd",
                          "projects/.a.ABCDEF",
                          "projects/1700000000",
                          ".lock"};
    for (const char* name : dead) {
        // Everything before the last slash is the folder the file needs; for code/.env.sample that
        // is home/code.
        ASSERT_TRUE(files->createDirectory((home + name).substr(0, (home + name).find_last_of('/'))));
        write(home + name, "partial");
    }
    for (const char* name : kept) {
        ASSERT_TRUE(files->createDirectory((home + name).substr(0, (home + name).find_last_of('/'))));
        write(home + name, R"({"blocks":[],"title":"mine"})");
    }
    write(outside + ".filesDict.txt.Ab12Cd", "outside");
    // Two ways to be led outside: a linked folder containing a file with a temporary's name, and a
    // link that itself bears such a name. Both the links and what they point at have to survive.
    ASSERT_EQ(::symlink(outside.c_str(), (home + "linked").c_str()), 0);
    ASSERT_EQ(::symlink((outside + ".filesDict.txt.Ab12Cd").c_str(), (home + ".filesDict.txt.LiNk00").c_str()), 0);
    // Lists the dotted name as a project, which is what protects projects/.a.ABCDEF from the
    // clean-up.
    write(home + "filesDict.txt", "<plist version=\"1.0\"><dict><key>.a.ABCDEF</key><array><string>Dotted</string>"
                                  "<real>5</real><string>res/1L.png</string><integer>0</integer></array>"
                                  "<key>1700000000</key><array><string>Plain</string><real>6</real>"
                                  "<string>res/1L.png</string><integer>0</integer></array></dict></plist>");

    files->setWritablePath(home);
    SaveDataManager* store = start();
    for (const char* name : dead)
        EXPECT_FALSE(std::filesystem::exists(home + name)) << name;
    for (const char* name : kept)
        EXPECT_EQ(read(home + name), R"({"blocks":[],"title":"mine"})") << name;
    EXPECT_EQ(read(outside + ".filesDict.txt.Ab12Cd"), "outside");
    EXPECT_TRUE(std::filesystem::is_symlink(home + ".filesDict.txt.LiNk00"));
    EXPECT_EQ(store->getStoringProjectsDict().size(), 2u);
    files->setWritablePath(dataPath(""));
}

// Keys that the folder's file system cannot hold, with the names made from them (a temporary, a copy), are refused
// like any other bad key: such a project could never be saved.
TEST_F(SaveDataManagerTest, KeysTooLongForTheFileSystemAreRefusedLikeOtherBadKeys) {
    // The limit leaves room for what is added to a key in derived names, so the longest accepted
    // key is shorter than the longest file name by kDerivedNameRoom.
    const std::size_t longest = NAME_MAX - SaveDataManager::kDerivedNameRoom;
    const std::string fits(longest, 'k');
    const std::string tooLong(longest + 1, 'k');
    // Longer than NAME_MAX by itself, whereas tooLong is just one character over the store's own
    // limit.
    const std::string farTooLong(300, 'k');
    auto entry = [](const std::string& key) {
        return "<key>" + key +
               "</key><array><string>T</string><real>5</real><string>res/1L.png</string>"
               "<integer>0</integer></array>";
    };
    writeIndex(entry(fits) + entry(tooLong) + entry(farTooLong));
    SaveDataManager* store = start();
    ValueMap index = store->getStoringProjectsDict();
    EXPECT_EQ(index.size(), 1u);
    EXPECT_EQ(index.count(fits), 1u);
    EXPECT_TRUE(exists(dataPath("filesDict.txt.bad")));

    EXPECT_TRUE(store->saveProjectWithFilename(fits, "saved"));
    EXPECT_TRUE(store->backUpProjectWithFilename(fits));
    // The second backup gets the longer suffix .bak.1, so it shows that the reserved room is
    // enough for a numbered copy as well.
    EXPECT_TRUE(store->backUpProjectWithFilename(fits));
    EXPECT_EQ(read(projectPath(fits + ".bak.1")), "saved");
    for (const std::string& key : {tooLong, farTooLong}) {
        EXPECT_FALSE(SaveDataManager::isPlainFileName(key));
        EXPECT_FALSE(store->saveProjectWithFilename(key, "x"));
        // The refusal carries the error a file system gives for such a name, so a caller can
        // report it like any failed write.
        EXPECT_EQ(store->getLastWriteError(), ENAMETOOLONG);
        EXPECT_FALSE(store->createProject("T", key, "res/1L.png", kProjectTypeTobo));
    }
}

// A program file that is a symlink is moved aside as it is, a link, and the bytes it points at are never copied into
// the projects folder.
TEST_F(SaveDataManagerTest, AProgramFileThatIsASymlinkIsSetAsideAndWhatItPointsAtNeverCopied) {
    SaveDataManager* store = start();
    store->createProject("A", "100", "res/1L.png", kProjectTypeTobo);
    const std::string secret = "{\"blocks\":5,\"secret\":\"do not copy\"}";
    write(dataPath("secret"), secret);
    ASSERT_EQ(::symlink(dataPath("secret").c_str(), projectPath("100").c_str()), 0);

    // Neither call follows the link: the backup reports that no copy was made, loading gives no
    // text, and the link itself ends up under the backup name.
    EXPECT_FALSE(store->backUpProjectWithFilename("100"));
    EXPECT_EQ(store->loadProjectFromFilename("100"), "");
    EXPECT_TRUE(std::filesystem::is_symlink(projectPath("100.bak")));
    // The name is free by now, so the save makes a regular file there. Writing through the link
    // would have changed the file it points at.
    EXPECT_TRUE(store->saveProjectWithFilename("100", "opening save"));
    EXPECT_EQ(read(dataPath("secret")), secret);
    for (const auto& entry : std::filesystem::directory_iterator(store->getProjectsDir())) {
        // The link set aside as 100.bak must be skipped: reading it would lead to the original
        // text and find the phrase although nothing was copied.
        if (entry.is_symlink()) continue;
        EXPECT_EQ(read(entry.path()).find("do not copy"), std::string::npos) << entry.path();
    }
}

TEST_F(SaveDataManagerTest, AProgramFileLargerThanAnyProgramIsMovedAsideUnread) {
    SaveDataManager* store = start();
    store->createProject("A", "100", "res/1L.png", kProjectTypeTobo);
    write(projectPath("100"), "{}");
    // Grows the two-byte file to 4 GiB without storing the data, far above the limit for a program
    // text.
    ASSERT_EQ(::truncate(projectPath("100").c_str(), off_t{4} << 30), 0);

    EXPECT_EQ(store->loadProjectFromFilename("100"), "");
    struct stat st;
    ASSERT_EQ(::stat(projectPath("100.bak").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, off_t{4} << 30) << "moved, not copied";
    EXPECT_FALSE(exists(projectPath("100")));

    // One byte over the limit is enough to be refused. The same constant has to bound reading and
    // writing, or the store could save a text that it would later set aside as too large.
    EXPECT_FALSE(store->saveProjectWithFilename("100", std::string(SaveDataManager::kMaxProgramTextBytes + 1, ' ')))
        << "nothing larger is written, so nothing written is ever refused";
    EXPECT_EQ(store->getLastWriteError(), EFBIG);
}

TEST_F(SaveDataManagerTest, AProjectThatIsThereButUnreadableIsMovedAsideBeforeTheOpeningSave) {
    SaveDataManager* store = start();
    store->createProject("A", "100", "res/1L.png", kProjectTypeTobo);
    // A named pipe exists but is no regular file. An ordinary open for reading would wait until
    // somebody writes to it, so loading has to turn it down without blocking.
    ASSERT_EQ(::mkfifo(projectPath("100").c_str(), 0600), 0);

    EXPECT_EQ(store->loadProjectFromFilename("100"), "");
    store->saveProjectWithFilename("100", "opening save");
    EXPECT_EQ(read(projectPath("100")), "opening save");
    struct stat st;
    // Looks at the directory entry without opening it, which for a pipe could block.
    ASSERT_EQ(::lstat(projectPath("100.bak").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "what could not be read is kept as it was";
}

// The folder given as a relative path from one working directory, the app then running from another: what was
// stored there comes back whole, and a new project joins it.
TEST_F(SaveDataManagerTest, ARelativeDataFolderKeepsEveryStoredProject) {
    const std::string parent = files->getWritablePath();
    const std::string stored = parent + "d/";
    ASSERT_TRUE(files->createDirectory(stored + "projects"));
    write(stored + "projects/100", "{\"blocks\":[],\"title\":\"Mine\"}");
    write(stored + "filesDict.txt", "<plist version=\"1.0\"><dict><key>100</key><array><string>Mine</string>"
                                    "<real>5</real><string>res/1L.png</string><integer>0</integer></array>"
                                    "</dict></plist>");
    // The resolution order and the working directory belong to the whole process, so both are
    // remembered here and put back before the results are read.
    const std::vector<std::string> savedOrder = files->getSearchResolutionsOrder();
    files->setSearchResolutionsOrder({"hd"});
    const std::string savedDir = std::filesystem::current_path();
    std::filesystem::current_path(parent);
    // At this moment "d" means the stored folder, because the working directory is its parent.
    // After the move to elsewhere the same text would mean elsewhere/d, so the path must already
    // be tied to the place it named when it was given.
    files->setWritablePath("d");
    ASSERT_TRUE(files->createDirectory(parent + "elsewhere"));
    std::filesystem::current_path(parent + "elsewhere");

    SaveDataManager* store = start();
    EXPECT_EQ(store->getStoringProjectsDict()["100"], record("Mine", 5, "res/1L.png", kProjectTypeTobo));
    EXPECT_EQ(store->loadProjectFromFilename("100"), "{\"blocks\":[],\"title\":\"Mine\"}");
    // Saved first and listed afterwards: the save writes the file without a record, and
    // createProject then adds the record without touching the file.
    store->saveProjectWithFilename("200", "{}");
    store->createProject("New", "200", "res/2L.png", kProjectTypeTobo);

    std::filesystem::current_path(savedDir);
    files->setSearchResolutionsOrder(savedOrder);
    // Read through the absolute path, so the check does not depend on how the relative one was
    // resolved.
    ValueMap index;
    ASSERT_TRUE(files->readValueMapFromFile(stored + "filesDict.txt", index));
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(index["100"], record("Mine", 5, "res/1L.png", kProjectTypeTobo));
    EXPECT_EQ(read(stored + "projects/200"), "{}");
    files->setWritablePath(parent);
}

TEST_F(SaveDataManagerTest, HostileIndexEntriesAreSkippedAndTheOriginalKept) {
    // The first four keys cannot be file names, and 300 is a good key whose value is no array.
    // Only 100 passes both checks, and the refusals must not cost it its place.
    const std::string body = "<key>../escape</key><array><string>E</string><real>1</real><string>x</string>"
                             "<integer>0</integer></array>"
                             "<key>a/b</key><array><string>S</string></array>"
                             "<key>..</key><array><string>D</string></array>"
                             "<key></key><array><string>Empty</string></array>"
                             "<key>300</key><string>not a record</string>"
                             "<key>100</key><array><string>Good</string><real>7</real><string>res/1L.png</string>"
                             "<integer>0</integer></array>";
    writeIndex(body);
    std::string original = read(dataPath("filesDict.txt"));

    ValueMap index = start()->getStoringProjectsDict();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index["100"], record("Good", 7, "res/1L.png", kProjectTypeTobo));
    EXPECT_EQ(indexOnDisk(), index);
    // Skipping entries loses data from the index, so the file as it stood has to be kept aside
    // byte for byte.
    EXPECT_EQ(read(dataPath("filesDict.txt.bad")), original);
}

TEST_F(SaveDataManagerTest, NamesThatAreNotPlainReachNoFile) {
    SaveDataManager* store = start();
    store->createProject("A", "100", "res/1L.png", kProjectTypeTobo);
    write(dataPath("outside"), "secret");
    for (const char* name : kHostileNames) {
        SCOPED_TRACE(testing::Message() << '"' << name << '"');
        EXPECT_FALSE(SaveDataManager::isPlainFileName(name));
        store->createProject("X", name, "res/1L.png", kProjectTypeTobo);
        store->saveProjectWithFilename(name, "overwritten");
        EXPECT_EQ(store->loadProjectFromFilename(name), "");
        EXPECT_FALSE(store->removeProjectWithFilename(name));
        EXPECT_FALSE(store->backUpProjectWithFilename(name));
        // A bad name counts as taken, so a caller looking for a free name will not settle on it.
        EXPECT_TRUE(store->isFilenameTaken(name));
    }
    // Seen from the projects folder these two paths lead to files that really exist, so an
    // unchecked name would return the text or delete the index instead of merely finding nothing.
    EXPECT_EQ(store->loadProjectFromFilename("../outside"), "");
    EXPECT_FALSE(store->removeProjectWithFilename("../filesDict.txt"));
    EXPECT_EQ(read(dataPath("outside")), "secret");
    EXPECT_FALSE(exists(dataPath("a/b")));
    // Neither the index in memory nor the one on disk may have gained a record from the loop; only
    // 100 is left.
    EXPECT_EQ(store->getStoringProjectsDict().size(), 1u);
    EXPECT_EQ(indexOnDisk().size(), 1u);

    // Spaces, characters beyond ASCII and a dot inside the name are all fine; the check is not
    // limited to the digits that the store's own names consist of.
    for (const char* name : {"1700000000", "my project", "\xE9\xA1\xB9\xE7\x9B\xAE", "a.b"})
        EXPECT_TRUE(SaveDataManager::isPlainFileName(name)) << name;
}

TEST_F(SaveDataManagerTest, IconPathsMustBeRelativeResourcePaths) {
    // A bare file name is relative as well, so a folder in front is not required.
    for (const char* good : {"res/3L.png", "res/bimlet/zorvo_5L.png", "icon.png"})
        EXPECT_TRUE(SaveDataManager::isRelativeResourcePath(good)) << good;
    // Besides absolute paths, schemes and drive letters, this refuses empty, "." and ".."
    // segments, a trailing slash and control characters, even where the path as a whole would stay
    // inside the resources.
    for (const char* bad : {"", "/etc/passwd", "../x.png", "res/../../x.png", "res//x.png", "./res/x.png", "res/",
                            "C:\\x.png", "file:///x.png", "https://host/x.png", "res/\n.png"})
        EXPECT_FALSE(SaveDataManager::isRelativeResourcePath(bad)) << bad;

    SaveDataManager* store = start();
    // A bad icon does not stop the project from being made; the record just gets an empty one.
    store->createProject("A", "100", "/etc/passwd", kProjectTypeTobo);
    EXPECT_EQ(store->getStoringProjectsDict()["100"].asValueVector()[2], Value(""));
    store->createProject("A", "100", "res/2L.png", kProjectTypeTobo);
    // On an existing record a bad icon acts like an empty one, so the earlier res/2L.png stays.
    store->createProject("A", "100", "../../x.png", kProjectTypeTobo);
    EXPECT_EQ(store->getStoringProjectsDict()["100"].asValueVector()[2], Value("res/2L.png"));
}

// A write that fails says why and changes nothing stored: the old text stays, a new project is not listed (it would
// be gone after the next start), a refreshed record keeps its change in memory for the next write.
TEST_F(SaveDataManagerTest, AFailedWriteIsReportedWithItsReasonAndListsNothingNew) {
    for (const WriteFailureRoad& road : writeFailureRoads()) {
        SCOPED_TRACE(road.what);
        // Starts each round without the index of the round before, so that createProject makes a
        // new record and the stamps begin afresh.
        files->removeFile(dataPath("filesDict.txt"));
        SaveDataManager* store = start();
        ASSERT_TRUE(store->createProject("A", "100", "res/1L.png", kProjectTypeTobo));
        ASSERT_TRUE(store->saveProjectWithFilename("100", "old"));
        const std::string indexBefore = read(dataPath("filesDict.txt"));

        now += 10;
        // Between start() and stop() only EXPECT checks are used: a failing ASSERT would leave the
        // test while writes are still being made to fail.
        road.start();
        EXPECT_FALSE(store->saveProjectWithFilename("100", std::string(4096, 'x')));
        EXPECT_EQ(store->getLastWriteError(), road.error);
        EXPECT_FALSE(store->createProject("B", "200", "res/2L.png", kProjectTypeTobo));
        EXPECT_EQ(store->getLastWriteError(), road.error);
        // Returns false like the call for 200 but has another effect: 100 was listed already, so
        // its new time stays in memory, whereas the record of 200 is taken back.
        EXPECT_FALSE(store->createProject("", "100", "", kProjectTypeTobo));
        road.stop();

        EXPECT_EQ(store->loadProjectFromFilename("100"), "old");
        // The index file is unchanged, so the disk still has the time from before the 10 seconds
        // were added, while memory has the new one. The two differ until a write succeeds.
        EXPECT_EQ(read(dataPath("filesDict.txt")), indexBefore);
        ValueMap index = store->getStoringProjectsDict();
        EXPECT_EQ(index.count("200"), 0u);
        EXPECT_EQ(index["100"].asValueVector()[1], Value(static_cast<double>(now)));

        // One successful save is enough to bring the index on disk level with memory, including
        // the change that could not be written before.
        EXPECT_TRUE(store->saveProjectWithFilename("100", "again")) << "the next save tries again";
        EXPECT_EQ(indexOnDisk(), store->getStoringProjectsDict());
    }
}

// New names are claimed on disk: two processes that make projects in the same second each get names of their own,
// although neither one's index knows the other's.
TEST_F(SaveDataManagerTest, TwoProcessesClaimingNamesInTheSameSecondNeverShareOne) {
    SaveDataManager* store = start();
    // Makes a record but no file, so this name can only be recognised as taken through the index.
    store->createProject("A", "1700000000", "res/1L.png", kProjectTypeTobo);
    constexpr int kClaims = 50;
    int pipes[2][2];
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(pipe(pipes[k]), 0);
        // Both children start with the same copy of the store in memory and ask for the same
        // second. Nothing but the files in the projects folder can tell one which names the other
        // has taken.
        children[k] = fork();
        ASSERT_GE(children[k], 0);
        if (children[k] == 0) {
            std::string names;
            for (int i = 0; i < kClaims; ++i)
                names += store->claimNewFilename(1700000000) + "\n";
            // All names go out in a single small write that fits into the pipe, so a child need
            // not wait for the parent, which reads only after both have been forked.
            const bool sent = ::write(pipes[k][1], names.data(), names.size()) == static_cast<ssize_t>(names.size());
            // Leaves at once, so the child neither goes on with the remaining tests nor runs the
            // exit handlers inherited from the parent.
            _exit(sent ? 0 : 1);
        }
        // The reader sees the end of the data only when every write end is closed. Closing it
        // before the next fork also keeps the second child from inheriting the first one's.
        close(pipes[k][1]);
    }
    // A multiset keeps duplicates, so a name handed out twice still adds to the total of 100 and
    // then shows up with a count of 2.
    std::multiset<std::string> claimed;
    for (int k = 0; k < 2; ++k) {
        std::string names;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipes[k][0], buffer, sizeof buffer)) > 0;)
            names.append(buffer, static_cast<std::size_t>(n));
        close(pipes[k][0]);
        int status = 0;
        ASSERT_EQ(waitpid(children[k], &status, 0), children[k]);
        // Each name ends in a line break, so the loop cuts at these and stops when none is left.
        for (std::size_t at = 0, end; (end = names.find('\n', at)) != std::string::npos; at = end + 1)
            claimed.insert(names.substr(at, end - at));
    }
    ASSERT_EQ(claimed.size(), 2u * kClaims);
    for (const std::string& name : claimed) {
        EXPECT_EQ(claimed.count(name), 1u) << name;
        EXPECT_NE(name, "1700000000") << "the listed name is taken";
        EXPECT_TRUE(exists(projectPath(name)));
    }

    const std::string name = store->claimNewFilename(1700000000);
    store->releaseClaimedFilename(name);
    EXPECT_FALSE(exists(projectPath(name))) << "a claim given back leaves nothing";
    // This file has content, so giving the name back must leave it alone; otherwise a late release
    // would delete a saved project.
    store->saveProjectWithFilename("1700000001", "written");
    store->releaseClaimedFilename("1700000001");
    EXPECT_EQ(read(projectPath("1700000001")), "written") << "only an empty claim is given back";
}

TEST_F(SaveDataManagerTest, NameLookupAndBackupsForTheCallers) {
    SaveDataManager* store = start();
    store->createProject("A", "100", "res/1L.png", kProjectTypeTobo);
    // Written after the start, so 101 is known only by its file, while 100 is known only by its
    // record. Either one makes a name taken, and 102 has neither.
    write(projectPath("101"), "orphan");
    EXPECT_TRUE(store->isFilenameTaken("100"));
    EXPECT_TRUE(store->isFilenameTaken("101"));
    EXPECT_FALSE(store->isFilenameTaken("102"));

    EXPECT_FALSE(store->backUpProjectWithFilename("100")) << "no file yet";
    store->saveProjectWithFilename("100", "first");
    EXPECT_TRUE(store->backUpProjectWithFilename("100"));
    store->saveProjectWithFilename("100", "second");
    // The first copy keeps the plain .bak name and the later one is numbered, so a new backup
    // never overwrites an older text.
    EXPECT_TRUE(store->backUpProjectWithFilename("100"));
    EXPECT_EQ(read(projectPath("100.bak")), "first");
    EXPECT_EQ(read(projectPath("100.bak.1")), "second");
    EXPECT_EQ(store->getStoringProjectsDict().size(), 1u) << "backups are not projects";
}
