#include "blocks/SaveDataManager.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefaults.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;

namespace {

constexpr int kKills = 40;
constexpr int kMaxChildMilliseconds = 60;

std::string programText(int blocks, const std::string& title) {
    std::string text = "{\"blocks\":[";
    for (int i = 0; i < blocks; ++i)
        text += std::string(i ? "," : "") + "{\"type\":0,\"posX\":" + std::to_string(i * 10) + ",\"posY\":5.0}";
    return text + "],\"viewPosX\":0.0,\"viewPosY\":0.0,\"title\":\"" + title + "\"}";
}

bool parsesAsJson(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    return !document.HasParseError() && document.IsObject();
}

// What the app does to its stored files, as fast as it can, until it is killed: start up on the folder, make
// projects (a new name is claimed, the index lists it, then the editor's opening save writes it), open them (load, keep
// a copy of what does not load, save), save edits, rename them, change a setting.
[[noreturn]] void runChild(const std::string& dir, unsigned seed, int startedPipe) {
    // The parent times the kill from here, so a busy machine that is slow to schedule the child still kills it
    // while it works on the folder rather than before it has begun.
    const char started = 1;
    if (write(startedPipe, &started, 1) != 1) _exit(1);
    FileUtils::getInstance()->setWritablePath(dir);
    UserDefaults::getInstance()->reloadFromWritablePath();
    SaveDataManager* store = SaveDataManager::sharedInstance();
    store->setClock(nullptr);
    store->reloadFromWritablePath();
    std::mt19937 random(seed);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int step = 0; std::chrono::steady_clock::now() < deadline; ++step) {
        const ValueMap index = store->getStoringProjectsDict();
        const int choice = static_cast<int>(random() % 5);
        if (choice == 0 || index.empty()) {
            const std::string name = store->claimNewFilename(1700000000 + random() % 100000);
            if (name.empty()) continue;
            store->createProject("New " + name, name, "res/1L.png", 0);
            store->saveProjectWithFilename(name, programText(0, "New"));
            continue;
        }
        auto it = index.begin();
        std::advance(it, random() % index.size());
        const std::string& name = it->first;
        if (choice == 1) {
            const std::string text = store->loadProjectFromFilename(name);
            if (!text.empty() && !parsesAsJson(text)) store->backUpProjectWithFilename(name);
            store->saveProjectWithFilename(name, parsesAsJson(text) ? text : programText(0, "Opened"));
        } else if (choice == 2) {
            store->saveProjectWithFilename(name, programText(1 + static_cast<int>(random() % 200), "Edited"));
        } else if (choice == 3) {
            store->createProject("Renamed " + std::to_string(step), name, "", 0);
        } else {
            UserDefaults::getInstance()->setIntegerForKey("selectedLang", static_cast<int>(random() % 9));
        }
    }
    _exit(0);
}

std::set<std::string> writeLeftovers(const std::string& dir) {
    std::set<std::string> found;
    for (const std::string& folder : {dir, dir + "projects/"}) {
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename();
            if (name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.') found.insert(folder + name);
        }
    }
    return found;
}

} // namespace

// A process that works on the stored projects is killed at random moments. After every kill, before anything
// repairs the folder, the index, the settings and every program text read whole, and every project that was listed
// before the kill is still listed with a text that reads; the next start leaves no temporary of a dead write.
TEST(CrashConsistency, KilledAtAnyMomentLosesNoStoredProjectAndLeavesNothingBehind) {
    FileUtils* files = FileUtils::getInstance();
    const std::string dir = files->getWritablePath() + "killed/";
    std::mt19937 random(20240611);
    std::set<std::string> listedBefore;
    int leftoversSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        const unsigned childSeed = static_cast<unsigned>(random());
        const auto lifetime = std::chrono::milliseconds(1 + random() % kMaxChildMilliseconds);
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) runChild(dir, childSeed, started[1]);
        close(started[1]);
        char byte = 0;
        ASSERT_EQ(read(started[0], &byte, 1), 1);
        close(started[0]);
        std::this_thread::sleep_for(lifetime);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        // The files as the kill left them.
        ValueMap index;
        const bool hasIndex = std::filesystem::exists(dir + "filesDict.txt");
        if (hasIndex || !listedBefore.empty()) {
            ASSERT_TRUE(files->readValueMapFromFile(dir + "filesDict.txt", index));
        }
        EXPECT_FALSE(std::filesystem::exists(dir + "filesDict.txt.bad"));
        if (std::filesystem::exists(dir + "UserDefaults.plist")) {
            ValueMap settings;
            EXPECT_TRUE(files->readValueMapFromFile(dir + "UserDefaults.plist", settings));
        }
        for (const std::string& name : listedBefore)
            EXPECT_EQ(index.count(name), 1u) << name << " was lost";
        // A new project is listed before its first save, so its file may still be the empty one its name claimed.
        auto isProgramOrClaim = [](const std::string& text) { return text.empty() || parsesAsJson(text); };
        for (const auto& [name, record] : index)
            EXPECT_TRUE(isProgramOrClaim(files->getStringFromFile(dir + "projects/" + name))) << name;
        // A child killed while starting up may not have made the projects folder yet.
        const std::string projects = dir + "projects/";
        if (std::filesystem::is_directory(projects)) {
            for (const auto& entry : std::filesystem::directory_iterator(projects)) {
                const std::string name = entry.path().filename();
                if (name[0] != '.') {
                    EXPECT_TRUE(isProgramOrClaim(files->getStringFromFile(entry.path()))) << name;
                }
            }
        }
        leftoversSeen += static_cast<int>(!writeLeftovers(dir).empty());

        // The next start.
        files->setWritablePath(dir);
        SaveDataManager::sharedInstance()->reloadFromWritablePath();
        EXPECT_TRUE(writeLeftovers(dir).empty());
        listedBefore.clear();
        for (const auto& [name, record] : SaveDataManager::sharedInstance()->getStoringProjectsDict())
            listedBefore.insert(name);
    }
    EXPECT_FALSE(listedBefore.empty()) << "the children stored nothing";
    std::printf("%d kills, %d of them left a temporary behind, %zu projects stored\n", kKills, leftoversSeen,
                listedBefore.size());
}
