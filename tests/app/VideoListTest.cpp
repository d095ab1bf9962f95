#include "app/AppConstants.h"
#include "app/ProjectManage.h"
#include "app/VideoEntity.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UserDefaults.h"
#include "engine/widgets/TableView.h"
#include "tests/app/ProjectListHarness.h"
#include "tests/support/TableRows.h"
#include "ui/LocalizedString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Holds one entry where the downloaded list holds two, so titles, row counts and file text all
// tell which list is in use.
const std::string kCachedList = R"({"videos":[{"name":"Cached","desc":"kept","link":"https://v.example/c"}]})";
const std::string kDownloadedList = R"({"videos":[{"name":"New one","desc":"fresh","link":"https://v.example/1"},)"
                                    R"({"name":"New two","desc":"fresh too","link":"https://v.example/2"}]})";

class VideoListTest : public ProjectListHarness {
protected:
    FileUtils* files() const { return FileUtils::getInstance(); }
    std::string cache() const { return files()->getStringFromFile(videoCachePath()); }
    void writeCache(const std::string& text) { files()->writeStringToFile(text, videoCachePath()); }
    std::string resource(const char* name) const {
        return files()->getStringFromFile(files()->fullPathForFilename(name));
    }
    // Builds a list (which sends the request) and waits until the download has been answered and handled.
    void buildListAndAwaitDownload() {
        // The server's count runs on through a test that builds several lists, so only a rise
        // above this value proves that the new list's request arrived.
        const int before = server->getRequestCount();
        showProjectList(ProjectManage::kTabExamples);
        ASSERT_TRUE(pumpUntil([&] { return server->getRequestCount() > before; }));
        // An idle client alone would prove nothing, since it is also idle before a request starts;
        // hence the wait for the arrival comes first.
        ASSERT_TRUE(pumpUntil([] { return HttpClient::getInstance()->getInFlightCount() == 0; }));
        step();
    }
    // Not a plain getter: it presses the media tab, which builds the rows again from the cache and
    // may first write a seed list into it.
    std::vector<std::string> mediaTitles() {
        ProjectManage* list = projectList();
        list->menuBottomCallback(list->getMediaTabItem());
        std::vector<std::string> names;
        for (const VideoEntity& video : list->getVideoList())
            names.push_back(video.getName());
        return names;
    }
};

} // namespace

TEST_F(VideoListTest, OnlyASucceededDownloadOfAVideoListReplacesTheCache) {
    // The 404 row carries a perfectly good list, so the status alone must keep it out of the
    // cache; the later 200 rows fail on their body instead.
    const struct {
        const char* name;
        LoopbackHttpServer::Reply reply;
        bool replaces;
    } cases[] = {
        {"200 with a list", LoopbackHttpServer::answer(200, kDownloadedList), true},
        {"404", LoopbackHttpServer::answer(404, kDownloadedList), false},
        {"500", LoopbackHttpServer::answer(500, ""), false},
        {"200 with text that is not JSON", LoopbackHttpServer::answer(200, "<html>oops</html>"), false},
        {"200 without a videos array", LoopbackHttpServer::answer(200, R"({"videos":{}})"), false},
        {"200 with an empty body", LoopbackHttpServer::answer(200, ""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the old list for each case, since the first case leaves the downloaded one
        // behind.
        writeCache(kCachedList);
        server->on("/videos.json", c.reply);
        buildListAndAwaitDownload();
        EXPECT_EQ(cache(), c.replaces ? kDownloadedList : kCachedList);
    }
}

TEST_F(VideoListTest, TheOpenTabKeepsItsRowsUntilItIsBuiltAgain) {
    writeCache(kCachedList);
    // The download arrives only once the tab has been shown, however slowly the list is built.
    auto held = LoopbackHttpServer::answer(200, kDownloadedList);
    // A held reply stays at the server until release(), which fixes the order: rows first,
    // download second.
    held.held = true;
    server->on("/videos.json", held);
    showProjectList(ProjectManage::kTabExamples);
    EXPECT_EQ(mediaTitles(), std::vector<std::string>{"Cached"});
    server->release();
    ASSERT_TRUE(pumpUntil([&] { return cache() == kDownloadedList; }));
    // The file already holds two videos here, yet the open table still has the one row it was
    // built with.
    EXPECT_EQ(projectList()->getTableView()->getNumberOfCells(), 1u);

    EXPECT_EQ(mediaTitles(), (std::vector<std::string>{"New one", "New two"}));
    // The opened links are kept statically by Application, so earlier ones have to go before the
    // tap is checked.
    Application::clearOpenedURLs();
    // Rows count from zero, so row 1 is "New two" and opens the link ending in 2.
    tapRow(1);
    EXPECT_EQ(Application::getOpenedURLs(), std::vector<std::string>{"https://v.example/2"});
}

TEST_F(VideoListTest, FirstBuildSeedsTheCacheAndMalformedEntriesAreSkipped) {
    showProjectList(ProjectManage::kTabExamples);
    const std::vector<std::string> seeded = mediaTitles();
    EXPECT_EQ(cache(), resource(ProjectManage::kVideoSeedFile));
    EXPECT_FALSE(seeded.empty());

    // Dropped are the bare number, the entry with no link and the one whose name is a number. An
    // empty description and an unknown member "x" do no harm, so two titles remain in their order.
    writeCache(
        R"({"videos":[7,{"name":"No link","desc":"d"},{"name":"Good","desc":"d","link":"https://v.example/g"},)"
        R"({"name":3,"desc":"d","link":"x"},{"name":"Also good","desc":"","link":"https://v.example/a","x":1}]})");
    EXPECT_EQ(mediaTitles(), (std::vector<std::string>{"Good", "Also good"}));
    writeCache(std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_TRUE(mediaTitles().empty()) << "a hostile nesting shows no rows and does not crash";
}

TEST_F(VideoListTest, ChineseInterfaceSendsNoRequestAndShowsTheChineseList) {
    // With Chinese selected, even a filled cache gives way to the Chinese seed, so it starts with
    // a different list.
    writeCache(kDownloadedList);
    UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, kLanguageChinese);
    server->on("/videos.json", LoopbackHttpServer::answer(200, kCachedList));
    showProjectList(ProjectManage::kTabExamples);
    advance(0.3f);
    EXPECT_EQ(server->getRequestCount(), 0);
    // Called for its effect on the cache; the titles themselves are not needed.
    mediaTitles();
    EXPECT_EQ(cache(), resource(ProjectManage::kChineseVideoSeedFile));
    EXPECT_FALSE(projectList()->getVideoList().empty());
}

TEST_F(VideoListTest, ACompletionAfterTheListIsGoneIsDropped) {
    writeCache(kCachedList);
    auto late = LoopbackHttpServer::answer(200, kDownloadedList);
    late.held = true;
    server->on("/videos.json", late);
    showProjectList(ProjectManage::kTabExamples);
    // The request must have reached the server before the scene goes, or there would be no pending
    // answer to drop.
    ASSERT_TRUE(pumpUntil([&] { return server->getRequestCount() == 1; }));
    director()->replaceScene(Scene::create());
    step();
    step();
    EXPECT_EQ(projectList(), nullptr);
    EXPECT_EQ(HttpClient::getInstance()->getInFlightCount(), 0u) << "the list cancelled its request when it died";
    server->release();
    // The condition is never met, so this pumps for the whole 600 ms and gives a late answer time
    // to do damage; the false result is expected.
    pumpUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(cache(), kCachedList);
}

// Without the seed lists: the Chinese interface empties the cache (it is derived data) and shows no rows; any other
// interface keeps a cache it has and seeds a missing one at a later build.
TEST_F(VideoListTest, WithoutItsSeedListTheChineseTabIsEmptyAndOtherLanguagesKeepTheCache) {
    // The resources as installed, less the seed lists.
    const std::string saved = files()->getResourceRoot();
    const std::string root = files()->getWritablePath() + "resources-without-videos/";
    ASSERT_TRUE(files()->createDirectory(root));
    for (const auto& entry : std::filesystem::directory_iterator(saved))
        if (entry.path().filename() != "videos")
            std::filesystem::create_symlink(entry.path(), root + entry.path().filename().string());
    files()->setResourceRoot(root);
    writeCache(kCachedList);
    showProjectList(ProjectManage::kTabExamples);
    EXPECT_EQ(mediaTitles(), std::vector<std::string>{"Cached"});

    UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, kLanguageChinese);
    showProjectList(ProjectManage::kTabExamples);
    EXPECT_TRUE(mediaTitles().empty());
    EXPECT_TRUE(files()->isFileExist(videoCachePath()));
    EXPECT_EQ(cache(), "");

    UserDefaults::getInstance()->setIntegerForKey(kSelectedLangKey, kLanguageEnglish);
    files()->removeFile(videoCachePath());
    showProjectList(ProjectManage::kTabExamples);
    EXPECT_TRUE(mediaTitles().empty());
    EXPECT_FALSE(files()->isFileExist(videoCachePath())) << "left missing, so that a later build can seed it";
    files()->setResourceRoot(saved);
}

// Offline, or before the build names the real site, the download fails on every list built: the run says once, as
// information, what the Videos tab shows and why, and the engine keeps its own note of the failure below that.
TEST_F(VideoListTest, AVideoSiteThatCannotBeReachedIsSaidOnceAsInformation) {
    std::string closedPort;
    {
        LoopbackHttpServer gone;
        closedPort = gone.url("/videos.json");
    }
    const struct {
        const char* name;
        std::string url;
        std::string said;
    } cases[] = {
        {"the reserved default site", "https://videos.plinkit.example/videos.json",
         "the Videos tab shows the built-in list: the video site https://videos.plinkit.example cannot be reached, as "
         "its name is reserved and resolves nowhere (configure the build with -DPLINKIT_VIDEO_SITE="},
        {"a site that refuses the connection", closedPort,
         "the Videos tab shows the list it already has: the video site cannot be reached (" + closedPort + ": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectManage::setVideoListUrl(c.url);
        std::vector<std::string> lines;
        const Log::Sink previous =
            Log::setSink([&](LogPriority priority, const std::string& tag, const std::string& message) {
                if (priority >= LogPriority::Info) lines.push_back(tag + ": " + message);
            });
        for (int build = 0; build < 2; ++build) {
            showProjectList(ProjectManage::kTabExamples);
            ASSERT_TRUE(pumpUntil([] { return HttpClient::getInstance()->getInFlightCount() == 0; }));
            step();
        }
        Log::setSink(previous);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind("ProjectManage: " + c.said, 0), 0u) << lines[0];
        EXPECT_FALSE(mediaTitles().empty());
        EXPECT_EQ(cache(), resource(ProjectManage::kVideoSeedFile));
    }
}

TEST(VideoEntityParse, AnUnpairedSurrogateEscapeReadsAsAReplacementCharacterAndTheRestStays) {
    // U+FFFD in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* name; // as escaped in the JSON text
        std::string read;
    } cases[] = {
        {R"(lone \ud800 high)", "lone " + replacement + " high"},
        {R"(lone \uDC00 low)", "lone " + replacement + " low"},
        {R"(high at the end \ud83d)", "high at the end " + replacement},
        {R"(two highs \ud83d\ud83d\ude00)", "two highs " + replacement + "\xF0\x9F\x98\x80"},
        {R"(a pair \ud83d\ude00)", "a pair \xF0\x9F\x98\x80"},
        {R"(escaped backslash \\ud800 and quote \")", "escaped backslash \\ud800 and quote \""},
    };
    for (const auto& c : cases) {
        // The second entry shows that a replaced escape does not cut off or shift the text behind
        // it.
        const std::string text = std::string(R"({"videos":[{"name":")") + c.name +
                                 R"(","desc":"d","link":"https://v.example/1"},)" +
                                 R"({"name":"Next","desc":"d","link":"https://v.example/2"}]})";
        std::vector<VideoEntity> videos;
        ASSERT_TRUE(VideoEntity::parseVideoList(text, videos)) << c.name;
        ASSERT_EQ(videos.size(), 2u) << c.name;
        EXPECT_EQ(videos[0].getName(), c.read) << c.name;
        EXPECT_EQ(videos[1].getName(), "Next");
    }
    // Outside strings nothing is touched: a surrogate escape there is no JSON at all.
    std::vector<VideoEntity> none;
    EXPECT_FALSE(VideoEntity::parseVideoList(R"({"videos":[]} \ud800)", none));
}
