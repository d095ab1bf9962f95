/*
 * Lays text out into a shared texture and draws it as one tinted quad. The factories lead to
 * initWithFont, which fills the fields and calls _updateTexture; the setters here call it again
 * when the layout changes. That method turns design units into pixels, picks the font size, swaps
 * the entry held in _drawnText and sets the content size. Drawing only reads the result, so a
 * change of colour or opacity needs no new layout.
 */
#include "engine/scene/Label.h"

#include "engine/backend/FontCache.h"
#include "engine/backend/Quad.h"
#include "engine/backend/SystemFontResolver.h"
#include "engine/backend/TextRasterizer.h"
#include "engine/backend/Texture2D.h"
#include "engine/base/InitOrDelete.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kFallbackFamily = "sans-serif";

// Rounds to the nearest pixel: 12 points at scale 1.5 give 18. NaN, infinite, zero and negative
// input gives 0, which the layout reads as "no box" on that side. The cap comes before lround so
// that a huge value cannot overflow the int.
int toPixels(float points, float scale) {
    float pixels = points * scale;
    return std::isfinite(pixels) && pixels > 0.f ? static_cast<int>(std::lround(std::min(pixels, 16384.f))) : 0;
}

// Product of two channels as shares of 255, rounded to nearest. 255 leaves the other channel
// unchanged; 128 with 128 gives 16511 / 255 = 64. The operands are promoted to int, so the product
// does not wrap.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

} // namespace

Label* Label::create() {
    return initOrDelete(new Label(), [](Label* label) { return label->init(); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return initOrDelete(new Label(), [&](Label* label) {
        // The leading false makes _fontAt read fontName as a resource path rather than a system
        // family.
        return label->initWithFont(false, text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return initOrDelete(new Label(), [&](Label* label) {
        return label->initWithFont(true, text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

Label::Label() {
    Node::setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Label::~Label() {
    // Gives back the entry acquired by the last _updateTexture.
    LabelTextureCache::getInstance()->release(_drawnText);
}

bool Label::init() {
    return initWithFont(true, "", kFallbackFamily, 12.f, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP);
}

bool Label::initWithFont(bool systemFont, const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    // The fields are set directly rather than through the setters, so the text is laid out once,
    // after all of them are known.
    _systemFont = systemFont;
    _text = text;
    _fontName = fontName;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    _updateTexture();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _updateTexture();
}

void Label::setFontSize(float size) {
    _fontSize = size;
    _updateTexture();
}

void Label::setOverflow(Overflow overflow, float minimumScale) {
    // NaN is replaced before it is stored: it never equals itself, so the check below would never
    // see an unchanged value.
    float scale = std::isfinite(minimumScale) ? std::clamp(minimumScale, 0.f, 1.f) : 1.f;
    if (overflow == _overflow && scale == _minimumScale) return;
    _overflow = overflow;
    _minimumScale = scale;
    _updateTexture();
}

void Label::setShrinkMargin(float margin) {
    margin = std::isfinite(margin) ? std::max(0.f, margin) : 0.f;
    if (margin == _shrinkMargin) return;
    _shrinkMargin = margin;
    _updateTexture();
}

void Label::setMaxLineCount(int count) {
    // A negative count becomes 0, which means no limit.
    count = std::max(0, count);
    if (count == _maxLineCount) return;
    _maxLineCount = count;
    _updateTexture();
}

void Label::setEllipsis(bool ellipsis) {
    if (ellipsis == _ellipsis) return;
    _ellipsis = ellipsis;
    _updateTexture();
}

// Tries the asked font first, then the fallback family at the same size; the result can still be
// null if both fail. The language lets the resolver choose a face for the text's script.
Font* Label::_fontAt(int pixelSize, const std::string& language) const {
    FontCache* fonts = FontCache::getInstance();
    SystemFontResolver* resolver = SystemFontResolver::getInstance();
    Font* font = nullptr;
    if (_systemFont) {
        font = fonts->getFont(resolver->resolve(_fontName, language), pixelSize);
    } else {
        std::string fullPath = FileUtils::getInstance()->fullPathForFilename(_fontName);
        font = fonts->getFont(FontFace{fullPath, 0}, pixelSize);
        if (!font)
            Log::printf(LogPriority::Warn, "Label", "font %s unavailable, using the system's", _fontName.c_str());
    }
    if (!font) font = fonts->getFont(resolver->resolve(kFallbackFamily, language), pixelSize);
    return font;
}

void Label::_updateTexture() {
    float scale = Director::getInstance()->getContentScaleFactor();
    // Written as a negated comparison so that NaN is caught too; scale is a divisor further down.
    if (!(scale > 0.f) || !std::isfinite(scale)) scale = 1.f;
    const int fullPixels = std::max(1, toPixels(_fontSize, scale));
    const std::string language = SystemFontResolver::languageTagForText(_text);

    TextRasterizer::Request request;
    request.text = _text;
    request.bold = _systemFont && _fontName.find("Bold") != std::string::npos;
    request.boxWidth = toPixels(_dimensions.width, scale);
    request.boxHeight = toPixels(_dimensions.height, scale);
    request.hAlignment = _hAlignment;
    request.vAlignment = _vAlignment;
    request.maxLines = _maxLineCount;
    request.ellipsis = _ellipsis;

    int pixels = fullPixels;
    bool boxed = request.boxWidth > 0 || request.boxHeight > 0;
    if (_overflow == Overflow::SHRINK && boxed && !_text.empty()) {
        // The small subtraction keeps float error just above a whole number from adding a pixel.
        // With 48 pixels and a minimum scale of 0.5 the smallest size is 24; with 25 it is 13.
        const int smallest = std::clamp(static_cast<int>(std::ceil(fullPixels * _minimumScale - 1e-3f)), 1, fullPixels);
        // The margin is kept where the text can keep it; a text that fits whole only by using the full box height
        // still shows whole.
        const int fullHeight = request.boxHeight;
        // The margin comes off both top and bottom: 100 pixels with a 10 pixel margin leave 80. At
        // least 1 remains, because 0 would mean an unlimited height.
        const int marginHeight = fullHeight > 0 ? std::max(1, fullHeight - 2 * toPixels(_shrinkMargin, scale)) : 0;
        struct Attempt {
            bool wholeWords;
            int boxHeight;
        };
        // In order of preference: whole words clear of the margin, whole words in the full height,
        // then broken words in the full height.
        const Attempt attempts[] = {{true, marginHeight}, {true, fullHeight}, {false, fullHeight}};
        TextRasterizer::Request probe = request;
        bool fitted = false;
        bool anyWordBroken = false;
        for (const Attempt& attempt : attempts) {
            // Skipping here leaves anyWordBroken as the first attempt set it, which the check for
            // the third attempt relies on.
            if (&attempt == &attempts[1] && marginHeight == fullHeight) continue; // the first attempt again
            // Breaking words is tried only when even the smallest size needs it.
            if (!attempt.wholeWords && !anyWordBroken) break;
            anyWordBroken = false;
            request.keepWordsWhole = probe.keepWordsWhole = attempt.wholeWords;
            // Only the probe gets the reduced height; request keeps the full box, so the drawn
            // text is still aligned in it.
            probe.boxHeight = attempt.boxHeight;
            // Sizes go down one pixel at a time, so the first that fits is the largest. Each step
            // measures the whole text again.
            for (int size = fullPixels; size >= smallest && !fitted; --size) {
                probe.font = _fontAt(size, language);
                if (!probe.font) break;
                TextRasterizer::Result layout = TextRasterizer::measure(probe);
                anyWordBroken = anyWordBroken || layout.brokenWord;
                fitted = !layout.cut && !(attempt.wholeWords && layout.brokenWord);
                pixels = size;
            }
            if (fitted) break;
        }
        // No size fitted: settle for the smallest and let words break, so that the box shows as
        // much as it can.
        if (!fitted) {
            request.keepWordsWhole = false;
            pixels = smallest;
        }
    }
    request.font = _fontAt(pixels, language);

    // The new text is taken before the old one is let go, so a label set to the text it shows keeps its texture.
    LabelTextureCache* cache = LabelTextureCache::getInstance();
    const LabelTextureCache::Entry* drawn = cache->acquire(request);
    // On the first layout _drawnText is still null, so release is handed null here.
    cache->release(_drawnText);
    _drawnText = drawn;
    _shownChanged();
    _lineCount = drawn->getLineCount();
    // Measured against the rounded full size: 36 pixels out of 48 give 0.75.
    _shownFontScale = static_cast<float>(pixels) / static_cast<float>(fullPixels);
    _textCut = drawn->isCut();
    _brokenWord = drawn->hasBrokenWord();
    // A boxed side keeps the exact design size, free of pixel rounding. An open side is converted
    // back from pixels: 101 at scale 2 gives 50.5.
    float width = request.boxWidth > 0 ? _dimensions.width : drawn->getWidth() / scale;
    float height = request.boxHeight > 0 ? _dimensions.height : drawn->getHeight() / scale;
    setContentSize(Size(width, height));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = _drawnText ? _drawnText->getTexture() : nullptr;
    // Nothing is submitted when there is no texture or when either alpha factor would make the
    // quad fully transparent.
    if (!texture || _displayedOpacity == 0 || _textColor.a == 0) return;
    Color4B color(multiply(_textColor.r, _displayedColor.r), multiply(_textColor.g, _displayedColor.g),
                  multiply(_textColor.b, _displayedColor.b), multiply(_textColor.a, _displayedOpacity));
    // The whole texture is stretched over the content size, which _updateTexture keeps in step
    // with it.
    Quad::draw(renderer, nodeToWorld, Rect(Vec2::ZERO, getContentSize()), texture, Rect(0.f, 0.f, 1.f, 1.f), color);
}

} // namespace engine
