#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// A touchable entry of a Menu: a plain item has no picture and is sized by hand (setContentSize). It anchors at
// its centre. The menu calls selected() while a finger is on it, unselected() when the finger leaves or lifts, then
// activate(); code may call selected() and unselected() too, and the state stays until changed.
class MenuItem : public Node {
public:
    // The sender is the item.
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    bool init() override;
    virtual bool initWithCallback(const Callback& callback);

    // Runs the callback when enabled. The item lives until the callback returns, even if the callback removes it.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    // A disabled item takes no touch and calls nothing.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setCallback(const Callback& callback) { _callback = callback; }

    // The item's rectangle in its own space: (0, 0, content size).
    Rect getLocalRect() const;

protected:
    MenuItem() = default;

    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

} // namespace engine
