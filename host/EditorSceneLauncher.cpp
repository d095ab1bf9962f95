/*
 * Turns a scene name into an edition and a stored project, then starts the editor on them. An
 * unknown name returns before the store is touched, so main can pass its scene name here last.
 */
#include "host/EditorSceneLauncher.h"

#include "blocks/SaveDataManager.h"
#include "editor/Main.h"
#include "engine/services/Director.h"
#include "host/HostPopupScene.h"
#include "ui/UiConstants.h"

using namespace engine;

bool EditorSceneLauncher::runNamed(const std::string& name) {
    int projectType = kProjectTypeTobo;
    if (name == "editor-bimlet") {
        projectType = kProjectTypeBimlet;
    } else if (name != "editor") {
        return false;
    }
    const std::string filename = name == "editor" ? "desktop-editor" : "desktop-editor-bimlet";
    const char* title = projectType == kProjectTypeTobo ? "My Tobo program" : "My Bimlet program";
    SaveDataManager* store = SaveDataManager::sharedInstance();
    // Asked before createProject, since an empty load is what marks a first run; only then is the
    // title passed on.
    const bool isNew = store->loadProjectFromFilename(filename).empty();
    if (isNew) store->createProject(title, filename, "", projectType);
    Main::setProjectListSceneFactory([] {
        Director::getInstance()->end();
        return nullptr;
    });
    // The lambda borrows this function's locals, so it must be called before runLikeLaunch
    // returns.
    HostPopupScene::runLikeLaunch(
        [&] { return Main::createScene(projectType, filename, isNew ? title : "", std::string()); });
    return true;
}

// main also calls this after trial scenes that never opened an editor.
void EditorSceneLauncher::keepShownEditor() {
    Main::stopAndSaveShownEditor();
}
