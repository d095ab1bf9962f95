#pragma once

#include "ui/BaseBlockPopup.h"

namespace engine {
class Label;
class Menu;
} // namespace engine

class NumPadPopupDelegate;

// A number display over twelve keys (the digits, clear "C" and delete "X") for a whole number of at most five
// digits. Closing reports the number to the delegate (not owned), once.
class NumPadPopup : public BaseBlockPopup {
public:
    static constexpr int kMaxValue = 99999;
    static constexpr int kClearTag = -1;
    static constexpr int kDeleteTag = -2;

    // The value is clamped into 0..99999. The digit limit is kept for the callers' sake; five digits are allowed.
    static NumPadPopup* create(int projectType, int value, int digitLimit, const std::string& title);

    void hidePopup(bool animated) override;
    using BaseBlockPopup::init;
    virtual bool init(int projectType, int value, int digitLimit, const std::string& title);
    virtual NumPadPopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(NumPadPopupDelegate* delegate) { _delegate = delegate; }

    void setValue(int value);
    int getValue() const { return _value; }
    // A key's callback; the key's tag says what it does.
    void buttonAction(engine::Ref* sender);
    engine::Label* getDisplay() const { return _display; }
    engine::Menu* getKeys() const { return _keys; }

private:
    NumPadPopup() = default;

    NumPadPopupDelegate* _delegate = nullptr; // not owned
    int _value = 0;
    int _digitLimit = 0;
    engine::Label* _display = nullptr; // a child of the card
    engine::Menu* _keys = nullptr;     // a child of the card
};
