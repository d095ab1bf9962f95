#include "host/HostPopupScene.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/GLView.h"
#include "engine/services/UserDefaults.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

// Design size, picture folder and content scale by the frame's shape.
void layOutLikeLaunch() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    const Size frame = view->getFrameSize();
    const bool wide = frame.width / frame.height >= 0.75f;
    Size design(320.f, 480.f);
    const char* folder = "sd";
    float resolutionWidth = 320.f;
    if (frame.width > 768.f) {
        folder = wide ? "hd" : "hdr";
        resolutionWidth = 1536.f;
    } else if (frame.width > 320.f) {
        folder = wide ? "sd" : "hd";
        resolutionWidth = 768.f;
    }
    if (wide && frame.width > 320.f) design = Size(768.f, 1024.f);
    view->setDesignResolutionSize(design.width, design.height, GLView::ResolutionPolicy::FIXED_WIDTH);
    director->setContentScaleFactor(resolutionWidth / design.width);
    FileUtils::getInstance()->setSearchResolutionsOrder({folder});
}

} // namespace

void HostPopupScene::runLikeLaunch(const std::function<Scene*()>& create) {
    layOutLikeLaunch();
    LocalizedString::loadLocalizedContent(
        UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey, kLanguageEnglish));
    Director::getInstance()->runWithScene(create());
}

HostPopupScene::~HostPopupScene() {
    _removeKeyListener();
}

void HostPopupScene::onEnter() {
    Scene::onEnter();
    _popups.start();
    if (_keyListener) return;
    _keyListener = EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
        if (key == EventKeyboard::KeyCode::KEY_BACK && !_popups.closeOpenPopup()) Director::getInstance()->end();
    };
    _keyListener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
}

void HostPopupScene::onExit() {
    _popups.stop();
    _removeKeyListener();
    Scene::onExit();
}

void HostPopupScene::_removeKeyListener() {
    if (!_keyListener) return;
    getEventDispatcher()->removeEventListener(_keyListener);
    _keyListener->release();
    _keyListener = nullptr;
}
