#pragma once

#include "engine/backend/Image.h"
#include "engine/base/TextAlignment.h"

#include <string>
#include <vector>

namespace engine {

class Font;

// Lays text out in lines and draws it: white glyphs whose alpha is their coverage. Lines break at '\n' and, inside
// a box width, between words (anywhere in East Asian text but inside a run of kana, inside a word only when it
// alone is too wide). No line starts with closing punctuation or a small kana, and none ends with an opening
// bracket. Glyphs the font lacks come from a system face that has them, on the same baseline. The cost is linear
// in the length of the text.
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
        // At most this many lines are shown; 0: every line.
        int maxLines = 0;
        // Kana runs are kept whole like words; only a word wider than the box breaks inside.
        bool keepWordsWhole = false;
        // Lines past the line limit or the box height are dropped and the last line shown ends in an ellipsis;
        // without it the box clips what overflows it.
        bool ellipsis = false;

        // Two requests that compare equal draw the same pixels, so a cache may key on the whole request.
        bool operator==(const Request& other) const = default;
    };
    struct Result {
        Image image; // empty when the text covers no pixel, and always from `measure`
        int width = 0;
        int height = 0;
        int lineCount = 0; // lines shown
        // Not all of the text shows whole: lines were dropped, or overflow the box.
        bool cut = false;
        // A line ends inside a word (or inside a run of kana).
        bool brokenWord = false;
        // What each line shown reads, in UTF-8 (only from `measureLines`).
        std::vector<std::string> lines;
    };

    // Without a box width every line is centred on the widest one.
    static Result render(const Request& request);
    // The layout `render` makes, without drawing it.
    static Result measure(const Request& request);
    // As `measure`, with the text of each line shown (a label fitting itself needs only the figures).
    static Result measureLines(const Request& request);

private:
    enum class Output { kImage, kFigures, kFiguresAndLines };
    static Result _layOut(const Request& request, Output output);
};

} // namespace engine
