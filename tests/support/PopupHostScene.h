#pragma once

#include "engine/scene/Scene.h"
#include "ui/PopupHost.h"

namespace engine {
class EventListenerKeyboard;
} // namespace engine

class BaseControlPopup;

// A running scene that hosts popups the way the app's two scenes do: popups posted with the show-popup event become
// its children under kPopupTag; the back key hides the open popup, or, when none is open, counts as the scene's own
// back action.
class PopupHostScene : public engine::Scene {
public:
    static PopupHostScene* create();
    ~PopupHostScene() override;

    void onEnter() override;
    void onExit() override;

    BaseControlPopup* getOpenPopup() const { return _popups.getOpenPopup(); }
    int getBackActionCount() const { return _backActions; }

private:
    PopupHostScene() : _popups(this) {}
    void _removeKeyListener();

    PopupHost _popups;
    engine::EventListenerKeyboard* _keyListener = nullptr; // retained while registered
    int _backActions = 0;
};
