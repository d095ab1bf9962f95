#pragma once

#include <string>

// The interface languages, by the platform's language numbering as stored under "selectedLang".
enum AppLanguage : int {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageDutch = 6,
    kLanguageKorean = 8,
    kLanguageJapanese = 9,
    kLanguageSwedish = 19,
};

// The texts of the loaded interface language, looked up by key. One table for the whole program, filled at launch
// and whenever the language changes; main thread only.
class LocalizedString {
public:
    // The text of the key in the loaded language, or the key itself when the table has none.
    static std::string create(const char* key);
    // Replaces the whole table with "langs/strings_<code>.plist" of the language; a missing or unreadable file
    // leaves the table empty, so every lookup shows its key.
    static void loadLocalizedContent(int language);
    // The code of the language's text file: every language without a table of its own reads English.
    static const char* getLanguageCode(int language);
    static std::string getTextFilePath(int language);
};
