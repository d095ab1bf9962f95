/*
 * Checks file access against the real file system: finding resources through size folders, reading
 * and writing text and property lists, and refusing input that cannot be read. The fixture builds
 * a small resource tree below the writable folder and points the shared FileUtils instance at it;
 * since that instance outlives a test, whatever a test changes in it has to be put back. The tests
 * write files, links or folders there, call one operation, then compare the returned result, the
 * output argument and often the complete folder listing. Failures are expected to leave the old
 * file as it was, empty the output argument and leave no temporary file behind. Small builders at
 * file level produce XML and binary property lists, including malformed ones that no regular
 * writer would make.
 */
#include "engine/services/FileUtils.h"

#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

// POSIX leaves it to the program to declare this; posix_spawnp() below needs it to pass on the
// environment.
extern char** environ;

namespace {

// Points the resource root at a small tree of its own and puts the previous root and order back afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    // The old root and search order are saved before anything is changed, since TearDown() can
    // only give back what was read here.
    void SetUp() override {
        _savedRoot = files->getResourceRoot();
        _savedOrder = files->getSearchResolutionsOrder();
        root = files->getWritablePath() + "res-root/";
        // Each file holds its own path relative to the root as its content, so reading one shows
        // which of several files with the same name was picked.
        for (const char* path :
             {"hd/res/x.png", "res/x.png", "res/only.png", "hd/res/hdonly.png", "sd/res/x.png", "res/hdr/badge.png"})
            place(root + path, path);
        files->setResourceRoot(root);
    }
    void TearDown() override {
        files->setResourceRoot(_savedRoot);
        files->setSearchResolutionsOrder(_savedOrder);
    }
    // Makes the folder before the file, because writing does not create folders. The path must
    // contain a slash. A failed ASSERT here ends only this helper and not the calling test, though
    // the test is still marked as failed.
    void place(const std::string& fullPath, const std::string& content) {
        ASSERT_TRUE(files->createDirectory(fullPath.substr(0, fullPath.find_last_of('/'))));
        ASSERT_TRUE(files->writeStringToFile(content, fullPath));
    }
    // Gives a full path in the writable folder, whose path ends in a slash. Being absolute, it
    // skips the search through the resource folders.
    std::string data(const std::string& name) { return files->getWritablePath() + name; }

    FileUtils* files = FileUtils::getInstance();
    std::string root;

private:
    std::string _savedRoot;
    std::vector<std::string> _savedOrder;
};

// Lists names without their folder, hidden ones included, which is what brings leftover
// temporaries to light. Sorted, because the iterator promises no order.
std::vector<std::string> entriesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(FileUtilsTest, ResolvesThroughTheSearchOrderThenTheRoot) {
    struct Case {
        std::vector<std::string> order;
        std::string name;
        std::string expected; // relative to the root; empty when nothing should be found
    };
    // The folders of the order are tried from left to right and the plain root last. With {"sd",
    // "hd"} both folders hold res/x.png and the first wins; with {"hdr"} there is no such folder
    // at the top, so the file in the root is found.
    const Case cases[] = {
        {{"hd"}, "res/x.png", "hd/res/x.png"},
        {{"hd"}, "res/only.png", "res/only.png"},
        {{"hd"}, "res/hdonly.png", "hd/res/hdonly.png"},
        {{}, "res/hdonly.png", ""},
        {{}, "res/x.png", "res/x.png"},
        {{"sd", "hd"}, "res/x.png", "sd/res/x.png"},
        {{"hdr"}, "res/x.png", "res/x.png"},
        // A folder called "hdr" inside a path is an ordinary folder, not the size folder.
        {{"hd"}, "res/hdr/badge.png", "res/hdr/badge.png"},
        {{"hd"}, "res/missing.png", ""},
        {{"hd"}, "", ""},
    };
    for (const auto& c : cases) {
        files->setSearchResolutionsOrder(c.order);
        // An empty expectation must stay empty; with the root in front, a file that was not found
        // would be compared with the root folder.
        std::string expected = c.expected.empty() ? "" : root + c.expected;
        EXPECT_EQ(files->fullPathForFilename(c.name), expected) << c.name << " with " << c.order.size() << " folders";
    }
}

TEST_F(FileUtilsTest, AbsolutePathsPassUnchangedAndLateFilesAreFound) {
    files->setSearchResolutionsOrder({"hd"});
    // An absolute path comes back as it is, even though nothing exists there.
    EXPECT_EQ(files->fullPathForFilename("/nowhere/at/all.png"), "/nowhere/at/all.png");

    // Asked for before the file exists and again afterwards: a failed search must not be
    // remembered, or the late file would never be found.
    EXPECT_EQ(files->fullPathForFilename("res/late.png"), "");
    place(root + "res/late.png", "late");
    EXPECT_EQ(files->fullPathForFilename("res/late.png"), root + "res/late.png");
    EXPECT_EQ(files->getStringFromFile("res/late.png"), "late");

    // A resolved path is cached, but a new order forgets it.
    EXPECT_EQ(files->getStringFromFile("res/x.png"), "hd/res/x.png");
    files->setSearchResolutionsOrder({"sd"});
    EXPECT_EQ(files->getStringFromFile("res/x.png"), "sd/res/x.png");
}

TEST_F(FileUtilsTest, BinaryBytesRoundTrip) {
    std::string bytes;
    // Covers all 256 byte values, among them zero and the line ends, which a text-minded reader or
    // writer would cut or change.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // The length of 6 has to be given, two zero bytes and four letters; without it the string
    // would end at the first zero and be empty.
    bytes += std::string("\0\0tail", 6);
    ASSERT_TRUE(files->writeStringToFile(bytes, data("blob")));
    EXPECT_EQ(files->getStringFromFile(data("blob")), bytes);

    ASSERT_TRUE(files->writeStringToFile("", data("blob")));
    // Empty content alone could also mean that there is no file, so its existence is checked
    // separately.
    EXPECT_TRUE(files->isFileExist(data("blob")));
    EXPECT_EQ(files->getStringFromFile(data("blob")), "");
}

// Each refused write has a different obstacle, and the last one gets its room cut off part-way.
// Afterwards the old content and the exact folder listing must be unchanged.
TEST_F(FileUtilsTest, FailedWritesLeaveTheOldFileAndNoLitter) {
    ASSERT_TRUE(files->writeStringToFile("old content", data("kept.txt")));
    ASSERT_TRUE(files->createDirectory(data("folder.txt/inside")));

    EXPECT_FALSE(files->writeStringToFile("new", data("folder.txt")));       // a directory in the way
    EXPECT_FALSE(files->writeStringToFile("new", data("absent/file.txt")));  // no such folder
    EXPECT_FALSE(files->writeStringToFile("new", data("kept.txt/child")));   // a file in place of the folder
    EXPECT_FALSE(files->writeStringToFile("new", files->getWritablePath())); // no file name

    // A write that runs out of room part-way.
    bool written = true;
    {
        // The limit holds only inside this block, and the result is carried out of it, so that
        // nothing but the write itself runs with room for 4 bytes.
        ScopedFileSizeLimit limit(4);
        written = files->writeStringToFile(std::string(4096, 'x'), data("kept.txt"));
    }
    EXPECT_FALSE(written);

    EXPECT_EQ(files->getStringFromFile(data("kept.txt")), "old content");
    EXPECT_TRUE(files->isDirectoryExist(data("folder.txt/inside")));
    EXPECT_FALSE(files->isFileExist(data("absent/file.txt")));
    // Comparing the full listing also catches temporaries under unexpected names. The folder
    // res-root comes from SetUp().
    EXPECT_EQ(entriesIn(files->getWritablePath()), (std::vector<std::string>{"folder.txt", "kept.txt", "res-root"}));
}

TEST_F(FileUtilsTest, FoldersFilesAndRemoval) {
    EXPECT_TRUE(files->createDirectory(data("a/b/c")));
    // Creating a folder that is already there counts as success, with or without the slash at the
    // end.
    EXPECT_TRUE(files->createDirectory(data("a/b/c/")));
    EXPECT_TRUE(files->isDirectoryExist(data("a/b/c")));
    EXPECT_FALSE(files->isFileExist(data("a/b/c")));

    ASSERT_TRUE(files->writeStringToFile("x", data("a/file")));
    // Fails because a parent in the path is a file, and that file must not turn into a folder.
    EXPECT_FALSE(files->createDirectory(data("a/file/sub")));
    EXPECT_FALSE(files->isDirectoryExist(data("a/file")));

    EXPECT_FALSE(files->removeFile(data("a/b"))); // never a directory
    EXPECT_TRUE(files->isDirectoryExist(data("a/b/c")));
    EXPECT_TRUE(files->removeFile(data("a/file")));
    EXPECT_FALSE(files->isFileExist(data("a/file")));
    // The file is already gone, so a second removal reports failure instead of passing as done.
    EXPECT_FALSE(files->removeFile(data("a/file")));
    EXPECT_FALSE(files->removeFile(""));
}

TEST_F(FileUtilsTest, RenameMovesAFileButNeverReplacesOrMovesAFolder) {
    ASSERT_TRUE(files->writeStringToFile("one", data("one.txt")));
    ASSERT_TRUE(files->writeStringToFile("two", data("two.txt")));
    ASSERT_TRUE(files->createDirectory(data("folder")));

    // The POSIX rename() would replace two.txt without a word, so this refusal has to be made by
    // renameFile() itself. The checks further down confirm that both files kept their content.
    EXPECT_FALSE(files->renameFile(data("one.txt"), data("two.txt")));
    EXPECT_FALSE(files->renameFile(data("one.txt"), data("folder")));
    EXPECT_FALSE(files->renameFile(data("folder"), data("moved")));
    EXPECT_FALSE(files->renameFile(data("absent.txt"), data("moved")));
    EXPECT_FALSE(files->renameFile(data("one.txt"), data("absent/moved")));
    EXPECT_EQ(files->getStringFromFile(data("one.txt")), "one");
    EXPECT_EQ(files->getStringFromFile(data("two.txt")), "two");

    EXPECT_TRUE(files->renameFile(data("one.txt"), data("moved.txt")));
    EXPECT_FALSE(files->isFileExist(data("one.txt")));
    EXPECT_EQ(files->getStringFromFile(data("moved.txt")), "one");
}

TEST_F(FileUtilsTest, MissingAndUnreadableFilesGiveEmptyResults) {
    // A valid list with nothing in it. It gives the same empty map as a failure does, so only the
    // returned bool tells them apart.
    ASSERT_TRUE(files->writeStringToFile("<plist version=\"1.0\"><dict/></plist>", data("empty.plist")));
    ASSERT_TRUE(files->writeStringToFile("not a plist at all", data("garbage.plist")));
    // Well-formed, but the outermost element is an array, and that cannot become a map.
    ASSERT_TRUE(files->writeStringToFile("<plist version=\"1.0\"><array><string>a</string></array></plist>",
                                         data("array.plist")));
    std::string deep = "<plist version=\"1.0\"><dict><key>k</key>";
    // 100,000 levels of nesting: a reader that calls itself once per level could run out of stack,
    // so the depth has to be limited before the tree is walked.
    for (int i = 0; i < 100000; ++i)
        deep += "<array>";
    for (int i = 0; i < 100000; ++i)
        deep += "</array>";
    ASSERT_TRUE(files->writeStringToFile(deep + "</dict></plist>", data("deep.plist")));
    ASSERT_TRUE(files->createDirectory(data("dir.plist")));

    struct Case {
        std::string path;
        bool readable;
    };
    const Case cases[] = {
        {data("empty.plist"), true},       {data("missing.plist"), false}, {data("garbage.plist"), false},
        {data("array.plist"), false},      {data("deep.plist"), false},    {data("dir.plist"), false},
        {"langs/strings_xx.plist", false},
    };
    for (const auto& c : cases) {
        // Starts with an old entry to show that the map is emptied on failure as well and never
        // hands earlier data back to the caller.
        ValueMap map{{"stale", Value(1)}};
        EXPECT_EQ(files->readValueMapFromFile(c.path, map), c.readable) << c.path;
        EXPECT_TRUE(map.empty()) << c.path;
        EXPECT_TRUE(files->getValueMapFromFile(c.path).empty()) << c.path;
    }
    EXPECT_EQ(files->getStringFromFile(data("missing.txt")), "");
    EXPECT_EQ(files->getStringFromFile(data("dir.plist")), "");
    EXPECT_EQ(files->getStringFromFile(""), "");
}

TEST_F(FileUtilsTest, ReadsBinaryPlists) {
    // {"lang": 7, "list": [1.5, "x"], "name": "bin", "on": true}
    const unsigned char binary[] = {
        0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0xd4, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x0a,
        0x54, 0x6c, 0x61, 0x6e, 0x67, 0x54, 0x6c, 0x69, 0x73, 0x74, 0x54, 0x6e, 0x61, 0x6d, 0x65, 0x52, 0x6f,
        0x6e, 0x10, 0x07, 0xa2, 0x07, 0x08, 0x23, 0x3f, 0xf8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x51, 0x78,
        0x53, 0x62, 0x69, 0x6e, 0x09, 0x08, 0x11, 0x16, 0x1b, 0x20, 0x23, 0x25, 0x28, 0x31, 0x33, 0x37, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0b, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x38};
    // The size is passed along because the data contains zero bytes, at which a plain C string
    // would end.
    ASSERT_TRUE(files->writeStringToFile(std::string(reinterpret_cast<const char*>(binary), sizeof(binary)),
                                         data("binary.plist")));
    ValueMap expected{{"lang", Value(7)},
                      {"list", Value(ValueVector{Value(1.5), Value("x")})},
                      {"name", Value("bin")},
                      {"on", Value(true)}};
    EXPECT_EQ(files->getValueMapFromFile(data("binary.plist")), expected);
}

namespace {

// Switches the process to a locale with a decimal comma, generating one into a temporary folder when none is
// installed. Restores the C locale when it goes.
class DecimalCommaLocale {
public:
    explicit DecimalCommaLocale(const std::string& scratch) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (_use(name)) return;
        std::string folder = scratch + "locales";
        std::filesystem::create_directories(folder);
        std::string target = folder + "/de_DE.UTF-8";
        // The output name contains a slash, which makes localedef write into that folder instead
        // of the system's locale archive, so no special rights are needed.
        const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
        pid_t pid;
        // When the tool cannot be started the object just stays inactive, and the test that uses
        // it is skipped.
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
        int status = 0;
        // The locale must be completely written before it is loaded. The exit status is not looked
        // at, since _use() finds out whether the result works.
        waitpid(pid, &status, 0);
        // Tells the C library where to look for locales, so it has to be set before the next
        // setlocale().
        setenv("LOCPATH", folder.c_str(), 1);
        _use("de_DE.UTF-8");
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    bool isActive() const { return _active; }

private:
    // Loading is not enough: the locale must also really use a comma. Each call overwrites the
    // result of the one before, so the last name tried decides.
    bool _use(const char* name) {
        _active = std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',';
        return _active;
    }
    bool _active = false;
};

} // namespace

// Writes and reads while the process uses a decimal comma. Number functions that follow the locale
// would write 0,25 and, when reading, stop at the point of 0.25 and return 0.
TEST_F(FileUtilsTest, PlistRoundTripIsIndependentOfTheLocale) {
    DecimalCommaLocale locale(files->getWritablePath());
    if (!locale.isActive()) GTEST_SKIP() << "no locale with a decimal comma could be installed or generated";

    // The entries go for the weak spots of the format: markup characters in a key and a value,
    // text beyond ASCII, a fraction with no exact binary form, a very small number, a real without
    // a fraction, an integer beyond 32 bits (2^40) and an empty string.
    ValueMap record{{"title & <b>\"it's\"</b>", Value("Ünïcødé & <tags> \"quoted\" 'single' 中文")},
                    {"time", Value(1700000000.0)},
                    {"fraction", Value(0.1)},
                    {"tiny", Value(-2.5e-300)},
                    {"whole", Value(3.0)},
                    {"negative", Value(-42)},
                    {"large", Value(1LL << 40)},
                    {"yes", Value(true)},
                    {"no", Value(false)},
                    {"empty", Value("")}};
    ValueMap map{{"record", Value(record)},
                 {"list", Value(ValueVector{Value("title"), Value(0.25), Value("icon"), Value(1),
                                            Value(ValueVector{Value(ValueMap{{"deep", Value(1.5)}})})})},
                 {"emptyMap", Value(ValueMap{})},
                 {"emptyList", Value(ValueVector{})}};
    ASSERT_TRUE(files->writeValueMapToFile(map, data("index.plist")));

    std::string xml = files->getStringFromFile(data("index.plist"));
    EXPECT_NE(xml.find("<?xml version=\"1.0\""), std::string::npos);
    EXPECT_NE(xml.find("<!DOCTYPE plist"), std::string::npos);
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    // Looks at the text itself, because a writer and a reader that both used the comma would agree
    // with each other and still produce a file other programs cannot read.
    EXPECT_NE(xml.find("<real>0.25</real>"), std::string::npos);
    EXPECT_EQ(xml.find("<real>0,25</real>"), std::string::npos);

    ValueMap read;
    ASSERT_TRUE(files->readValueMapFromFile(data("index.plist"), read));
    EXPECT_EQ(read, map);
}

TEST_F(FileUtilsTest, ControlCharactersAreDroppedSoTheFileStaysReadable) {
    // The literals are split because a hex escape takes in every hex digit that follows: written
    // in one piece, \x01 and the b after it would become the single character 0x1b. XML 1.0 allows
    // tab and line feed but not the other two characters used here.
    ValueMap map{{"title", Value(std::string("a\x01"
                                             "b\x1f"
                                             "c\td\ne"))},
                 {"k\x02"
                  "ey",
                  Value(1)}};
    ASSERT_TRUE(files->writeValueMapToFile(map, data("typed.plist")));
    ValueMap read;
    ASSERT_TRUE(files->readValueMapFromFile(data("typed.plist"), read));
    EXPECT_EQ(read, (ValueMap{{"title", Value("abc\td\ne")}, {"key", Value(1)}}));

    // A stray key that reads as a real one once cleaned never takes the real one's place, in whatever order the map
    // holds them.
    for (int stray = 0; stray < 8; ++stray) {
        ValueMap settings;
        // Each stray key has one more control character than the last. For stray = 2 there are
        // three, with one, two and three of them in the middle, and all of them clean up to
        // "selectedLang".
        for (int i = 0; i <= stray; ++i)
            settings[std::string("selected") + std::string(static_cast<std::size_t>(i + 1), '\x1f') + "Lang"] =
                Value(4);
        // The real key has the value 7 and the strays have 4, so the number read back shows which
        // of them was kept.
        settings["selectedLang"] = Value(7);
        ASSERT_TRUE(files->writeValueMapToFile(settings, data("settings.plist")));
        ASSERT_TRUE(files->readValueMapFromFile(data("settings.plist"), read));
        EXPECT_EQ(read, (ValueMap{{"selectedLang", Value(7)}})) << stray + 1 << " stray keys";
    }
}

// Does without the fixture, since it changes the environment, the writable folder and the working
// directory itself and puts each of them back.
TEST(FileUtilsWritablePath, DefaultFollowsTheEnvironmentAndIsCreatedOnDemand) {
    auto restore = [](const char* name, const char* old) { old ? setenv(name, old, 1) : unsetenv(name); };
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Remembers whether the variable existed, because one that is set but empty differs from one
    // that is not set.
    bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;

    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/data/xdg/plinkit/");
    // The XDG rules call for an absolute path, so a relative one is ignored and the folder below
    // HOME is used, just as when the variable is not set.
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/home/someone/.local/share/plinkit/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/home/someone/.local/share/plinkit/");
    restore("XDG_DATA_HOME", hadXdg ? oldXdg.c_str() : nullptr);
    restore("HOME", oldHome.empty() ? nullptr : oldHome.c_str());

    auto* files = FileUtils::getInstance();
    std::string base = files->getWritablePath();
    // Given without a slash at the end, and two levels below a folder that exists: the setter has
    // to add the slash and create both levels.
    files->setWritablePath(base + "nested/data");
    EXPECT_EQ(files->getWritablePath(), base + "nested/data/");
    EXPECT_TRUE(files->isDirectoryExist(base + "nested/data"));

    // A relative folder is fixed against the working directory once, and its files are never taken for resources.
    const std::string saved = std::filesystem::current_path();
    // The relative names are resolved from here. Three spellings in a row must give one folder,
    // not one inside the other.
    std::filesystem::current_path(base);
    for (const char* relative : {"rel", "./rel/", "rel/"})
        files->setWritablePath(relative);
    // Moves back before the checks, so a path that was still relative would now point to a
    // different place.
    std::filesystem::current_path(saved);
    EXPECT_EQ(files->getWritablePath(), base + "rel/");
    ASSERT_TRUE(files->writeStringToFile("stored", files->getWritablePath() + "file.txt"));
    EXPECT_TRUE(files->isFileExist(files->getWritablePath() + "file.txt"));
    EXPECT_EQ(files->getStringFromFile(files->getWritablePath() + "file.txt"), "stored");
    // The instance is shared with the tests that follow, so the folder they expect is put back.
    files->setWritablePath(base);
}

namespace {

// A binary property list of the given objects (each already encoded), with 4-byte references and offsets.
std::string binaryPlist(const std::vector<std::string>& objects) {
    // Writes the highest byte first, as the format wants: be(258, 4) gives the bytes 0, 0, 1, 2.
    auto be = [](uint64_t value, int bytes) {
        std::string out;
        for (int i = bytes - 1; i >= 0; --i)
            out += static_cast<char>(value >> (8 * i));
        return out;
    };
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (const std::string& object : objects) {
        // Offsets count from the start of the file, header included, so the first object is at 8.
        offsets.push_back(out.size());
        out += object;
    }
    const uint64_t table = out.size();
    for (uint64_t offset : offsets)
        out += be(offset, 4);
    return out + std::string(6, '\0') + be(4, 1) + be(4, 1) + be(objects.size(), 8) + be(0, 8) + be(table, 8);
}

// Four bytes for each reference, highest first, to match the reference size that binaryPlist()
// puts into the trailer.
std::string refs(std::initializer_list<uint32_t> objects) {
    std::string out;
    for (uint32_t object : objects)
        for (int i = 3; i >= 0; --i)
            out += static_cast<char>(object >> (8 * i));
    return out;
}

// {"a": <the value at object 2>}, the objects after it as given.
std::string binaryDictOf(std::vector<std::string> rest) {
    // One pair, with its key in object 1 and its value in object 2. The literal of the key is
    // split so that the letter a is not read as a further hex digit of the escape.
    std::vector<std::string> objects{"\xD1" + refs({1, 2}), "\x51"
                                                            "a"};
    // Entry i of the argument becomes object i + 2, which is the number callers must use when
    // their objects refer to each other.
    objects.insert(objects.end(), rest.begin(), rest.end());
    return binaryPlist(objects);
}

// The body goes in as it is, without escaping, so that callers can place broken markup in it.
std::string xmlPlist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>" +
           dictBody + "</dict></plist>";
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

// Each of these crashed, hung or exhausted libplist, or could hide markup from a check that reads the text more
// loosely than libplist does. Reading them must give a clear refusal and nothing else.
TEST_F(FileUtilsTest, HostilePlistsAreRefusedBeforeLibplistSeesThem) {
    std::vector<std::string> deepChain;
    // Entry i is object i + 2 and points to i + 3, the object after it. This makes 200,000 arrays,
    // one inside the other, with a plain value at the end.
    for (uint32_t i = 0; i < 200000; ++i)
        deepChain.push_back("\xA1" + refs({i + 3}));
    deepChain.push_back("\x09");
    std::vector<std::string> doubling;
    // Every array names the next one twice, so 40 small arrays unfold to 2^40 values for a reader
    // that follows each reference afresh.
    for (uint32_t i = 0; i < 40; ++i)
        doubling.push_back("\xA2" + refs({i + 3, i + 3}));
    doubling.push_back("\x09");
    std::string manyKeys;
    for (int i = 0; i < 150000; ++i)
        manyKeys += "<key>k" + std::to_string(i) + "</key><true/>";

    // Strings with a zero byte inside are built with a length, or they would end at that byte. In
    // the binary cases the value is object 2: an array that refers to 2 contains itself, and 99
    // refers to nothing, as there are only objects 0 to 2.
    const std::pair<const char*, std::string> cases[] = {
        {"NUL inside a string", xmlPlist(std::string("<key>a</key><string>x\0y</string>", 33))},
        {"end tags in a comment", xmlPlist("<key>a</key><!--" + repeat("</array>", 100000) + "-->" +
                                           repeat("<array>", 100000) + repeat("</array>", 100000))},
        {"comment ended by its own opener", xmlPlist("<!--><key>a</key>" + repeat("<array>", 300) + "-->")},
        {"comment holding --", xmlPlist("<!-- a -- b --><key>a</key><true/>")},
        {"unterminated comment", xmlPlist("<key>a</key><!-- <true/>")},
        {"unterminated CDATA", xmlPlist("<key>a</key><string><![CDATA[x</string>")},
        {"end tags that close nothing", xmlPlist("<key>a</key>" + repeat("</array>", 1000) + repeat("<array>", 1000))},
        {"end tag of another element", xmlPlist("<key>a</key>" + repeat("<array></dict>", 1000))},
        {"a '>' in an attribute", "<plist version=\"1>0\"><dict/></plist>"},
        {"a declaration with a subset", "<!DOCTYPE plist [<!ENTITY x \"y\">]><plist><dict/></plist>"},
        {"processing instruction <?>", xmlPlist("<?><key>a</key><true/>?>")},
        {"nesting deeper than the limit", xmlPlist("<key>a</key>" + repeat("<array>", 300) + repeat("</array>", 300))},
        {"a dictionary of 150,000 keys", xmlPlist(manyKeys)},
        {"binary nested 200,000 deep", binaryDictOf(deepChain)},
        {"binary objects shared 2^40 times", binaryDictOf(doubling)},
        {"binary array that holds itself", binaryDictOf({"\xA1" + refs({2})})},
        {"binary UTF-16 string with a NUL", binaryDictOf({std::string("\x62\0x\0\0\0y", 7)})},
        {"binary ASCII string with a NUL", binaryDictOf({std::string("\x53x\0y", 4)})},
        {"binary reference to no object", binaryDictOf({"\xA1" + refs({99})})},
        {"binary string past the objects", binaryDictOf({"\x5Fx"})},
        {"binary trailer only", std::string("bplist00") + std::string(32, '\0')},
        {"binary of another version", "bplist01" + binaryDictOf({"\x09"}).substr(8)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // The guard answers with null when it accepts and with something else when it refuses. It
        // is asked directly first; then the same bytes go through a file, to show that the reader
        // really consults it.
        EXPECT_NE(PlistGuard::check(bytes.data(), bytes.size()), nullptr);
        ASSERT_TRUE(files->writeStringToFile(bytes, data("hostile.plist")));
        ValueMap map{{"stale", Value(1)}};
        EXPECT_FALSE(files->readValueMapFromFile(data("hostile.plist"), map));
        EXPECT_TRUE(map.empty());
    }

    // What the check must still let through: our own files and the XML that other writers produce.
    const std::pair<const char*, std::string> accepted[] = {
        {"comments, CDATA and a declaration",
         xmlPlist("<!-- a > b --><key>a</key><string><![CDATA[<b>]]>&amp;</string><?pi x?>")},
        {"self-closing containers and spaced tags", xmlPlist("<key>a</key><array ><dict/></array\n>")},
        {"binary true", binaryDictOf({"\x09"})},
        {"binary shared twice", binaryDictOf({"\xA2" + refs({3, 3}), "\x08"})},
    };
    for (const auto& [name, bytes] : accepted) {
        EXPECT_EQ(PlistGuard::check(bytes.data(), bytes.size()), nullptr) << name;
        // Passing the guard is only half of it: the list must also parse, this time straight from
        // memory, and contain its key. The list shared twice shows that sharing as such is allowed
        // and only its excess is refused.
        ValueMap map;
        EXPECT_TRUE(FileUtils::parseValueMap(bytes, map)) << name;
        EXPECT_EQ(map.count("a"), 1u) << name;
    }
    // As deep as the writer goes still reads back.
    Value deepest(ValueVector{});
    // Starts with one empty array and wraps it kMaxPlistDepth - 1 times, which gives exactly
    // kMaxPlistDepth arrays inside the outer map.
    for (int i = 1; i < FileUtils::kMaxPlistDepth; ++i)
        deepest = Value(ValueVector{deepest});
    ASSERT_TRUE(files->writeValueMapToFile(ValueMap{{"a", deepest}}, data("deepest.plist")));
    ValueMap read;
    EXPECT_TRUE(files->readValueMapFromFile(data("deepest.plist"), read));
    EXPECT_EQ(read, (ValueMap{{"a", deepest}}));
}

// A caller may take a file that is not there as a fresh start, but not one that exists and cannot
// be read, so the two need different results.
TEST_F(FileUtilsTest, ReadTellsAMissingFileFromOneThatIsThereButUnreadable) {
    ASSERT_TRUE(files->writeStringToFile("text", data("file")));
    ASSERT_TRUE(files->createDirectory(data("folder")));
    // The name exists although its target does not, so this counts as unreadable and not as
    // missing.
    ASSERT_EQ(::symlink(data("nowhere").c_str(), data("dangling").c_str()), 0);
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a reader
    // that does not look at the type of file first would hang.
    ASSERT_EQ(::mkfifo(data("fifo").c_str(), 0600), 0);
    using R = FileUtils::ReadResult;
    const std::pair<std::string, R> cases[] = {
        {data("file"), R::Read},
        {data("absent"), R::Missing},
        {data("absent/child"), R::Missing},
        {data("file/child"), R::Missing},
        {"res/no-such-resource.png", R::Missing},
        {data("folder"), R::Unreadable},
        {data("dangling"), R::Unreadable},
        {data("fifo"), R::Unreadable},
    };
    for (const auto& [path, expected] : cases) {
        // Filled beforehand to show that the text is emptied whenever the read does not succeed.
        std::string text = "stale";
        EXPECT_EQ(files->readFile(path, text), expected) << path;
        EXPECT_EQ(text, expected == R::Read ? "text" : "") << path;
    }
}

TEST_F(FileUtilsTest, NewFilesTakeTheModeTheUmaskGives) {
    // Taken from 0666, the masks give 0644, 0600 and 0664. From the second round on the file
    // already exists, so its mode must come from the current mask and not from the file being
    // replaced.
    for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        // The mask applies to the whole process. It is put back right after the write and before
        // any check that could leave the test.
        const mode_t previous = ::umask(mask);
        const bool written = files->writeStringToFile("x", data("moded"));
        ::umask(previous);
        ASSERT_TRUE(written);
        struct stat st;
        ASSERT_EQ(::stat(data("moded").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}

// A temporary is named with a dot, the target, another dot and six letters or digits. The last dot
// divides the name, so "..a.ABCDEF.x1Y2z3" stands for ".a.ABCDEF"; seven characters, a dash or an
// empty target do not fit. A stranger's ".bashrc.backup" does fit, which is why the name alone
// cannot prove who owns a file.
TEST_F(FileUtilsTest, TemporaryNamesTellTheFileTheyStandFor) {
    const std::pair<const char*, const char*> cases[] = {
        {".filesDict.txt.Ab12Cd", "filesDict.txt"},
        {"..a.ABCDEF.x1Y2z3", ".a.ABCDEF"},
        {".bashrc.backup", "bashrc"},
        {".x.ab-12c", ""},
        {"plain.Ab12Cd", ""},
        {"..Ab12Cd", ""},
        {".bak.ABCDEFG", ""},
        {".hidden", ""},
    };
    for (const auto& [name, target] : cases)
        EXPECT_EQ(FileUtils::writeTemporaryTarget(name), target) << name;
}

// Only the temporaries the caller names as its own go, only those no writer holds, and nothing behind a symlink:
// neither a linked file in the folder nor anything in a folder given through a link.
TEST_F(FileUtilsTest, LeftoversGoOnlyWhenTheCallerOwnsThemNoWriterHoldsThemAndNoLinkLeadsThere) {
    const std::string dir = data("folder/");
    const std::string outside = data("outside/");
    ASSERT_TRUE(files->createDirectory(dir));
    ASSERT_TRUE(files->createDirectory(outside));
    // The one entry that meets every condition: the name fits, the caller claims it, it is a
    // regular file, and no one holds a lock on it.
    place(dir + ".ours.Ab12Cd", "dead");
    place(dir + ".theirs.Ab12Cd", "someone else's");
    place(outside + "target", "outside");
    place(outside + ".ours.Ab12Cd", "outside, through a folder link");
    // This link and the folder made next both have a name the caller would claim, so only their
    // type can protect them.
    ASSERT_EQ(::symlink((outside + "target").c_str(), (dir + ".ours.LiNk00").c_str()), 0);
    ASSERT_EQ(::mkdir((dir + ".ours.Dir000").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(outside.c_str(), data("linked").c_str()), 0);
    // Stands for a writer still at work. The lock belongs to this open descriptor, so a second
    // open of the file conflicts with it even within the same process; it has to stay open until
    // the checks are done.
    int live = ::open((dir + ".ours.LiVe00").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    std::vector<std::string> asked;
    // Notes each name it is asked about and claims only those that stand for "ours". The notes
    // show what was offered, apart from what was removed.
    const FileUtils::LeftoverTest ours = [&](const std::string& target, const std::string& name) {
        asked.push_back(name);
        return target == "ours";
    };
    files->removeWriteLeftovers(dir, ours);
    // The folder itself is reached through a link here, so nothing in it may be touched or even
    // offered. The call after it, for a folder that does not exist, must simply do nothing.
    files->removeWriteLeftovers(data("linked"), ours);
    files->removeWriteLeftovers(data("no-such-folder"), ours);

    EXPECT_EQ(entriesIn(dir),
              (std::vector<std::string>{".ours.Dir000", ".ours.LiNk00", ".ours.LiVe00", ".theirs.Ab12Cd"}));
    EXPECT_EQ(files->getStringFromFile(outside + "target"), "outside");
    EXPECT_EQ(files->getStringFromFile(outside + ".ours.Ab12Cd"), "outside, through a folder link");
    std::sort(asked.begin(), asked.end());
    // The name .ours.Ab12Cd exists in both folders but appears once, so the linked folder was not
    // searched. The link, the folder and the locked file were offered and claimed, yet they are
    // still there.
    EXPECT_EQ(asked, (std::vector<std::string>{".ours.Ab12Cd", ".ours.Dir000", ".ours.LiNk00", ".ours.LiVe00",
                                               ".theirs.Ab12Cd"}))
        << "only names of the writer's pattern are offered";
    ::close(live);
}

// The size is looked at before a byte is read: a sparse file of 4 GB costs nothing and is refused like an
// unreadable one; up to the cap everything reads.
TEST_F(FileUtilsTest, AFileLargerThanItsCapIsRefusedUnread) {
    // Equal to 4,294,967,296 bytes, one more than 32 bits can count, so a size cut to 32 bits
    // would look like an empty file.
    constexpr off_t kHuge = off_t{4} << 30;
    for (const char* name : {"huge", "huge.plist"}) {
        int fd = ::open(data(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // Extends the empty file without writing any data, so it takes up hardly any disk space.
        ASSERT_EQ(::ftruncate(fd, kHuge), 0);
        ::close(fd);
    }
    place(data("ten"), "0123456789");
    using R = FileUtils::ReadResult;
    // The cap is inclusive: ten bytes are read with a cap of 10 and refused with a cap of 9.
    const struct {
        const char* name;
        std::size_t cap;
        R result;
    } cases[] = {{"huge", 1 << 20, R::Unreadable}, {"ten", 10, R::Read}, {"ten", 9, R::Unreadable}};
    for (const auto& c : cases) {
        std::string text = "stale";
        EXPECT_EQ(files->readFile(data(c.name), text, c.cap), c.result) << c.name << " " << c.cap;
        EXPECT_EQ(text, c.result == R::Read ? "0123456789" : "") << c.name;
    }
    ValueMap map{{"stale", Value(1)}};
    // No cap is passed here; the property list reader brings its own.
    EXPECT_FALSE(files->readValueMapFromFile(data("huge.plist"), map)) << "no plist we read is that large";
    EXPECT_TRUE(map.empty());
}

TEST_F(FileUtilsTest, ALinkIsFollowedOnlyWhenTheReaderAllowsIt) {
    place(data("outside"), "secret");
    ASSERT_EQ(::symlink(data("outside").c_str(), data("link").c_str()), 0);
    std::string text;
    EXPECT_EQ(files->readFile(data("link"), text), FileUtils::ReadResult::Read);
    EXPECT_EQ(text, "secret");
    // The size argument is given only to reach the one after it. The text still holds "secret"
    // from the read before, so the last check also shows that a refusal clears it.
    EXPECT_EQ(files->readFile(data("link"), text, FileUtils::kNoSizeLimit, FileUtils::Links::Refuse),
              FileUtils::ReadResult::Unreadable);
    EXPECT_EQ(text, "");
}

// Every failed write says why, through the seam as the file system would answer and on the real roads (a name the
// file system cannot hold, a file-size limit), and leaves the old file and no temporary behind.
TEST_F(FileUtilsTest, AFailedWriteSaysWhy) {
    place(data("kept"), "old");
    // One byte longer than the longest name allowed, so the file system itself turns it down.
    const std::string tooLong = data(std::string(NAME_MAX + 1, 'n'));
    for (int fault : {ENOSPC, EROFS, ENAMETOOLONG}) {
        // Stays in force for the following writes until it is set to 0, and the instance is
        // shared, so it must be cleared before the real failures are tried.
        files->setWriteFault(fault);
        int error = 0;
        EXPECT_FALSE(files->writeStringToFile("new", data("kept"), &error));
        EXPECT_EQ(error, fault);
        // Reset before each call; otherwise the code left by the previous one would satisfy the
        // check.
        error = 0;
        EXPECT_FALSE(files->writeValueMapToFile(ValueMap{{"a", Value(1)}}, data("kept"), &error));
        EXPECT_EQ(error, fault);
        error = 0;
        EXPECT_FALSE(files->createNewFile(data("new"), &error));
        EXPECT_EQ(error, fault);
    }
    files->setWriteFault(0);

    int error = 0;
    EXPECT_FALSE(files->writeStringToFile("x", tooLong, &error));
    EXPECT_EQ(error, ENAMETOOLONG);
    {
        ScopedFileSizeLimit limit(4);
        EXPECT_FALSE(files->writeStringToFile(std::string(4096, 'x'), data("kept"), &error));
    }
    // This is the error the system gives for a write beyond the file-size limit of the process.
    EXPECT_EQ(error, EFBIG);
    // The title alone already has the largest size a reader accepts, so with the markup around it
    // the list is certain to be too big.
    std::string bigTitle(PlistGuard::kMaxBytes, 'x');
    EXPECT_FALSE(files->writeValueMapToFile(ValueMap{{"title", Value(bigTitle)}}, data("kept"), &error))
        << "a plist no reader takes is not written";
    EXPECT_EQ(error, EFBIG);

    EXPECT_EQ(files->getStringFromFile(data("kept")), "old");
    // Neither the file "new" nor any temporary may appear, although many writes were tried.
    EXPECT_EQ(entriesIn(files->getWritablePath()), (std::vector<std::string>{"kept", "res-root"}));
}

// A name is claimed once: the second claim, one over a link (even a dangling one) and one over a folder fail.
TEST_F(FileUtilsTest, ANewFileIsCreatedOnlyWhereNothingIs) {
    ASSERT_EQ(::symlink(data("nowhere").c_str(), data("dangling").c_str()), 0);
    ASSERT_TRUE(files->createDirectory(data("folder")));
    int error = 0;
    EXPECT_TRUE(files->createNewFile(data("claimed"), &error));
    // A claimed file exists at once and is empty, so it holds the name before there is any
    // content.
    EXPECT_EQ(files->getStringFromFile(data("claimed")), "");
    for (const char* taken : {"claimed", "dangling", "folder"}) {
        error = 0;
        EXPECT_FALSE(files->createNewFile(data(taken), &error)) << taken;
        // Each refusal has to say that the name is taken, so that a caller can tell it from a full
        // or read-only disk and try another name.
        EXPECT_EQ(error, EEXIST) << taken;
    }
    // Following the dangling link would have created its target; that it still does not exist
    // shows that the link was not followed.
    EXPECT_FALSE(std::filesystem::exists(data("nowhere")));
}
