/*
 * Finds, reads and decodes resource files for the tests. The plist readers build on readFile:
 * forEachPlistEntry parses and walks a dictionary, and readTextTable sorts its entries into texts
 * and other values. Failures come back as an empty optional, false or an empty list, so the caller
 * has to check.
 */
#include "tests/resources/ResourceTree.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace resources {

std::string builtPath(const std::string& relative) {
    return std::string(PLINKIT_RESOURCE_DIR) + "/" + relative;
}

std::string sourcePath(const std::string& relative) {
    return std::string(PLINKIT_SOURCE_DIR) + "/Resources/" + relative;
}

// Binary mode keeps the bytes exact for comparisons. An empty file gives an empty string, not
// nullopt.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A file that cannot be opened gives an empty list, just like one with only comments.
std::vector<std::string> readListFile(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

// The nodes belong to the tree freed at the end, so `visit` must copy what it needs and not keep
// `value`.
bool forEachPlistEntry(const std::string& path, const std::function<void(const std::string&, plist_t)>& visit) {
    auto bytes = readFile(path);
    if (!bytes || bytes->empty()) return false;
    plist_t root = nullptr;
    plist_from_memory(bytes->data(), static_cast<uint32_t>(bytes->size()), &root);
    if (!root) return false;
    bool isDictionary = plist_get_node_type(root) == PLIST_DICT;
    if (isDictionary) {
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(root, &it);
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(root, it, &key, &value);
            if (!key) break;
            visit(key, value);
            std::free(key);
        }
        std::free(it);
    }
    plist_free(root);
    return isDictionary;
}

std::string plistText(plist_t node) {
    std::string out;
    if (node && plist_get_node_type(node) == PLIST_STRING) {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        out = text ? text : "";
        std::free(text);
    }
    return out;
}

std::optional<TextTable> readTextTable(const std::string& path) {
    TextTable table;
    bool read = forEachPlistEntry(path, [&](const std::string& key, plist_t value) {
        if (plist_get_node_type(value) == PLIST_STRING)
            table.texts[key] = plistText(value);
        else
            table.nonTextKeys.push_back(key);
    });
    // An empty dictionary still gives a table, an empty one.
    if (!read) return std::nullopt;
    return table;
}

std::vector<std::string> knownKeys() {
    return readListFile(sourcePath("langs/keys.txt"));
}

std::optional<std::vector<char32_t>> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return std::nullopt;
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // further bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = U+00E9.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

} // namespace resources
