#pragma once

#include "engine/backend/Image.h"
#include "engine/base/TextAlignment.h"

#include <string>

namespace engine {

class Font;

// Lays text out in lines and draws it: white glyphs whose alpha is their coverage. Lines break at '\n' and, inside
// a box width, between words (anywhere in East Asian text, inside a word only when it alone is too wide). Glyphs the
// font lacks come from a system face that has them, on the same baseline.
class TextRasterizer {
public:
    struct Request {
        std::string text;
        Font* font = nullptr; // not owned
        bool bold = false;    // for fallback faces
        // Pixels; 0 takes the text's own extent on that side. A width wraps the text; the box clips it.
        int boxWidth = 0;
        int boxHeight = 0;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
    };
    struct Result {
        Image image; // empty when the text covers no pixel
        int width = 0;
        int height = 0;
        int lineCount = 0;
    };

    // Without a box width every line is centred on the widest one.
    static Result render(const Request& request);
};

} // namespace engine
