#pragma once

#include "engine/base/TextAlignment.h"
#include "engine/scene/LabelTextureCache.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A line or block of text, anchored at its centre. Its content size is the text's own extent measured with the
// font, or exactly the box when one is given (the text then wraps in the box width and aligns inside it). The size
// is up to date as soon as a setter returns. Text is drawn at the content scale, so it stays sharp on dense frames;
// the text colour and the node's colour (tint) multiply. Labels that lay out the same text alike share its texture.
class Label : public Node {
public:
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
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // Size::ZERO: no box. A zero side takes the text's extent on that side.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setSystemFontName(const std::string& name);
    void setTTFFontFile(const std::string& fontFile);
    const std::string& getFontName() const { return _fontName; }
    bool isSystemFont() const { return _systemFont; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    int getStringNumLines() const { return _lineCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    bool initWithFont(bool systemFont, const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    void _updateTexture();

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
};

} // namespace engine
