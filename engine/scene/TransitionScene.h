#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the way from the scene running when it was made (the out scene) to a new one (the in scene).
// The director passes no touch or key while it runs. The base draws the out scene, then the in scene over it, and
// cuts to the in scene after the duration; subclasses animate the two and call finish themselves.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* in);
    // Retains `in` and the director's running scene.
    virtual bool initWithDuration(float duration, Scene* in);
    ~TransitionScene() override;

    float getDuration() const { return _duration; }
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    // Makes the director run the in scene from the next frame; calling it again does nothing.
    void finish();
    bool isFinished() const { return _finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    TransitionScene() = default;
    // True while the director is switching from this transition to its in scene.
    bool _isHandingOver() const;

    float _duration = 0.f;
    Scene* _inScene = nullptr;  // retained
    Scene* _outScene = nullptr; // retained
    bool _finished = false;
};

} // namespace engine
