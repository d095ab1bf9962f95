#include "engine/services/DataFolderLock.h"

#include "engine/services/FileUtils.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>

using namespace engine;

extern char** environ;

namespace {

using Outcome = DataFolderLock::Outcome;

class DataFolderLockTest : public ::testing::Test {
protected:
    TempDataDir dir;
    // Not there yet: the first lock makes it.
    const std::string folder = dir.getPath() + "data/deeper";
};

} // namespace

// The flock is per open file, so a second lock in this process stands for a second copy of the app.
TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeAgainWhenItLetsGo) {
    auto first = std::make_unique<DataFolderLock>();
    ASSERT_EQ(first->acquire(folder), Outcome::Held);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + DataFolderLock::kLockFileName));

    DataFolderLock second;
    EXPECT_EQ(second.acquire(folder + "/"), Outcome::InUse) << "the same folder, however it is written";
    EXPECT_FALSE(second.isHeld());
    first.reset();
    EXPECT_EQ(second.acquire(folder), Outcome::Held);
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + DataFolderLock::kLockFileName)) << "the lock file stays";
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeIsUnavailableNotInUse) {
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("a file", dir.getPath() + "file"));
    DataFolderLock lock;
    EXPECT_EQ(lock.acquire(dir.getPath() + "file/data"), Outcome::Unavailable);
    EXPECT_FALSE(lock.getError().empty());
}

// A program the app starts (the browser for a web page) outlives it; it must not take the lock along.
TEST_F(DataFolderLockTest, AProgramStartedWhileTheLockIsHeldDoesNotKeepIt) {
    auto lock = std::make_unique<DataFolderLock>();
    ASSERT_EQ(lock->acquire(folder), Outcome::Held);
    const char* argv[] = {"sleep", "30", nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    lock.reset();
    DataFolderLock next;
    EXPECT_EQ(next.acquire(folder), Outcome::Held) << "the program started meanwhile holds the folder";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}
