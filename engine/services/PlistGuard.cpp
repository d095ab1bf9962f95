#include "engine/services/PlistGuard.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c) {
    return c != '\0' && !isSpace(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' &&
           c != '!' && c != '?' && c != '&';
}

} // namespace

const char* PlistGuard::check(const char* data, std::size_t size) {
    if (!data || size == 0) return "empty";
    if (size > kMaxBytes) return "too large";
    std::string_view text(data, size);
    if (text.substr(0, 6) == "bplist") return _checkBinary(reinterpret_cast<const unsigned char*>(data), size);
    return _checkXml(data, size);
}

// A tokenizer of the XML that libplist reads, as strict as XML itself where libplist's reading could differ from
// ours: the first "-->" ends a comment and a comment holds no "--", the first "]]>" ends a CDATA section, the first
// "?>" a processing instruction, a declaration has no internal subset, attribute values hold no '<' or '>', and
// every end tag closes the element opened last. Text inside comments, CDATA sections and the rest never counts as
// markup, so nothing hidden there can let nesting through.
const char* PlistGuard::_checkXml(const char* data, std::size_t size) {
    std::string_view text(data, size);
    if (std::memchr(data, '\0', size)) return "a NUL byte";
    std::vector<std::string_view> open;
    std::size_t nodes = 0;
    std::size_t i = 0;
    while (true) {
        i = text.find('<', i);
        if (i == std::string_view::npos) break;
        std::string_view rest = text.substr(i);
        if (rest.substr(0, 4) == "<!--") {
            std::size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos) return "an unterminated comment";
            std::string_view body = text.substr(i + 4, end - i - 4);
            if (body.substr(0, 1) == ">" || body.substr(0, 2) == "->" || body.find("--") != std::string_view::npos)
                return "a malformed comment";
            i = end + 3;
        } else if (rest.substr(0, 9) == "<![CDATA[") {
            std::size_t end = text.find("]]>", i + 9);
            if (end == std::string_view::npos) return "an unterminated CDATA section";
            i = end + 3;
        } else if (rest.substr(0, 2) == "<?") {
            std::size_t end = text.find("?>", i + 2);
            if (end == std::string_view::npos || end == i + 2) return "a malformed processing instruction";
            if (text[i + 2] == '>') return "a malformed processing instruction";
            i = end + 2;
        } else if (rest.substr(0, 9) == "<!DOCTYPE") {
            std::size_t end = text.find('>', i + 9);
            if (end == std::string_view::npos) return "an unterminated declaration";
            std::string_view body = text.substr(i + 9, end - i - 9);
            if (body.find_first_of("[<") != std::string_view::npos) return "a declaration with a subset";
            std::size_t quotes = 0, apostrophes = 0;
            for (char c : body) {
                quotes += c == '"';
                apostrophes += c == '\'';
            }
            if (quotes % 2 || apostrophes % 2) return "a declaration with a quoted '>'";
            i = end + 1;
        } else if (rest.substr(0, 2) == "</") {
            std::size_t j = i + 2;
            while (j < size && isNameChar(text[j]))
                ++j;
            std::string_view name = text.substr(i + 2, j - i - 2);
            while (j < size && isSpace(text[j]))
                ++j;
            if (name.empty() || j >= size || text[j] != '>') return "a malformed end tag";
            if (open.empty() || open.back() != name) return "an end tag that closes nothing open";
            open.pop_back();
            i = j + 1;
        } else {
            std::size_t j = i + 1;
            while (j < size && isNameChar(text[j]))
                ++j;
            std::string_view name = text.substr(i + 1, j - i - 1);
            if (name.empty()) return "a malformed tag";
            bool selfClosing = false;
            for (;;) {
                while (j < size && isSpace(text[j]))
                    ++j;
                if (j >= size) return "an unterminated tag";
                if (text[j] == '>') break;
                if (text[j] == '/') {
                    if (j + 1 >= size || text[j + 1] != '>') return "a malformed tag";
                    selfClosing = true;
                    ++j;
                    break;
                }
                // An attribute: name = "value", the value free of anything that could end or start a tag.
                std::size_t nameStart = j;
                while (j < size && isNameChar(text[j]))
                    ++j;
                if (j == nameStart) return "a malformed attribute";
                while (j < size && isSpace(text[j]))
                    ++j;
                if (j >= size || text[j] != '=') return "a malformed attribute";
                ++j;
                while (j < size && isSpace(text[j]))
                    ++j;
                if (j >= size || (text[j] != '"' && text[j] != '\'')) return "a malformed attribute";
                std::size_t close = text.find(text[j], j + 1);
                if (close == std::string_view::npos) return "an unterminated attribute";
                if (text.substr(j + 1, close - j - 1).find_first_of("<>") != std::string_view::npos)
                    return "an attribute holding a tag character";
                j = close + 1;
            }
            if (++nodes > kMaxNodes) return "too many elements";
            // Around the containers nested below the top one: the root element, the top container and a value.
            if (!selfClosing) {
                open.push_back(name);
                if (open.size() > static_cast<std::size_t>(kMaxDepth) + 3) return "nested too deeply";
            }
            i = j + 1;
        }
    }
    if (!open.empty()) return "an element left open";
    return nullptr;
}

namespace {

// Reads a big-endian unsigned number of 1 to 8 bytes.
uint64_t readBigEndian(const unsigned char* p, std::size_t bytes) {
    uint64_t value = 0;
    for (std::size_t k = 0; k < bytes; ++k)
        value = (value << 8) | p[k];
    return value;
}

} // namespace

// Walks the object graph of a binary document from its top object the way libplist will expand it, with an explicit
// stack: every reference is followed (a shared object counts once per reference), so the depth and the number of
// nodes are those of the tree that libplist would build.
const char* PlistGuard::_checkBinary(const unsigned char* data, std::size_t size) {
    constexpr std::size_t kHeader = 8;
    constexpr std::size_t kTrailer = 32;
    if (size < kHeader + kTrailer || std::memcmp(data, "bplist00", kHeader) != 0) return "not a binary plist";
    const unsigned char* trailer = data + size - kTrailer;
    const std::size_t offsetSize = trailer[6];
    const std::size_t refSize = trailer[7];
    const uint64_t objectCount = readBigEndian(trailer + 8, 8);
    const uint64_t topObject = readBigEndian(trailer + 16, 8);
    const uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    const std::size_t objectsEnd = size - kTrailer;
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8) return "a malformed trailer";
    if (objectCount == 0 || objectCount > size || topObject >= objectCount) return "a malformed trailer";
    if (tableOffset < kHeader || tableOffset > objectsEnd || (objectsEnd - tableOffset) / offsetSize < objectCount)
        return "a malformed offset table";

    auto offsetOf = [&](uint64_t object, std::size_t& offset) {
        offset = static_cast<std::size_t>(readBigEndian(data + tableOffset + object * offsetSize, offsetSize));
        return offset >= kHeader && offset < tableOffset;
    };
    // The count that follows a marker's 0xF nibble is an integer object of its own.
    auto readLength = [&](std::size_t& at, uint64_t nibble, uint64_t& length) {
        if (nibble != 0xF) {
            length = nibble;
            return true;
        }
        if (at >= tableOffset || (data[at] & 0xF0) != 0x10 || (data[at] & 0x0F) > 3) return false;
        const std::size_t bytes = std::size_t{1} << (data[at] & 0x0F);
        ++at;
        if (tableOffset - at < bytes) return false;
        length = readBigEndian(data + at, bytes);
        at += bytes;
        return true;
    };

    std::vector<std::pair<uint64_t, int>> pending{{topObject, 0}}; // object, containers above it
    std::size_t nodes = 0;
    while (!pending.empty()) {
        auto [object, depth] = pending.back();
        pending.pop_back();
        if (++nodes > kMaxNodes) return "too many objects";
        std::size_t at = 0;
        if (!offsetOf(object, at)) return "an object outside the object table";
        const unsigned type = data[at] >> 4;
        const uint64_t nibble = data[at] & 0x0F;
        ++at;
        const std::size_t room = tableOffset - at;
        uint64_t length = 0;
        switch (type) {
        case 0x0:
            if (nibble != 0x0 && nibble != 0x8 && nibble != 0x9) return "an unknown object";
            break;
        case 0x1:
            if (nibble > 4 || room < (std::size_t{1} << nibble)) return "a malformed integer";
            break;
        case 0x2:
            if (nibble < 2 || nibble > 3 || room < (std::size_t{1} << nibble)) return "a malformed real";
            break;
        case 0x3:
            if (nibble != 3 || room < 8) return "a malformed date";
            break;
        case 0x8:
            if (room < nibble + 1) return "a malformed identifier";
            break;
        case 0x4:
        case 0x5:
        case 0x6: {
            if (!readLength(at, nibble, length)) return "a malformed length";
            const uint64_t unit = type == 0x6 ? 2 : 1;
            if (length > (tableOffset - at) / unit) return "a string or data past the objects";
            // libplist asserts that a string's length is that of its C string.
            if (type == 0x5 && std::memchr(data + at, '\0', length)) return "a NUL in a string";
            if (type == 0x6)
                for (uint64_t k = 0; k < length; ++k)
                    if (data[at + 2 * k] == 0 && data[at + 2 * k + 1] == 0) return "a NUL in a string";
            break;
        }
        case 0xA:
        case 0xD: {
            if (!readLength(at, nibble, length)) return "a malformed length";
            const uint64_t refs = type == 0xD ? 2 * length : length;
            if (length > tableOffset || refs > (tableOffset - at) / refSize) return "references past the objects";
            if (depth + 1 > kMaxDepth) return "nested too deeply";
            if (nodes + pending.size() + refs > kMaxNodes) return "too many objects";
            for (uint64_t k = 0; k < refs; ++k) {
                const uint64_t child = readBigEndian(data + at + k * refSize, refSize);
                if (child >= objectCount) return "a reference to no object";
                pending.emplace_back(child, depth + 1);
            }
            break;
        }
        default:
            return "an unknown object";
        }
    }
    return nullptr;
}

} // namespace engine
