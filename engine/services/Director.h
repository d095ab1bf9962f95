#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Runs the frame loop over one running scene. The director lives for the whole process; its scheduler, action
// manager and event dispatcher exist from the first getInstance on, so work queued before launch is kept.
class Director {
public:
    static Director* getInstance();

    GLView* getOpenGLView() const { return _view; }
    // Retains the view.
    void setOpenGLView(GLView* view);
    // The design size after the fixed-width policy (the frame size when there is no view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Texture pixels per design unit.
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setContentScaleFactor(float scale);
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }

    // Retains the scene. The first scene runs at once; later ones (and replaceScene) take over at the next frame,
    // after the current callbacks have returned. A replaced scene is exited, cleaned up and released then.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    // The scene that will take over at the next frame, or null.
    Scene* getNextScene() const { return _nextScene; }

    // While stopped, step ticks and draws nothing. The first dt after a start is 0, so time spent in the background
    // does not make every pending delay fire at once. Starting twice is the same as once.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // Ends at the end of the current frame: the running scene is exited and released, the view asked to close.
    void end();
    bool isEnded() const { return _ended; }

    // One frame: run the main-thread queue, tick the scheduler (actions, then callbacks) by dt, switch to a pending
    // scene, draw the running scene into the renderer if one is set and something on screen has changed, drain the
    // autorelease pool.
    void step(float dt);
    // A still screen costs no drawing: a step draws only when asked to since the last drawn frame (a node changed
    // its look, place or order, a scene took over, input arrived, the renderer or the view changed). A running
    // action asks through the setters it calls, so one that changes nothing (a wait, a poll) draws nothing. The
    // clock, actions and callbacks step every frame all the same, and what stays on the target from the last drawn
    // frame is exactly what drawing again would give.
    void setNeedsRedraw() { _needsRedraw = true; }
    // Whether the last step drew (a host presents only frames that were drawn).
    bool didDrawLastFrame() const { return _drewLastFrame; }
    // Frames drawn since the start or the last reset.
    unsigned long getDrawnFrames() const { return _drawnFrames; }
    // Not owned.
    void setRenderer(Renderer* renderer) {
        _renderer = renderer;
        _needsRedraw = true;
    }
    Renderer* getRenderer() const { return _renderer; }
    void setClearColor(const Color4B& color) {
        _clearColor = color;
        _needsRedraw = true;
    }
    // beginFrame(designToPixels, clear), visit the running scene, endFrame, whether needed or not. Does nothing
    // without a renderer.
    void drawScene();
    // World design units to frame pixels, y down.
    AffineTransform getDesignToPixelTransform() const;

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // Engine time in seconds: the sum of every dt ticked (while a timed action runs, the exact time it is due).
    double getTotalTime() const;
    // Frames stepped since the start or the last reset.
    unsigned long getTotalFrames() const { return _totalFrames; }

    // For tests: drops the scenes, actions, schedules, listeners and queued functions; time back to 0, animating,
    // not ended, no renderer, content scale 1, default interval and clear colour. The view stays.
    void reset();

private:
    Director();
    void _setNextScene();
    // Exits, cleans up and lets go of the running and the next scene.
    void _releaseScenes();
    // The end of the frame in which end() was called.
    void _purge();

    GLView* _view = nullptr;                     // retained
    Scene* _runningScene = nullptr;              // retained
    Scene* _nextScene = nullptr;                 // retained
    Renderer* _renderer = nullptr;               // not owned
    Scheduler* _scheduler = nullptr;             // retained
    ActionManager* _actionManager = nullptr;     // retained
    EventDispatcher* _eventDispatcher = nullptr; // retained
    Color4B _clearColor = Color4B::BLACK;
    float _contentScaleFactor = 1.f;
    double _animationInterval = 1.0 / 60.0;
    unsigned long _totalFrames = 0;
    unsigned long _drawnFrames = 0;
    bool _displayStats = false;
    bool _animating = true;
    bool _nextDeltaZero = false;
    bool _needsRedraw = true;
    bool _drewLastFrame = false;
    bool _ended = false;
    bool _purged = false;
};

} // namespace engine
