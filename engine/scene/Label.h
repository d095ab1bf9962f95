#pragma once

#include "engine/base/TextAlignment.h"
#include "engine/scene/LabelTextureCache.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Font;

// A line or block of text, anchored at its centre. Its content size is the text's own extent measured with the
// font, or exactly the box when one is given (the text then wraps in the box width and aligns inside it). The size
// is up to date as soon as a setter returns. Text is drawn at the content scale, so it stays sharp on dense frames;
// the text colour and the node's colour (tint) multiply. Labels that lay out the same text alike share its texture.
class Label : public Node {
public:
    // What a boxed text that does not fit its box does. CLIP: the box clips it. SHRINK: it is drawn at the largest
    // size, down to the minimum share of the font size, at which it fits whole, first with every word (and kana
    // run) kept whole, then with long words broken; what fits at no size is clipped, or cut with the ellipsis.
    enum class Overflow { CLIP, SHRINK };
    static constexpr float kDefaultMinimumScale = 0.5f;

    static Label* create();
    // A font file by resource path; a file that cannot be read falls back to the system's sans-serif face.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // A system font by name ("Helvetica", "Helvetica-Bold", "Arial", ...), matched to a face that has the
    // text's script.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init() override;
    ~Label() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setTextColor(const Color4B& color) {
        if (color == _textColor) return;
        _textColor = color;
        _shownChanged();
    }
    const Color4B& getTextColor() const { return _textColor; }
    // Size::ZERO: no box. A zero side takes the text's extent on that side.
    const Size& getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    const std::string& getFontName() const { return _fontName; }
    bool isSystemFont() const { return _systemFont; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    int getStringNumLines() const { return _lineCount; }

    void setOverflow(Overflow overflow, float minimumScale = kDefaultMinimumScale);
    Overflow getOverflow() const { return _overflow; }
    float getMinimumScale() const { return _minimumScale; }
    // With SHRINK, the text is fitted into the box less this many units above and below, so its ink keeps clear of
    // whatever borders the box (a separator right under it); the box itself, and where the text sits in it, stay.
    void setShrinkMargin(float margin);
    float getShrinkMargin() const { return _shrinkMargin; }
    // At most this many lines; 0: as many as the text makes. One keeps the text on a single line.
    void setMaxLineCount(int count);
    int getMaxLineCount() const { return _maxLineCount; }
    // Text that does not fit is cut at a character and its last line shown ends in an ellipsis.
    void setEllipsis(bool ellipsis);
    bool hasEllipsis() const { return _ellipsis; }
    // How the text came out: the share of the font size it is drawn at (1 unless shrunk), whether any of it is
    // not shown whole, and whether a line breaks inside a word.
    float getShownFontScale() const { return _shownFontScale; }
    bool isTextCut() const { return _textCut; }
    bool hasBrokenWord() const { return _brokenWord; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    bool initWithFont(bool systemFont, const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    void _updateTexture();
    Font* _fontAt(int pixelSize, const std::string& language) const;

    std::string _text;
    std::string _fontName;
    bool _systemFont = true;
    float _fontSize = 12.f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    const LabelTextureCache::Entry* _drawnText = nullptr; // acquired from the shared cache
    int _lineCount = 0;
    Overflow _overflow = Overflow::CLIP;
    float _minimumScale = kDefaultMinimumScale;
    float _shrinkMargin = 0.f;
    int _maxLineCount = 0;
    bool _ellipsis = false;
    float _shownFontScale = 1.f;
    bool _textCut = false;
    bool _brokenWord = false;
};

} // namespace engine
