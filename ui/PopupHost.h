#pragma once

namespace engine {
class EventListenerCustom;
class Node;
} // namespace engine

class BaseControlPopup;

// The running scene's half of the show-popup protocol, for a scene to own: while started it hears
// kShowPopupNotification and adds the popup as the owner's child with tag and z-order kPopupTag, then shows it.
// An event without a popup, or with one that already has a parent, is ignored.
class PopupHost {
public:
    // The owner is not retained; it owns this object.
    explicit PopupHost(engine::Node* owner) : _owner(owner) {}
    ~PopupHost();
    PopupHost(const PopupHost&) = delete;
    PopupHost& operator=(const PopupHost&) = delete;

    // On enter and on exit of the owner.
    void start();
    void stop();

    // The owner's child under kPopupTag, or null.
    BaseControlPopup* getOpenPopup() const;
    // The back key: hides the open popup; false when none is open, and the scene does its own back action.
    bool closeOpenPopup();

private:
    engine::Node* _owner;
    engine::EventListenerCustom* _listener = nullptr; // retained while registered
};
