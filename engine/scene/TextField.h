#pragma once

#include "engine/backend/TextInputReceiver.h"
#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/TextAlignment.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Label;
class TextFieldDelegate;

// One line of editable text in a box, anchored at its centre. It shows the placeholder (in the placeholder colour)
// while the text is empty. It has no touch handling of its own: its owner attaches the keyboard, typically from a
// button over the field. The delegate is not owned.
class TextField : public Node, public TextInputReceiver {
public:
    // A font name ending in ".ttf", ".otf" or ".ttc" is a font file of the resources; any other names a system font.
    // A zero box fits the text.
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize,
                             const Size& box = Size::ZERO, TextHAlignment alignment = TextHAlignment::LEFT);
    ~TextField() override;

    const std::string& getString() const { return _text; }
    void setString(const std::string& text);
    const std::string& getPlaceholder() const { return _placeholder; }
    void setPlaceholder(const std::string& placeholder);
    const Color4B& getTextColor() const { return _textColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getPlaceholderColor() const { return _placeholderColor; }
    void setPlaceholderColor(const Color4B& color);
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    TextHAlignment getAlignment() const { return _alignment; }
    // What is drawn now: the text, or the placeholder while the text is empty.
    Label* getLabel() const { return _label; }

    TextFieldDelegate* getDelegate() const { return _delegate; }
    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }

    // Takes the keyboard (from any other field) and tells the delegate. Nothing happens while attached already.
    void attachWithIME();
    // Gives the keyboard back and tells the delegate. Nothing happens while detached.
    void detachWithIME();
    bool isAttachedWithIME() const { return _attached; }

    void insertText(const std::string& utf8) override;
    // Removes the last character (a whole UTF-8 sequence).
    void deleteBackward() override;
    void keyboardWasClosed() override { detachWithIME(); }

protected:
    TextField() = default;
    bool _init(const std::string& placeholder, const std::string& fontName, float fontSize, const Size& box,
               TextHAlignment alignment);

private:
    void _updateLabel();

    std::string _placeholder;
    std::string _fontName;
    float _fontSize = 0.f;
    Size _box;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    std::string _text;
    Color4B _textColor = Color4B::WHITE;
    Color4B _placeholderColor = Color4B(127, 127, 127, 255);
    TextFieldDelegate* _delegate = nullptr;
    Label* _label = nullptr; // a child
    bool _attached = false;
};

} // namespace engine
