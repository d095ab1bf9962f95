#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Read-only access to the built resource tree and to the sources it was assembled from, for the resource checks.
// Nothing here goes through the engine: these checks judge the files themselves.
namespace resources {

inline const std::vector<std::string> kLanguageCodes = {"en", "zh-Hans", "fr", "it", "de", "es", "nl", "ja", "sv"};

std::string builtPath(const std::string& relative);
std::string sourcePath(const std::string& relative);

std::optional<std::string> readFile(const std::string& path);

// Lines without comments ('#') and blank lines, trimmed of trailing white space.
std::vector<std::string> readListFile(const std::string& path);

// Calls `visit` for each entry of a plist whose root is a dictionary; false when the file is missing or is not one.
bool forEachPlistEntry(const std::string& path,
                       const std::function<void(const std::string& key, plist_t value)>& visit);

// The text of a plist string node; empty for anything else.
std::string plistText(plist_t node);

// A plist whose root is a dictionary of texts. Nothing when the file is missing or is not such a dictionary;
// `nonTextKeys` collects the keys whose value is not a text.
struct TextTable {
    std::map<std::string, std::string> texts;
    std::vector<std::string> nonTextKeys;
};
std::optional<TextTable> readTextTable(const std::string& path);

// The key list that every text table must hold.
std::vector<std::string> knownKeys();

// Decodes UTF-8 into code points; nothing for a malformed text.
std::optional<std::vector<char32_t>> decodeUtf8(const std::string& text);

} // namespace resources
