/*
 * Keeps one table of interface texts and looks them up by key. loadLocalizedContent picks the file
 * through getTextFilePath and getLanguageCode and replaces the table; create only reads it, so
 * texts fetched earlier keep their old language.
 */
#include "ui/LocalizedString.h"

#include "engine/base/Value.h"
#include "engine/services/FileUtils.h"

using namespace engine;

namespace {

struct LanguageCode {
    int language;
    const char* code;
};

// A language without an entry falls back to English, as Korean does here.
constexpr LanguageCode kLanguageCodes[] = {
    {kLanguageChinese, "zh-Hans"}, {kLanguageFrench, "fr"}, {kLanguageItalian, "it"},  {kLanguageGerman, "de"},
    {kLanguageSpanish, "es"},      {kLanguageDutch, "nl"},  {kLanguageJapanese, "ja"}, {kLanguageSwedish, "sv"},
};
constexpr const char* kFallbackCode = "en";

ValueMap& textTable() {
    // Built on first use and empty until a load, so earlier lookups return their keys.
    static ValueMap table = [] {
        ValueMap empty(10);
        empty.max_load_factor(1.0f);
        return empty;
    }();
    return table;
}

} // namespace

std::string LocalizedString::create(const char* key) {
    // A std::string must not be built from null, so a null key is looked up as empty text.
    std::string text = key ? key : "";
    const ValueMap& table = textTable();
    auto found = table.find(text);
    return found == table.end() ? text : found->second.asString();
}

void LocalizedString::loadLocalizedContent(int language) {
    ValueMap& table = textTable();
    table.clear();
    table = FileUtils::getInstance()->getValueMapFromFile(getTextFilePath(language));
}

const char* LocalizedString::getLanguageCode(int language) {
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.language == language) return entry.code;
    }
    return kFallbackCode;
}

std::string LocalizedString::getTextFilePath(int language) {
    return std::string("langs/strings_") + getLanguageCode(language) + ".plist";
}
