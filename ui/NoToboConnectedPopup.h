#pragma once

#include "ui/BaseBlockPopup.h"

class NoToboConnectedPopupDelegate;

namespace engine {
class MenuItemLabel;
} // namespace engine

// The notice shown when Play started nothing because no event chain has a robot: a message, a button that offers
// to connect a robot (reported to the delegate before the notice slides out) and one that only closes it.
class NoToboConnectedPopup : public BaseBlockPopup {
public:
    static constexpr float kCardWidthSmall = 260.f;
    static constexpr float kCardHeightSmall = 230.f;
    static constexpr float kCardWidthLarge = 460.f;
    static constexpr float kCardHeightLarge = 420.f;
    static constexpr float kButtonHeight = 50.f;

    static NoToboConnectedPopup* create(int projectType);

    using BaseBlockPopup::init;
    virtual bool init(int projectType);
    virtual NoToboConnectedPopupDelegate* getDelegate() const { return _delegate; }
    // Not owned.
    virtual void setDelegate(NoToboConnectedPopupDelegate* delegate) { _delegate = delegate; }

    void connectToboAction(engine::Ref* sender);
    void okayAction(engine::Ref* sender);

    engine::Label* getMessageLabel() const { return _messageLabel; }
    engine::MenuItemLabel* getConnectItem() const { return _connectItem; }
    engine::MenuItemLabel* getOkayItem() const { return _okayItem; }

protected:
    NoToboConnectedPopup() = default;

private:
    NoToboConnectedPopupDelegate* _delegate = nullptr;
    engine::Label* _messageLabel = nullptr;        // a child of the card
    engine::MenuItemLabel* _connectItem = nullptr; // in the card's menu
    engine::MenuItemLabel* _okayItem = nullptr;    // in the card's menu
};
