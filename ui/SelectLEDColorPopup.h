#pragma once

#include "ui/BaseBlockPopup.h"
#include "ui/PickerMenu.h"

namespace engine {
class Sprite;
} // namespace engine

class SelectLEDColorPopupDelegate;

// Picks the chest light's colour from a column of nine coloured buttons beside a front picture of the robot whose
// chest light shows the chosen colour. Closing reports the colour to the delegate (not owned), once. A colour that
// is none of the nine is shown and kept as it is, with no button selected.
class SelectLEDColorPopup : public BaseBlockPopup {
public:
    struct ColorChoice {
        const char* captionKey;
        engine::Color3B color;
        engine::Color3B pressedColor;
        engine::Color4B captionColor;
    };
    static const ColorChoice kColorChoices[9];

    static SelectLEDColorPopup* create(int projectType, const engine::Color3B& currentColor,
                                       const engine::Color3B& barColor, const std::string& title);

    void hidePopup(bool animated) override;
    // Keeps the colour as the choice and lights the preview with it.
    void setColor(const engine::Color3B& color) override;
    using BaseBlockPopup::init;
    virtual bool init(int projectType, const engine::Color3B& currentColor, const engine::Color3B& barColor,
                      const std::string& title);
    virtual SelectLEDColorPopupDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(SelectLEDColorPopupDelegate* delegate) { _delegate = delegate; }

    // A colour button's callback: its tag is its place in the column.
    void buttonAction(engine::Ref* sender);
    const engine::Color3B& getChosenColor() const { return _chosenColor; }
    engine::Sprite* getLight() const { return _light; }
    engine::Menu* getMenu() const { return _menu; }

private:
    SelectLEDColorPopup() = default;

    SelectLEDColorPopupDelegate* _delegate = nullptr; // not owned
    engine::Color3B _chosenColor;
    engine::Sprite* _light = nullptr; // a child of the preview
    PickerMenu* _menu = nullptr;      // a child of the card
};
