#include "engine/services/FileUtils.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

using namespace engine;

namespace {

// Runs the desktop host in a folder of its own and returns its exit status (-1 when it could not start).
int runHost(const std::vector<std::string>& args, const std::string& dir) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

// The whole app as a person uses it: launch, a new project from "+", the editor, and back to the list.
TEST(EndToEndScriptTest, CreateAProjectOpenItAndComeBack) {
    const std::string host = std::string(PLINKIT_BUILD_DIR) + "/host/plinkit";
    if (access(host.c_str(), X_OK) != 0) GTEST_SKIP() << "the desktop host is not built";
    TempDataDir run;
    const std::string data = run.getPath() + "data";
    const std::string script = std::string(PLINKIT_SOURCE_DIR) + "/tests/app/scripts/create-and-open.txt";
    ASSERT_EQ(runHost({host, "--headless", "--device", "phone", "--data", data, "--script", script}, run.getPath()), 0);

    FileUtils* files = FileUtils::getInstance();
    const ValueMap index = files->getValueMapFromFile(data + "/filesDict.txt");
    ASSERT_EQ(index.size(), 1u);
    const ValueVector& record = index.begin()->second.asValueVector();
    ASSERT_GE(record.size(), 4u);
    EXPECT_EQ(record[0].asString(), "Robot race");
    EXPECT_EQ(record[2].asString(), "res/1L.png");
    EXPECT_EQ(record[3].asInt(), 0);
    EXPECT_FALSE(files->getStringFromFile(data + "/projects/" + index.begin()->first).empty())
        << "the editor saved the project when it opened and when it was left";
    EXPECT_TRUE(files->isFileExist(run.getPath() + "e2e-editor.png"));
    EXPECT_TRUE(files->isFileExist(run.getPath() + "e2e-list.png"));
}
