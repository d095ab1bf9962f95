#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// The horizontal zoom-flip: over the first half of the time the out scene turns edge-on about the screen's vertical
// centre line (its width follows the cosine of 0 to 90 degrees) while it shrinks to half size; over the second half
// the in scene comes the other way, from edge-on at half size to full. Then the director runs the in scene. No touch
// or key is passed meanwhile.
class TransitionFlipX : public TransitionScene {
public:
    static constexpr float kSmallestZoom = 0.5f;

    static TransitionFlipX* create(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    TransitionFlipX() = default;

private:
    // Shows the flip `share` of the way through (0 to 1).
    void _showProgress(double share);

    double _elapsed = 0.0;
};

} // namespace engine
