/*
 * Checks that settings survive on disk, by setting values, reloading from the file and reading
 * them back. Most reads after a reload pass a fallback that differs from the stored value, so a
 * lost value shows up. The later tests put unreadable content or a directory at the file's path
 * and check that the store recovers.
 */
#include "engine/services/UserDefaults.h"

#include "engine/services/FileUtils.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

UserDefaults* defaults() {
    return UserDefaults::getInstance();
}

} // namespace

TEST(UserDefaults, ValuesPersistWithoutFlushAndAFreshFolderStartsClean) {
    EXPECT_EQ(defaults()->getIntegerForKey("selectedLang", 1), 1);
    EXPECT_FALSE(defaults()->getBoolForKey("isstartGuideShown", false));
    // The same unset key is asked with both fallbacks, which shows that the first read did not
    // store its own.
    EXPECT_TRUE(defaults()->getBoolForKey("isstartGuideShown", true));

    defaults()->setIntegerForKey("selectedLang", 9);
    defaults()->setBoolForKey("isstartGuideShown", true);
    defaults()->setIntegerForKey("negative", -3);

    // A process killed now would keep them: they are on disk already.
    defaults()->reloadFromWritablePath();
    EXPECT_EQ(defaults()->getIntegerForKey("selectedLang", 0), 9);
    EXPECT_TRUE(defaults()->getBoolForKey("isstartGuideShown", false));
    EXPECT_EQ(defaults()->getIntegerForKey("negative"), -3);
    EXPECT_EQ(defaults()->getIntegerForKey("absent", 5), 5);

    {
        // The data folder changes for this scope only. No reload is called, so the store has to
        // notice both changes itself: the 2 stays in the fresh folder and the 9 is back
        // afterwards.
        TempDataDir fresh;
        EXPECT_EQ(defaults()->getIntegerForKey("selectedLang", 0), 0);
        EXPECT_FALSE(defaults()->getBoolForKey("isstartGuideShown"));
        defaults()->setIntegerForKey("selectedLang", 2);
    }
    EXPECT_EQ(defaults()->getIntegerForKey("selectedLang", 0), 9);
}

TEST(UserDefaults, UnreadableFileGivesDefaultsAndIsKeptAside) {
    auto* files = FileUtils::getInstance();
    std::string path = defaults()->getFilePath();
    // Cut off, a NUL that would abort the plist reader, a folder in the way.
    const std::string truncated = "<plist><dict><key>selectedLang</key>";
    // The length is given because a string built from the bare literal would end at the NUL.
    const std::string withNul("<plist version=\"1.0\"><dict><key>k</key><string>a\0b</string></dict></plist>", 74);
    ASSERT_TRUE(files->writeStringToFile(truncated, path));
    defaults()->reloadFromWritablePath();
    EXPECT_EQ(defaults()->getIntegerForKey("selectedLang", 4), 4);
    EXPECT_EQ(files->getStringFromFile(path + ".bad"), truncated);

    // Setting a value after the bad read must write a readable file again.
    defaults()->setIntegerForKey("selectedLang", 6);
    defaults()->reloadFromWritablePath();
    EXPECT_EQ(defaults()->getIntegerForKey("selectedLang", 0), 6);

    ASSERT_TRUE(files->writeStringToFile(withNul, path));
    defaults()->reloadFromWritablePath();
    EXPECT_EQ(defaults()->getIntegerForKey("selectedLang", 4), 4);
    EXPECT_EQ(files->getStringFromFile(path + ".bad"), truncated) << "an earlier copy is not replaced";
    EXPECT_EQ(files->getStringFromFile(path + ".bad.1"), withNul);
}

TEST(UserDefaults, FailedWriteKeepsTheValueAndFlushRetries) {
    std::string path = defaults()->getFilePath();
    // The child makes the directory non-empty, so a file cannot simply replace it. This call
    // throws if a file already stands at the path.
    std::filesystem::create_directories(path + "/blocker"); // a directory where the file should go

    defaults()->setIntegerForKey("selectedLang", 3);
    EXPECT_EQ(defaults()->getIntegerForKey("selectedLang"), 3);
    EXPECT_FALSE(defaults()->flush());

    std::filesystem::remove_all(path);
    // No value is set again before this, so the failed write must have been remembered; the reload
    // then proves that it reached the disk.
    EXPECT_TRUE(defaults()->flush());
    defaults()->reloadFromWritablePath();
    EXPECT_EQ(defaults()->getIntegerForKey("selectedLang"), 3);
}
