#include "engine/services/FileUtils.h"
#include "tests/app/HostProcess.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

constexpr off_t kHugeBytes = off_t{4} << 30;

void makeSparse(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, kHugeBytes), 0) << path;
    ::close(fd);
}

off_t sizeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

} // namespace

// The real app on a data folder whose index, settings and video cache (and one program) are far too large to be
// files of ours, 4 GB each (sparse, so the disk holds nothing of them): it starts and lists the project whose text is
// sound, reading none of the huge files, which are moved aside as they are; it stays as small as any run.
TEST(StoredFilesAtStart, FilesTooLargeToBeOursAreRefusedUnreadAndTheProjectsComeBack) {
    if (!HostProcess::isBuilt()) GTEST_SKIP() << "the desktop host is not built";
    TempDataDir run;
    const std::string data = run.getPath() + "data/";
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(data + "projects"));
    for (const char* name : {"filesDict.txt", "UserDefaults.plist", "videoDict.txt", "projects/1700000001"})
        makeSparse(data + name);
    ASSERT_TRUE(files->writeStringToFile(R"({"blocks":[{"type":0}],"title":"Kept"})", data + "projects/1700000000"));
    // The settings are refused, so the start guide shows first; then the My projects tab and the Media tab.
    const std::string script = run.getPath() + "look.txt";
    ASSERT_TRUE(
        files->writeStringToFile("wait 0.5\nkey back\nwait 0.5\ntap 53 23\nwait 0.5\ntap 267 23\nwait 0.5\n", script));

    const HostProcess::Result result =
        HostProcess::run({"--headless", "--device", "phone", "--data", data, "--script", script}, run.getPath());
    ASSERT_EQ(result.status, 0) << result.errors;
    struct rusage usage;
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 1024L * 1024L) << "kilobytes at the largest of the runs so far";

    EXPECT_EQ(sizeOf(data + "filesDict.txt.bad"), kHugeBytes);
    EXPECT_EQ(sizeOf(data + "UserDefaults.plist.bad"), kHugeBytes);
    EXPECT_EQ(sizeOf(data + "projects/1700000001"), kHugeBytes) << "a project that is not listed is left alone";
    ValueMap index;
    ASSERT_TRUE(files->readValueMapFromFile(data + "filesDict.txt", index));
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index["1700000000"].asValueVector().at(0).asString(), "Kept");
}

// The real app started on a folder like a home folder: of its look-alikes and of what lies behind a link to another
// folder, nothing goes; only the temporaries of its own files' dead writes do.
TEST(StoredFilesAtStart, StartingOnAHomeFolderRemovesNothingButItsOwnDeadWrites) {
    if (!HostProcess::isBuilt()) GTEST_SKIP() << "the desktop host is not built";
    TempDataDir run;
    const std::string home = run.getPath() + "home/";
    const std::string outside = run.getPath() + "outside/";
    FileUtils* files = FileUtils::getInstance();
    const char* kept[] = {".bashrc.backup", "code/.env.sample", ".config/.monitors.backup", ".profile.Ab12Cd"};
    const char* dead[] = {".filesDict.txt.Ab12Cd", "projects/.1700000000.xY9zQ0"};
    for (const char* name : kept) {
        ASSERT_TRUE(files->createDirectory((home + name).substr(0, (home + name).find_last_of('/'))));
        ASSERT_TRUE(files->writeStringToFile("mine", home + name));
    }
    for (const char* name : dead) {
        ASSERT_TRUE(files->createDirectory((home + name).substr(0, (home + name).find_last_of('/'))));
        ASSERT_TRUE(files->writeStringToFile("partial", home + name));
    }
    ASSERT_TRUE(files->createDirectory(outside));
    ASSERT_TRUE(files->writeStringToFile("outside", outside + ".filesDict.txt.Ab12Cd"));
    ASSERT_EQ(::symlink(outside.c_str(), (home + "linked").c_str()), 0);

    const HostProcess::Result result =
        HostProcess::run({"--headless", "--device", "phone", "--data", home, "--frames", "30"}, run.getPath());
    ASSERT_EQ(result.status, 0) << result.errors;
    for (const char* name : kept)
        EXPECT_EQ(files->getStringFromFile(home + name), "mine") << name;
    for (const char* name : dead)
        EXPECT_FALSE(files->isFileExist(home + name)) << name;
    EXPECT_EQ(files->getStringFromFile(outside + ".filesDict.txt.Ab12Cd"), "outside");
}
