#pragma once

#include "engine/base/Color.h"

class SelectLEDColorPopup;

// Hears the chest light colour once, when the colour picker closes.
class SelectLEDColorPopupDelegate {
public:
    virtual ~SelectLEDColorPopupDelegate() = default;
    virtual void popupDidPickColor(SelectLEDColorPopup* popup, const engine::Color3B& color) = 0;
};
