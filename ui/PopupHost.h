#pragma once

namespace engine {
class EventCustom;
class EventListenerCustom;
class Node;
} // namespace engine

class BaseControlPopup;

// The show-popup protocol. An opener posts a popup with post(); the scene on screen hosts it through the PopupHost it
// owns: while started, the host hears kShowPopupNotification at a fixed priority and, when its owner's scene is the
// one on screen, adds the popup as the owner's child with tag and z-order kPopupTag, then shows it. An event without
// a popup, or with one that already has a parent, is ignored.
class PopupHost {
public:
    static constexpr int kListenerPriority = 10;

    // The opener's half. The event carries the popup as a BaseControlPopup*, the very pointer the host reads back,
    // whatever class the popup is and wherever that base lies in it.
    static void post(BaseControlPopup* popup);

    // The owner is not retained; it owns this object.
    explicit PopupHost(engine::Node* owner) : _owner(owner) {}
    ~PopupHost();
    PopupHost(const PopupHost&) = delete;
    PopupHost& operator=(const PopupHost&) = delete;

    // Registers and removes the listener; starting twice is the same as once.
    void start();
    void stop();
    void listenShowPopupNotification(engine::EventCustom* event);

    // Whether the owner's scene is on screen or is about to be: the scene the director switches to at the next
    // frame, else the running one, where a transition stands for the scene it leads to. An owner in no scene yet is
    // being built to run next and counts as shown. A scene that is leaving hosts nothing, so no popup dies with it.
    bool isOwnerShown() const;
    // The owner's child under kPopupTag, or null.
    BaseControlPopup* getOpenPopup() const;
    // The back key: hides the open popup; false when none is open, and the scene does its own back action.
    bool closeOpenPopup();

private:
    engine::Node* _owner;
    engine::EventListenerCustom* _listener = nullptr; // retained while registered
};
