#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TextFieldDelegate.h"
#include "ui/BaseControlPopup.h"

#include <string>

namespace engine {
class TextField;
} // namespace engine

class InputTextPopupDelegate;
class TouchableLayerColor;

// A small card with a title bar and one text field, for renaming. It opens with a text, the user edits it with the
// keyboard (a tap on the field brings it up; the card rises above it meanwhile), and closing reports the text to
// the delegate once: the field's text as of the last time the keyboard went away, and closing sends the keyboard
// away first.
class InputTextPopup : public BaseControlPopup, public engine::TextFieldDelegate {
public:
    static constexpr float kCardWidth = 260.f;
    static constexpr float kCardHeightSmall = 150.f;
    static constexpr float kCardHeightLarge = 195.f;
    static constexpr float kBarHeightSmall = 50.f;
    static constexpr float kBarHeightLarge = 65.f;
    static constexpr float kTitleFontSizeSmall = 20.f;
    static constexpr float kTitleFontSizeLarge = 30.f;
    static constexpr float kFieldHeightSmall = 100.f;
    static constexpr float kFieldHeightLarge = 130.f;
    static constexpr const char* kPlaceholder = "Input name";
    static constexpr const char* kFieldFont = "fonts/Roboto-Regular.ttf";
    static constexpr float kFieldFontSize = 26.f;

    static InputTextPopup* create(const std::string& initText, const engine::Color3B& barColor,
                                  const std::string& title);
    ~InputTextPopup() override;

    void hidePopup(bool animated) override;

    using BaseControlPopup::init;
    virtual bool init(const std::string& initText, const engine::Color3B& barColor, const std::string& title);
    virtual const std::string& getInitText() const { return _initText; }
    virtual void setInitText(const std::string& text) { _initText = text; }
    virtual InputTextPopupDelegate* getDelegate() const { return _delegate; }
    // Not owned.
    virtual void setDelegate(InputTextPopupDelegate* delegate) { _delegate = delegate; }

    void textFieldDidAttachWithIME(engine::TextField* sender) override;
    void textFieldDidDetachWithIME(engine::TextField* sender) override;

    engine::TextField* getTextField() const { return _textField; }
    TouchableLayerColor* getCard() const { return _card; }

protected:
    InputTextPopup() = default;

private:
    std::string _initText;
    InputTextPopupDelegate* _delegate = nullptr;
    engine::TextField* _textField = nullptr; // a child of the card
    TouchableLayerColor* _card = nullptr;    // a child of the content
};
