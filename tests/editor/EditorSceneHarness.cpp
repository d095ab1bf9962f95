/*
 * Runs the real editor scene on a project store and clock that belong to one test. SetUp installs
 * the clock and reloads the store before an editor opens, and TearDown clears what would outlive
 * the fixture: a running program, the scene factory and the clock. openEditor remembers the Main
 * it built, while runningEditor asks the director, so the two differ once the editor has rebuilt
 * itself.
 */
#include "tests/editor/EditorSceneHarness.h"

#include "blocks/BlockInterruptManager.h"
#include "blocks/SaveDataManager.h"
#include "editor/Main.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"

using namespace engine;

void EditorSceneHarness::SetUp() {
    EditorHarness::SetUp();
    SaveDataManager* store = SaveDataManager::sharedInstance();
    // The store is a singleton and the lambda reads this fixture's now, so TearDown has to take
    // the clock away before the fixture is gone.
    store->setClock([this] { return now; });
    store->reloadFromWritablePath();
}

void EditorSceneHarness::TearDown() {
    BlockInterruptManager::sharedInstance()->stopProgram();
    Main::setProjectListSceneFactory(nullptr);
    SaveDataManager::sharedInstance()->setClock(nullptr);
    EditorHarness::TearDown();
}

Main* EditorSceneHarness::openEditor(int projectType, const std::string& filename, const std::string& title,
                                     const std::string& programText, const Size& frame) {
    useFrame(frame);
    Scene* scene = Main::createScene(projectType, filename, title, programText);
    // Main is expected as the scene's first child; the pointer kept here holds no reference and is
    // good only while that scene lives.
    _editor = dynamic_cast<Main*>(scene->getChildren().at(0));
    director()->replaceScene(scene);
    step();
    return _editor;
}

Main* EditorSceneHarness::runningEditor() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<Main*>(scene->getChildren().at(0));
}

std::string EditorSceneHarness::storedText(const std::string& filename) {
    return SaveDataManager::sharedInstance()->loadProjectFromFilename(filename);
}

void EditorSceneHarness::storeText(const std::string& filename, const std::string& text) {
    SaveDataManager* store = SaveDataManager::sharedInstance();
    store->createProject("Stored", filename, "", 0);
    store->saveProjectWithFilename(filename, text);
}

double EditorSceneHarness::recordTime(const std::string& filename) {
    const ValueMap index = SaveDataManager::sharedInstance()->getStoringProjectsDict();
    auto record = index.find(filename);
    // A file with no record gives -1, which no real save time equals.
    if (record == index.end()) return -1;
    return record->second.asValueVector().at(SaveDataManager::kRecordTime).asDouble();
}

ToboRobot* EditorSceneHarness::robot(const std::string& identifier) {
    auto* proxy = new ToboRobot();
    proxy->identifier = identifier;
    // The list takes its own reference, so the one from new is given up and the proxy lives as
    // long as the fixture.
    _robots.pushBack(proxy);
    proxy->release();
    return proxy;
}

void EditorSceneHarness::countProjectListsBuilt() {
    Main::setProjectListSceneFactory([this] {
        ++projectListsBuilt;
        return Scene::create();
    });
}
