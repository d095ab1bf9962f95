/*
 * Creates labels in the font that suits the stored interface language. The public functions differ
 * in their parameters, alignment and weight, and all end in createLabel, which reads the language
 * setting and chooses between the system font and the font file.
 */
#include "ui/LanguageFontLabel.h"

#include "engine/scene/Label.h"
#include "engine/services/UserDefaults.h"
#include "ui/LocalizedString.h"
#include "ui/UiConstants.h"

using namespace engine;

namespace {

Label* createLabel(bool bold, const std::string& text, float size, const Size& box, TextHAlignment hAlignment,
                   TextVAlignment vAlignment) {
    // Without a stored language this gives English, which uses the font file.
    const int language = UserDefaults::getInstance()->getIntegerForKey(kSelectedLangKey, kLanguageEnglish);
    if (isSystemFontLanguage(language)) {
        return Label::createWithSystemFont(text, bold ? kLabelSystemBoldFont : kLabelSystemFont, size, box, hAlignment,
                                           vAlignment);
    }
    // The bold flag has no effect here, so titles in these languages look like plain labels of the
    // same size.
    return Label::createWithTTF(text, kLabelFontFile, size, box, hAlignment, vAlignment);
}

} // namespace

// A language missing from this test gets the font file, even if that file lacks its script.
bool isSystemFontLanguage(int language) {
    return language == kLanguageChinese || language == kLanguageKorean || language == kLanguageJapanese;
}

Label* createLanguageFontLabel(const std::string& text, float size, const Size& box, TextHAlignment hAlignment,
                               TextVAlignment vAlignment) {
    return createLabel(false, text, size, box, hAlignment, vAlignment);
}

Label* createLanguageFontLabel(const std::string& text, const Size& box, TextVAlignment vAlignment, float size) {
    return createLabel(false, text, size, box, TextHAlignment::LEFT, vAlignment);
}

// A number straight after the box picks this overload; an alignment there picks the one above.
Label* createLanguageFontLabel(const std::string& text, const Size& box, float size) {
    return createLabel(false, text, size, box, TextHAlignment::LEFT, TextVAlignment::TOP);
}

Label* createLanguageFontBoldLabel(const std::string& text, float size, const Size& box, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return createLabel(true, text, size, box, hAlignment, vAlignment);
}
