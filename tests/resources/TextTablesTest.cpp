#include "tests/resources/ResourceTree.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace resources;

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items)
        out += " " + item;
    return out;
}

TEST(TextTables, KeyListHasNoDuplicates) {
    auto keys = knownKeys();
    ASSERT_FALSE(keys.empty());
    std::set<std::string> seen;
    for (const auto& key : keys)
        EXPECT_TRUE(seen.insert(key).second) << key;
}

TEST(TextTables, EveryTableIsBuiltAndHoldsExactlyTheKnownKeysAsTexts) {
    auto keys = knownKeys();
    std::set<std::string> known(keys.begin(), keys.end());
    for (const auto& code : kLanguageCodes) {
        SCOPED_TRACE(code);
        auto table = readTextTable(builtPath("langs/strings_" + code + ".plist"));
        ASSERT_TRUE(table) << "missing, or not a plist dictionary";
        EXPECT_TRUE(table->nonTextKeys.empty()) << "values that are not texts:" << joined(table->nonTextKeys);
        std::vector<std::string> missing, unknown;
        for (const auto& key : keys)
            if (!table->texts.count(key)) missing.push_back(key);
        for (const auto& [key, text] : table->texts)
            if (!known.count(key)) unknown.push_back(key);
        EXPECT_TRUE(missing.empty()) << "missing:" << joined(missing);
        EXPECT_TRUE(unknown.empty()) << "not in keys.txt:" << joined(unknown);
    }
}

// A blank text shows nothing at all on a button; stray white space or a line break throws a label off its box.
// Only the version caption ends in a blank, because the version number follows it directly.
TEST(TextTables, TextsAreNonBlankValidUtf8OnOneLine) {
    for (const auto& code : kLanguageCodes) {
        auto table = readTextTable(sourcePath("langs/strings_" + code + ".plist"));
        ASSERT_TRUE(table) << code;
        for (const auto& [key, text] : table->texts) {
            SCOPED_TRACE(code + " " + key);
            auto points = decodeUtf8(text);
            ASSERT_TRUE(points) << "not UTF-8";
            bool blank = true;
            for (char32_t c : *points)
                blank = blank && (c == ' ' || c == 0x3000 || c == 0xA0);
            EXPECT_FALSE(blank);
            EXPECT_EQ(text.find('\n'), std::string::npos);
            EXPECT_NE(text.front(), ' ');
            if (key != "setting_app_version") {
                EXPECT_NE(text.back(), ' ');
            }
        }
        EXPECT_EQ(table->texts["setting_app_version"].back(), ' ') << code;
    }
}

// The sound picker lists its captions side by side (the character edition sorts them), so two sounds with one
// caption could not be told apart.
TEST(TextTables, SoundCaptionsOfEachEditionAreDistinctInEveryLanguage) {
    std::vector<std::string> standard, licensed;
    for (const auto& name : readListFile(sourcePath("sounds/bimlet/names.txt")))
        licensed.push_back("sfx_" + name.substr(0, name.rfind('.')));
    std::set<std::string> licensedKeys(licensed.begin(), licensed.end());
    for (const auto& key : knownKeys())
        if (key.rfind("sfx_", 0) == 0 && key != "sfx_title" && !licensedKeys.count(key)) standard.push_back(key);
    ASSERT_EQ(standard.size(), 105u);
    ASSERT_EQ(licensed.size(), 145u);
    for (const auto& code : kLanguageCodes) {
        auto table = readTextTable(sourcePath("langs/strings_" + code + ".plist"));
        ASSERT_TRUE(table) << code;
        for (const auto* edition : {&standard, &licensed}) {
            std::map<std::string, std::string> byCaption;
            for (const auto& key : *edition) {
                auto [it, fresh] = byCaption.emplace(table->texts[key], key);
                EXPECT_TRUE(fresh) << code << ": " << key << " and " << it->second << " both read '" << it->first
                                   << "'";
            }
        }
    }
}

// A sound of the standard edition and one of the character edition that English names alike are the same sound to a
// child, so each table names them alike too.
TEST(TextTables, SoundsThatEnglishNamesAlikeReadAlikeInEveryLanguage) {
    auto english = readTextTable(sourcePath("langs/strings_en.plist"));
    ASSERT_TRUE(english);
    std::map<std::string, std::vector<std::string>> keysByCaption;
    for (const auto& [key, text] : english->texts)
        if (key.rfind("sfx_", 0) == 0) keysByCaption[text].push_back(key);
    for (const auto& code : kLanguageCodes) {
        auto table = readTextTable(sourcePath("langs/strings_" + code + ".plist"));
        ASSERT_TRUE(table) << code;
        for (const auto& [caption, keys] : keysByCaption)
            for (const auto& key : keys)
                EXPECT_EQ(table->texts[key], table->texts[keys.front()])
                    << code << ": " << key << " and " << keys.front() << " are both '" << caption << "' in English";
    }
}

// The app shows texts as they are and never fills them in, so a conversion ("%d", "%1$s", "%@") or a placeholder
// ("{0}") that English lacks would reach the screen as such; one that English has stays where the English has it.
TEST(TextTables, NoTranslationHoldsAFormatMarkerThatEnglishLacks) {
    const std::regex marker(R"(%(?:\d+\$)?[-+ #0]*\d*(?:\.\d+)?[a-zA-Z@%]|\{[A-Za-z0-9_]*\})");
    auto markersOf = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    auto english = readTextTable(sourcePath("langs/strings_en.plist"));
    ASSERT_TRUE(english);
    for (const auto& code : kLanguageCodes) {
        auto table = readTextTable(sourcePath("langs/strings_" + code + ".plist"));
        ASSERT_TRUE(table) << code;
        for (const auto& [key, text] : table->texts) {
            std::multiset<std::string> allowed = markersOf(english->texts[key]);
            for (const std::string& found : markersOf(text)) {
                auto at = allowed.find(found);
                EXPECT_NE(at, allowed.end()) << code << " " << key << ": '" << text << "' holds " << found;
                if (at != allowed.end()) allowed.erase(at);
            }
        }
    }
}

} // namespace
