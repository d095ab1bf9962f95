#pragma once

#include <future>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

// A face on disk: a file and the face's index inside it (collections hold several).
struct FontFace {
    std::string path;
    int index = 0;

    bool isValid() const { return !path.empty(); }
};

// Finds system fonts through fontconfig. A name such as "Helvetica", "Helvetica-Bold" or "Arial" becomes a family
// and a weight; fontconfig's own aliases pick the face that stands in for it. Answers are cached. fontconfig starts
// (reads its configuration and every font cache) with the first question, not before: text in the app's own font
// files asks only for a character those files lack.
class SystemFontResolver {
public:
    static SystemFontResolver* getInstance();
    // Starts fontconfig on a thread of its own, for a caller with other work to do before its first system font (the
    // host, while the Java VM starts); the first question waits for it. Main thread, before the first question.
    static void startInBackground();

    // The face for a font name in a language (a fontconfig tag such as "ja", "ko" or "zh-cn"; empty for none), so
    // Chinese, Japanese and Korean texts get a face of their own script. Invalid when fontconfig finds nothing.
    FontFace resolve(const std::string& name, const std::string& languageTag);
    // A face that has a glyph for the codepoint, for text the chosen face cannot draw; invalid when none has one.
    FontFace resolveForCodepoint(char32_t codepoint, bool bold);
    // The fontconfig language tag of the first East Asian script found in the text ("ko" for Hangul, "ja" for kana,
    // "zh-cn" for Han alone), or empty.
    static std::string languageTagForText(const std::string& utf8);

private:
    SystemFontResolver() = default;
    // Starts fontconfig the first time; false when it does not start.
    bool _start();

    bool _started = false;
    bool _ready = false;
    std::future<bool> _starting; // fontconfig's start on its own thread, until the first question takes its answer
    std::map<std::pair<std::string, std::string>, FontFace> _byName;
    std::unordered_map<char32_t, FontFace> _byCodepoint;
};

} // namespace engine
