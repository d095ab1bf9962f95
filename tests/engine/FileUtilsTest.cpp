#include "engine/services/FileUtils.h"

#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

using namespace engine;

extern char** environ;

namespace {

// Points the resource root at a small tree of its own and puts the previous root and order back afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedRoot = files->getResourceRoot();
        _savedOrder = files->getSearchResolutionsOrder();
        root = files->getWritablePath() + "res-root/";
        for (const char* path :
             {"hd/res/x.png", "res/x.png", "res/only.png", "hd/res/hdonly.png", "sd/res/x.png", "res/hdr/badge.png"})
            place(root + path, path);
        files->setResourceRoot(root);
    }
    void TearDown() override {
        files->setResourceRoot(_savedRoot);
        files->setSearchResolutionsOrder(_savedOrder);
    }
    void place(const std::string& fullPath, const std::string& content) {
        ASSERT_TRUE(files->createDirectory(fullPath.substr(0, fullPath.find_last_of('/'))));
        ASSERT_TRUE(files->writeStringToFile(content, fullPath));
    }
    std::string data(const std::string& name) { return files->getWritablePath() + name; }

    FileUtils* files = FileUtils::getInstance();
    std::string root;

private:
    std::string _savedRoot;
    std::vector<std::string> _savedOrder;
};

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
        std::string expected = c.expected.empty() ? "" : root + c.expected;
        EXPECT_EQ(files->fullPathForFilename(c.name), expected) << c.name << " with " << c.order.size() << " folders";
    }
}

TEST_F(FileUtilsTest, AbsolutePathsPassUnchangedAndLateFilesAreFound) {
    files->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(files->fullPathForFilename("/nowhere/at/all.png"), "/nowhere/at/all.png");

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
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    bytes += std::string("\0\0tail", 6);
    ASSERT_TRUE(files->writeStringToFile(bytes, data("blob")));
    EXPECT_EQ(files->getStringFromFile(data("blob")), bytes);

    ASSERT_TRUE(files->writeStringToFile("", data("blob")));
    EXPECT_TRUE(files->isFileExist(data("blob")));
    EXPECT_EQ(files->getStringFromFile(data("blob")), "");
}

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
        ScopedFileSizeLimit limit(4);
        written = files->writeStringToFile(std::string(4096, 'x'), data("kept.txt"));
    }
    EXPECT_FALSE(written);

    EXPECT_EQ(files->getStringFromFile(data("kept.txt")), "old content");
    EXPECT_TRUE(files->isDirectoryExist(data("folder.txt/inside")));
    EXPECT_FALSE(files->isFileExist(data("absent/file.txt")));
    EXPECT_EQ(entriesIn(files->getWritablePath()), (std::vector<std::string>{"folder.txt", "kept.txt", "res-root"}));
}

TEST_F(FileUtilsTest, FoldersFilesAndRemoval) {
    EXPECT_TRUE(files->createDirectory(data("a/b/c")));
    EXPECT_TRUE(files->createDirectory(data("a/b/c/")));
    EXPECT_TRUE(files->isDirectoryExist(data("a/b/c")));
    EXPECT_FALSE(files->isFileExist(data("a/b/c")));

    ASSERT_TRUE(files->writeStringToFile("x", data("a/file")));
    EXPECT_FALSE(files->createDirectory(data("a/file/sub")));
    EXPECT_FALSE(files->isDirectoryExist(data("a/file")));

    EXPECT_FALSE(files->removeFile(data("a/b"))); // never a directory
    EXPECT_TRUE(files->isDirectoryExist(data("a/b/c")));
    EXPECT_TRUE(files->removeFile(data("a/file")));
    EXPECT_FALSE(files->isFileExist(data("a/file")));
    EXPECT_FALSE(files->removeFile(data("a/file")));
    EXPECT_FALSE(files->removeFile(""));
}

TEST_F(FileUtilsTest, RenameMovesAFileButNeverReplacesOrMovesAFolder) {
    ASSERT_TRUE(files->writeStringToFile("one", data("one.txt")));
    ASSERT_TRUE(files->writeStringToFile("two", data("two.txt")));
    ASSERT_TRUE(files->createDirectory(data("folder")));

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
    ASSERT_TRUE(files->writeStringToFile("<plist version=\"1.0\"><dict/></plist>", data("empty.plist")));
    ASSERT_TRUE(files->writeStringToFile("not a plist at all", data("garbage.plist")));
    ASSERT_TRUE(files->writeStringToFile("<plist version=\"1.0\"><array><string>a</string></array></plist>",
                                         data("array.plist")));
    std::string deep = "<plist version=\"1.0\"><dict><key>k</key>";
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
        const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
        int status = 0;
        waitpid(pid, &status, 0);
        setenv("LOCPATH", folder.c_str(), 1);
        _use("de_DE.UTF-8");
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    bool isActive() const { return _active; }

private:
    bool _use(const char* name) {
        _active = std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',';
        return _active;
    }
    bool _active = false;
};

} // namespace

TEST_F(FileUtilsTest, PlistRoundTripIsIndependentOfTheLocale) {
    DecimalCommaLocale locale(files->getWritablePath());
    if (!locale.isActive()) GTEST_SKIP() << "no locale with a decimal comma could be installed or generated";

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
    EXPECT_NE(xml.find("<real>0.25</real>"), std::string::npos);
    EXPECT_EQ(xml.find("<real>0,25</real>"), std::string::npos);

    ValueMap read;
    ASSERT_TRUE(files->readValueMapFromFile(data("index.plist"), read));
    EXPECT_EQ(read, map);
}

TEST_F(FileUtilsTest, ControlCharactersAreDroppedSoTheFileStaysReadable) {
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
}

TEST(FileUtilsWritablePath, DefaultFollowsTheEnvironmentAndIsCreatedOnDemand) {
    auto restore = [](const char* name, const char* old) { old ? setenv(name, old, 1) : unsetenv(name); };
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;

    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/data/xdg/plinkit/");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/home/someone/.local/share/plinkit/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/home/someone/.local/share/plinkit/");
    restore("XDG_DATA_HOME", hadXdg ? oldXdg.c_str() : nullptr);
    restore("HOME", oldHome.empty() ? nullptr : oldHome.c_str());

    auto* files = FileUtils::getInstance();
    std::string base = files->getWritablePath();
    files->setWritablePath(base + "nested/data");
    EXPECT_EQ(files->getWritablePath(), base + "nested/data/");
    EXPECT_TRUE(files->isDirectoryExist(base + "nested/data"));
    files->setWritablePath(base);
}
