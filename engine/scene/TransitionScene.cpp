#include "engine/scene/TransitionScene.h"

#include "engine/base/InitOrDelete.h"
#include "engine/services/Director.h"

#include <cmath>

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* in) {
    return initOrDelete(new TransitionScene(),
                        [&](TransitionScene* transition) { return transition->initWithDuration(duration, in); });
}

bool TransitionScene::initWithDuration(float duration, Scene* in) {
    if (!in || !Scene::init()) return false;
    _duration = std::isfinite(duration) && duration > 0.f ? duration : 0.f;
    _inScene = in;
    _inScene->retain();
    _outScene = Director::getInstance()->getRunningScene();
    if (!_outScene || _outScene == in) {
        // Nothing to come from: behave as a plain cut to the in scene.
        _outScene = Scene::create();
    }
    _outScene->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

void TransitionScene::finish() {
    if (_finished) return;
    _finished = true;
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    _outScene->onExitTransitionDidStart();
    if (!_inScene->isRunning()) _inScene->onEnter();
    // A subclass that finishes when its animation ends meets this at the same moment; finish runs only once.
    scheduleOnce([this](float) { finish(); }, _duration, "TransitionScene.finish");
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_outScene->isRunning()) _outScene->onExit();
    if (_isHandingOver()) {
        _inScene->onEnterTransitionDidFinish();
    } else if (_inScene->isRunning()) {
        // Replaced by another scene before it finished: the in scene never takes over, so it leaves too.
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    _outScene->cleanup();
    if (!_isHandingOver()) _inScene->cleanup();
}

bool TransitionScene::_isHandingOver() const {
    return Director::getInstance()->getNextScene() == _inScene;
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    _outScene->visit(renderer, parentToWorld);
    _inScene->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

} // namespace engine
