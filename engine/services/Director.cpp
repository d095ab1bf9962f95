/*
 * Drives the frame loop over one running scene. A step runs the queued functions, updates the
 * scheduler, swaps in a pending scene, draws if a redraw was asked for and drains the autorelease
 * pool. Scene changes wait in _nextScene, which holds a reference that the swap hands on to
 * _runningScene. Ending is likewise only a flag until the step is over; after that purge, steps do
 * nothing until reset().
 */
#include "engine/services/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/backend/Renderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/LabelTextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/GLView.h"
#include "engine/services/Scheduler.h"

#include <cmath>

namespace engine {

namespace {

// Design units around the visible area that still count as visible.
constexpr float kCullMargin = 1.f;

} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes and listeners may still reach it while the process exits.
    static Director* director = new Director();
    return director;
}

Director::Director() {
    _scheduler = Scheduler::create();
    _scheduler->retain();
    _actionManager = ActionManager::create();
    _actionManager->retain();
    _scheduler->setActionManager(_actionManager);
    _eventDispatcher = EventDispatcher::create();
    _eventDispatcher->retain();
}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
    _needsRedraw = true;
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setContentScaleFactor(float scale) {
    if (!std::isfinite(scale) || !(scale > 0.f) || scale == _contentScaleFactor) return;
    _contentScaleFactor = scale;
    _needsRedraw = true;
}

void Director::setAnimationInterval(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) _animationInterval = seconds;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // A scene that is still pending counts as well, so a second call before the first swap queues
    // instead of running at once.
    if (_runningScene || _nextScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _nextScene = scene;
    _setNextScene();
}

void Director::replaceScene(Scene* scene) {
    // Asking again for the pending scene must not retain it twice. A different scene displaces the
    // pending one, whose reference is given back.
    if (!scene || scene == _nextScene) return;
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
}

void Director::_setNextScene() {
    Scene* incoming = _nextScene;
    Scene* outgoing = _runningScene;
    bool goingToTransition = dynamic_cast<TransitionScene*>(incoming) != nullptr;

    // A transition takes the outgoing scene over (it keeps it and exits it when done); any other scene replaces it.
    // The next scene stays readable meanwhile, so a transition that is left can tell whether its in scene follows.
    if (outgoing && !goingToTransition) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    _nextScene = nullptr;
    // No retain here: the reference taken when the scene was queued moves from _nextScene to
    // _runningScene.
    _runningScene = incoming;
    if (outgoing) outgoing->release();

    // The in scene of a finished transition has entered already, when the transition began.
    if (!incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    // Events stay disabled while a transition runs and come back when an ordinary scene takes
    // over.
    _eventDispatcher->setEnabled(!goingToTransition);
    _needsRedraw = true;
}

void Director::stopAnimation() {
    _animating = false;
}

void Director::startAnimation() {
    if (_animating) return;
    _animating = true;
    _nextDeltaZero = true;
    _needsRedraw = true;
}

void Director::end() {
    // The purge waits for the last line of step(), so callbacks of this frame still find their
    // scene. It happens even while the animation is stopped.
    _ended = true;
}

void Director::step(float dt) {
    if (_purged) return;
    // Outside the _animating check, so queued functions run while the animation is stopped too.
    _scheduler->runFunctionsQueued();
    _drewLastFrame = false;
    if (_animating) {
        // A NaN, infinite or negative dt would spoil the clock, so it counts as 0, as does the
        // first step after startAnimation().
        if (_nextDeltaZero || !std::isfinite(dt) || dt < 0.f) dt = 0.f;
        _nextDeltaZero = false;
        _scheduler->update(dt);
        // After the update, so no action or callback is still running inside the scene that is
        // torn down.
        if (_nextScene) _setNextScene();
        if (_renderer && _needsRedraw) {
            drawScene();
            _drewLastFrame = true;
            ++_drawnFrames;
        }
        ++_totalFrames;
    }
    AutoreleasePool::getInstance()->clear();
    LabelTextureCache::getInstance()->removeUnusedEntries();
    if (_ended) _purge();
}

void Director::drawScene() {
    if (!_renderer) return;
    // Cleared before the visit, so a redraw asked for while drawing is kept for the next frame.
    _needsRedraw = false;
    _renderer->beginFrame(getDesignToPixelTransform(), _clearColor);
    // Nodes wholly off the visible area are skipped; the margin keeps an edge that pixel snapping may pull on
    // screen.
    const Rect visible(getVisibleOrigin() - Vec2(kCullMargin, kCullMargin),
                       getVisibleSize() + Size(2 * kCullMargin, 2 * kCullMargin));
    Node::setVisitCullRect(&visible);
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::IDENTITY);
    // The rectangle is a local variable, so the pointer to it must be withdrawn before this method
    // returns.
    Node::setVisitCullRect(nullptr);
    _renderer->endFrame();
}

AffineTransform Director::getDesignToPixelTransform() const {
    if (!_view) return AffineTransform::IDENTITY;
    // Flips y, since design y grows upwards and pixel y downwards. With a scale of 2 and a frame
    // 960 high, design y 0 gives 960 and design y 480 gives -960 + 960 = 0.
    return {_view->getScaleX(), 0.f, 0.f, -_view->getScaleY(), 0.f, _view->getFrameSize().height};
}

double Director::getTotalTime() const {
    return _actionManager->getCurrentTime();
}

void Director::_releaseScenes() {
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (Scene* scene = _runningScene) {
        // Cleared before the exit hooks run, so they no longer see this scene as the running one.
        _runningScene = nullptr;
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
        scene->release();
    }
}

void Director::_purge() {
    _purged = true;
    _releaseScenes();
    AutoreleasePool::getInstance()->clear();
    if (_view) _view->end();
}

void Director::reset() {
    // The scenes go first, while the scheduler, actions and listeners their exit hooks may use are
    // still in place.
    _releaseScenes();
    _actionManager->reset();
    _scheduler->unscheduleAll();
    _scheduler->removeAllFunctionsToBePerformedInMainThread();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    AutoreleasePool::getInstance()->clear();
    LabelTextureCache::getInstance()->removeUnusedEntries();
    _renderer = nullptr;
    _totalFrames = 0;
    _drawnFrames = 0;
    _needsRedraw = true;
    _drewLastFrame = false;
    _animating = true;
    _nextDeltaZero = false;
    _ended = false;
    _purged = false;
    _displayStats = false;
    _animationInterval = 1.0 / 60.0;
    _contentScaleFactor = 1.f;
    _clearColor = Color4B::BLACK;
}

} // namespace engine
