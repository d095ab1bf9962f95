#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class EventListenerCustom;
class EventListenerKeyboard;
} // namespace engine

class BaseControlPopup;

// A running scene that hosts popups the way the app's two scenes do: it hears the show-popup event, adds the popup
// as its own child with tag and z-order kPopupTag and shows it; the back key hides the open popup, or, when none is
// open, counts as the scene's own back action.
class PopupHostScene : public engine::Scene {
public:
    static PopupHostScene* create();
    bool init() override;
    ~PopupHostScene() override;

    void onEnter() override;
    void onExit() override;

    // The scene's child under kPopupTag, or null.
    BaseControlPopup* getOpenPopup() const;
    int getBackActionCount() const { return _backActions; }

private:
    PopupHostScene() = default;
    void _removeListeners();

    engine::EventListenerCustom* _showListener = nullptr;  // retained while registered
    engine::EventListenerKeyboard* _keyListener = nullptr; // retained while registered
    int _backActions = 0;
};
