/*
 * Holds the text, placeholder and colours of an input field and passes each change through
 * _updateLabel, which decides what the child label shows. attachWithIME and detachWithIME move the
 * keyboard and the _attached flag together; insertText and deleteBackward work only while that
 * flag is set, whereas setString works at any time.
 */
#include "engine/scene/TextField.h"

#include "engine/backend/TextInput.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextFieldDelegate.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool _isFontFile(const std::string& name) {
    std::string lower = name;
    // Taking unsigned char matters: tolower is undefined for negative values, which bytes of
    // non-ASCII names can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* extension : {".ttf", ".otf", ".ttc"})
        if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, extension) == 0) return true;
    return false;
}

} // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize,
                             const Size& box, TextHAlignment alignment) {
    return initOrDelete(new TextField(), [&](TextField* field) {
        return field->_init(placeholder, fontName, fontSize, box, alignment);
    });
}

bool TextField::_init(const std::string& placeholder, const std::string& fontName, float fontSize, const Size& box,
                      TextHAlignment alignment) {
    if (!Node::init()) return false;
    _placeholder = placeholder;
    _fontName = fontName;
    _fontSize = fontSize;
    _box = box;
    _alignment = alignment;
    _label = _isFontFile(fontName)
                 ? Label::createWithTTF(placeholder, fontName, fontSize, box, alignment, TextVAlignment::CENTER)
                 : Label::createWithSystemFont(placeholder, fontName, fontSize, box, alignment, TextVAlignment::CENTER);
    // _updateLabel uses the label unchecked, so init must fail without one.
    if (!_label) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(_label);
    _updateLabel();
    return true;
}

TextField::~TextField() {
    // The delegate may be gone already: let go of the keyboard without telling it.
    TextInput::getInstance()->detach(this);
}

void TextField::setString(const std::string& text) {
    _text = text;
    _updateLabel();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    _placeholder = placeholder;
    _updateLabel();
}

void TextField::setTextColor(const Color4B& color) {
    _textColor = color;
    _updateLabel();
}

void TextField::setPlaceholderColor(const Color4B& color) {
    _placeholderColor = color;
    _updateLabel();
}

void TextField::attachWithIME() {
    if (_attached) return;
    TextInput::getInstance()->attach(this);
    _attached = true;
    if (_delegate) _delegate->textFieldDidAttachWithIME(this);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    // Cleared before the keyboard is let go, so a keyboardWasClosed arriving during detach returns
    // at the guard and the delegate hears once.
    _attached = false;
    TextInput::getInstance()->detach(this);
    if (_delegate) _delegate->textFieldDidDetachWithIME(this);
}

void TextField::insertText(const std::string& utf8) {
    if (!_attached || utf8.empty()) return;
    _text += utf8;
    _updateLabel();
}

void TextField::deleteBackward() {
    if (!_attached || _text.empty()) return;
    // Steps back to the lead byte: for the bytes 61 C3 A9, end moves from 2 to 1 and the erase
    // leaves 61. The end > 0 test stops at the start of malformed text.
    std::size_t end = _text.size() - 1;
    // Continuation bytes (10xxxxxx) belong to the lead byte before them.
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80)
        --end;
    _text.erase(end);
    _updateLabel();
}

void TextField::_updateLabel() {
    bool showPlaceholder = _text.empty();
    _label->setString(showPlaceholder ? _placeholder : _text);
    _label->setTextColor(showPlaceholder ? _placeholderColor : _textColor);
    // The label is measured after its new string is set. A box with either side zero, such as
    // 200x0, counts as no box, and the field then takes the label's size.
    Size size = _box.width > 0.f && _box.height > 0.f ? _box : _label->getContentSize();
    setContentSize(size);
    // Placed again on each change because a fitted size moves the middle.
    _label->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

} // namespace engine
