#pragma once

#include "engine/scene/Scene.h"
#include "ui/PopupHost.h"

#include <functional>

namespace engine {
class EventListenerKeyboard;
} // namespace engine

// The base of the host's trial scenes: it hosts popups as the app's scenes do, and the back key closes the open
// popup or, when none is open, ends the run.
class HostPopupScene : public engine::Scene {
public:
    // Lays the view out as the app's launch would, loads the stored language's texts, then makes and runs the scene
    // (made after the layout, so it is built for the laid-out view).
    static void runLikeLaunch(const std::function<engine::Scene*()>& create);

    ~HostPopupScene() override;
    void onEnter() override;
    void onExit() override;

protected:
    HostPopupScene() : _popups(this) {}

private:
    void _removeKeyListener();

    PopupHost _popups;
    engine::EventListenerKeyboard* _keyListener = nullptr; // retained while registered
};
