/*
 * Asks fontconfig which font file and face index suit a font name or a single character, and
 * caches each answer, failures included, so a repeated question costs no new match. Both lookups
 * go through _start, which collects the result of startInBackground or, without one, initialises
 * fontconfig on the spot. The tag from languageTagForText is in the form resolve accepts, where it
 * steers the choice towards a font for that language.
 */
#include "engine/backend/SystemFontResolver.h"

#include "engine/backend/UnicodeScript.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <string_view>

namespace engine {

namespace {

struct StyleSuffix {
    std::string_view suffix;
    int weight;
    int slant;
};

// "Family-Style" names as phone systems spell them.
constexpr std::array<StyleSuffix, 9> kStyleSuffixes{{
    {"Regular", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
    {"Bold", FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
    {"Italic", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC},
    {"Oblique", FC_WEIGHT_REGULAR, FC_SLANT_OBLIQUE},
    {"BoldItalic", FC_WEIGHT_BOLD, FC_SLANT_ITALIC},
    {"BoldOblique", FC_WEIGHT_BOLD, FC_SLANT_OBLIQUE},
    {"Light", FC_WEIGHT_LIGHT, FC_SLANT_ROMAN},
    {"Medium", FC_WEIGHT_MEDIUM, FC_SLANT_ROMAN},
    {"Black", FC_WEIGHT_BLACK, FC_SLANT_ROMAN},
}};

constexpr const char* kDefaultFamily = "sans-serif";

// Fills in fontconfig's defaults and aliases, then returns the best match (owned by the caller) or null.
FcPattern* findMatch(FcPattern* pattern) {
    // Keeps bitmap-only fonts from being preferred. Both substitutions below must run before
    // FcFontMatch, which expects a completed pattern.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return FcFontMatch(nullptr, pattern, &result);
}

// The file name belongs to `match`, so it is copied into the face before the caller destroys the
// pattern. Without a file the path stays empty, which counts as no font.
FontFace faceOf(FcPattern* match) {
    FontFace face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        face.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    }
    return face;
}

// Carries coversLanguage for as long as resolve is deciding; converting to FontFace drops it.
struct StyledMatch {
    std::string path;
    int index = 0;
    bool coversLanguage = false;
    operator FontFace() const { return FontFace{path, index}; }
    bool isValid() const { return !path.empty(); }
};

StyledMatch matchStyled(const std::string& family, int weight, int slant, const std::string& languageTag) {
    StyledMatch result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, slant);
    const auto* language = reinterpret_cast<const FcChar8*>(languageTag.c_str());
    if (!languageTag.empty()) FcPatternAddString(pattern, FC_LANG, language);
    if (FcPattern* match = findMatch(pattern)) {
        FontFace face = faceOf(match);
        result.path = face.path;
        result.index = face.index;
        FcLangSet* languages = nullptr;
        // No tag counts as covered. Otherwise a font for the same language in another territory is
        // accepted too, and only a different language fails. `languages` points into `match`, so
        // it is read before the match is destroyed.
        result.coversLanguage =
            languageTag.empty() || (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch && languages &&
                                    FcLangSetHasLang(languages, language) != FcLangDifferentLang);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// FcFontMatch returns the nearest font even when it lacks the requested character, so the match's
// own character set has to be checked.
bool faceHasCodepoint(FcPattern* match, char32_t codepoint) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset &&
           FcCharSetHasChar(charset, codepoint);
}

} // namespace

SystemFontResolver* SystemFontResolver::getInstance() {
    static SystemFontResolver instance;
    return &instance;
}

void SystemFontResolver::startInBackground() {
    SystemFontResolver* resolver = getInstance();
    // The future stops being valid once _start has taken its result, so _started is what prevents
    // a second start after that.
    if (resolver->_started || resolver->_starting.valid()) return;
    resolver->_starting = std::async(std::launch::async, [] { return FcInit() == FcTrue; });
}

bool SystemFontResolver::_start() {
    if (_started) return _ready;
    // Set before the attempt, so a failed start is logged once and later calls just return false.
    _started = true;
    // Waits for the background start if it is still running.
    _ready = _starting.valid() ? _starting.get() : FcInit() == FcTrue;
    if (!_ready) Log::write(LogPriority::Error, "Font", "fontconfig does not start; system fonts are unavailable");
    return _ready;
}

FontFace SystemFontResolver::resolve(const std::string& name, const std::string& languageTag) {
    auto key = std::make_pair(name, languageTag);
    auto found = _byName.find(key);
    if (found != _byName.end()) return found->second;
    StyledMatch face;
    if (_start()) {
        std::string family = name.empty() ? kDefaultFamily : name;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        // Splits at the last dash: "Some-Family-Bold" becomes "Some-Family" in bold. An unknown
        // suffix leaves the name whole, and a dash at the very start is not a separator.
        std::size_t dash = family.rfind('-');
        if (dash != std::string::npos && dash > 0) {
            std::string_view suffix = std::string_view(family).substr(dash + 1);
            for (const StyleSuffix& style : kStyleSuffixes) {
                if (style.suffix != suffix) continue;
                weight = style.weight;
                slant = style.slant;
                // `suffix` looks into `family`, so the loop must end once the family is shortened.
                family.resize(dash);
                break;
            }
        }
        face = matchStyled(family, weight, slant, languageTag);
        // A named Latin family keeps its alias even for another script; then the language's own sans-serif
        // (fontconfig's per-language preference) takes over.
        if (!languageTag.empty() && !face.coversLanguage)
            face = matchStyled(kDefaultFamily, weight, slant, languageTag);
    }
    if (!face.isValid()) Log::printf(LogPriority::Warn, "Font", "no system font for %s", name.c_str());
    // Failures are stored as well, so the warning above appears once for each name and language.
    _byName.emplace(std::move(key), face);
    return face;
}

FontFace SystemFontResolver::resolveForCodepoint(char32_t codepoint, bool bold) {
    // The lowest bit holds the weight: U+4E00 (19968) gives 39936 for regular and 39937 for bold.
    // The largest code point doubled still fits in 32 bits.
    char32_t key = codepoint * 2 + (bold ? 1 : 0);
    auto found = _byCodepoint.find(key);
    if (found != _byCodepoint.end()) return found->second;
    FontFace face;
    if (_start()) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* charset = FcCharSetCreate();
        FcCharSetAddChar(charset, codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kDefaultFamily));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        if (FcPattern* match = findMatch(pattern)) {
            // When even the best match lacks the character, the face keeps its empty path.
            if (faceHasCodepoint(match, codepoint)) face = faceOf(match);
            FcPatternDestroy(match);
        }
        // The pattern holds its own reference to the set, so this one is released separately.
        FcCharSetDestroy(charset);
        FcPatternDestroy(pattern);
    }
    _byCodepoint.emplace(key, face);
    return face;
}

std::string SystemFontResolver::languageTagForText(const std::string& utf8) {
    // Han characters occur in Japanese and Korean text too, so they decide only after the whole
    // text has shown no kana or Hangul. One Han character followed by kana gives "ja"; Han alone
    // gives "zh-cn".
    bool han = false;
    for (char32_t c : Utf8::decode(utf8)) {
        if (UnicodeScript::isHangul(c)) return "ko";
        if (UnicodeScript::isKana(c)) return "ja";
        han = han || UnicodeScript::isHan(c);
    }
    return han ? "zh-cn" : "";
}

} // namespace engine
