/*
 * Prepares shared app state for project list tests, puts the list on screen and runs frames while
 * background work finishes. SetUp points the video list at a local server before a list can ask
 * for it; showProjectList then builds the list, and the other helpers find it again through the
 * running scene.
 */
#include "tests/app/ProjectListHarness.h"

#include "app/AppConstants.h"
#include "app/ProjectManage.h"
#include "blocks/SaveDataManager.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UserDefaults.h"
#include "tests/support/TableRows.h"
#include "ui/LocalizedString.h"

#include <thread>

using namespace engine;

void ProjectListHarness::SetUp() {
    PopupHarness::SetUp();
    server = std::make_unique<LoopbackHttpServer>();
    ProjectManage::setVideoListUrl(server->url("/videos.json"));
    SaveDataManager::sharedInstance()->reloadFromWritablePath();
    UserDefaults::getInstance()->setBoolForKey(kStartGuideShownKey, true);
    LocalizedString::loadLocalizedContent(kLanguageEnglish);
}

void ProjectListHarness::TearDown() {
    // The scene goes first, then its requests, then the server they talk to. The URL is static
    // state, so it is put back for later tests.
    director()->reset();
    HttpClient::getInstance()->cancelAllRequests();
    server.reset();
    ProjectManage::setVideoListUrl(kVideoListUrl);
    PopupHarness::TearDown();
}

ProjectManage* ProjectListHarness::showProjectList(int tab) {
    // As at launch, nothing else hosts popups while the list is built, so the list takes its own start guide.
    director()->replaceScene(Scene::create());
    step();
    director()->replaceScene(ProjectManage::createScene(tab));
    step();
    return projectList();
}

ProjectManage* ProjectListHarness::projectList() const {
    Scene* scene = director()->getRunningScene();
    if (!scene) return nullptr;
    // Looks at direct children of the scene alone; null when none is a project list.
    for (Node* child : scene->getChildren()) {
        if (auto* list = dynamic_cast<ProjectManage*>(child)) return list;
    }
    return nullptr;
}

bool ProjectListHarness::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so a result that came with the last frame still
    // counts, and one already true costs no frame. The sleep gives other threads real time to
    // work.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        step();
    }
    return true;
}

void ProjectListHarness::tapRow(std::size_t row) {
    // Needs a project list in the running scene, as the pointer is used unchecked.
    tap(showTableRow(projectList()->getTableView(), row));
}

std::string ProjectListHarness::videoCachePath() const {
    return FileUtils::getInstance()->getWritablePath() + ProjectManage::kVideoCacheFileName;
}
