#include "engine/scene/TransitionFlipX.h"

#include "engine/base/InitOrDelete.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

TransitionFlipX* TransitionFlipX::create(float duration, Scene* scene) {
    return initOrDelete(new TransitionFlipX(),
                        [&](TransitionFlipX* transition) { return transition->initWithDuration(duration, scene); });
}

void TransitionFlipX::onEnter() {
    TransitionScene::onEnter();
    _elapsed = 0.0;
    _showProgress(0.0);
    scheduleUpdate();
}

void TransitionFlipX::update(float dt) {
    _elapsed += dt;
    _showProgress(_duration > 0.f ? _elapsed / _duration : 1.0);
}

void TransitionFlipX::_showProgress(double share) {
    share = std::clamp(share, 0.0, 1.0);
    bool firstHalf = share < 0.5;
    // 0 when a scene faces the viewer, 1 when it is edge-on at the middle of the flip.
    double turn = firstHalf ? share * 2.0 : (1.0 - share) * 2.0;
    auto zoom = static_cast<float>(1.0 - (1.0 - kSmallestZoom) * turn);
    auto width = static_cast<float>(std::cos(turn * std::numbers::pi / 2.0));
    Scene* shown = firstHalf ? _outScene : _inScene;
    Scene* hidden = firstHalf ? _inScene : _outScene;
    hidden->setVisible(false);
    shown->setVisible(true);
    shown->setScale(zoom * width, zoom);
}

// Both scenes go back to their plain look, whether the flip ended or was cut short.
void TransitionFlipX::onExit() {
    unscheduleUpdate();
    for (Scene* scene : {_outScene, _inScene}) {
        scene->setScale(1.f);
        scene->setVisible(true);
    }
    TransitionScene::onExit();
}

} // namespace engine
