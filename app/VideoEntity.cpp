/*
 * Turns downloaded JSON text into video entries and words the message for a failed download.
 * Parsing runs in two passes: a text scan first replaces unpaired surrogate escapes, then
 * RapidJSON reads the mended copy and complete elements are appended to the caller's vector. The
 * message is built from the address alone, without a lookup, and no state is kept between calls.
 */
#include "app/VideoEntity.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape at `at`, or -1.
long escapedUnit(const std::string& text, std::size_t at) {
    // The length test comes first, so a position past the end of the text gives -1 and nothing is
    // read there.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    long unit = 0;
    for (std::size_t k = at + 2; k < at + 6; ++k) {
        const int digit = hexValue(text[k]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

} // namespace

std::string VideoEntity::mendLoneSurrogates(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Outside a string, or on a plain character, the byte is copied. A quote that gets here is
        // a real delimiter, because escaped ones are consumed together with their backslash below.
        if (!inString || c != '\\') {
            if (c == '"') inString = !inString;
            out += c;
            continue;
        }
        const long unit = escapedUnit(text, i);
        // A result of -1 lies in neither range, so escapes such as \n fall through to the plain
        // copy.
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high) {
            const long next = escapedUnit(text, i + 6);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                out.append(text, i, 12);
                i += 11;
                continue;
            }
        }
        if (high || low) {
            out += "\\uFFFD";
            i += 5;
            continue;
        }
        // Any other escape is copied whole, so an escaped quote or backslash keeps its meaning.
        out += c;
        if (i + 1 < text.size()) out += text[++i];
    }
    return out;
}

bool VideoEntity::parseVideoList(const std::string& rawText, std::vector<VideoEntity>& out) {
    // One broken escape in a name must not cost the whole list.
    const std::string text = mendLoneSurrogates(rawText);
    rapidjson::Document document;
    // Iterative, so a hostile nesting depth cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    auto videos = document.FindMember("videos");
    if (videos == document.MemberEnd() || !videos->value.IsArray()) return false;
    for (const rapidjson::Value& element : videos->value.GetArray()) {
        if (!element.IsObject()) continue;
        auto name = element.FindMember("name");
        auto desc = element.FindMember("desc");
        auto link = element.FindMember("link");
        if (name == element.MemberEnd() || desc == element.MemberEnd() || link == element.MemberEnd()) continue;
        if (!name->value.IsString() || !desc->value.IsString() || !link->value.IsString()) continue;
        out.emplace_back(std::string(name->value.GetString(), name->value.GetStringLength()),
                         std::string(desc->value.GetString(), desc->value.GetStringLength()),
                         std::string(link->value.GetString(), link->value.GetStringLength()));
    }
    return true;
}

std::string VideoEntity::explainUnavailableList(const std::string& url, const std::string& failure) {
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::string site = url.substr(0, url.find('/', hostStart));
    std::string host = url.substr(hostStart, url.find_first_of(":/?#", hostStart) - hostStart);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!host.empty() && host.back() == '.') host.pop_back();
    // Matches whole labels: "videos.example" is under "example", "myexample" is not. The size test
    // keeps the subtraction from wrapping below zero.
    auto underName = [&](const std::string& name) {
        return host == name || (host.size() > name.size() &&
                                host.compare(host.size() - name.size() - 1, std::string::npos, "." + name) == 0);
    };
    if (underName("example") || underName("invalid"))
        return "the Videos tab shows the built-in list: the video site " + site +
               " cannot be reached, as its name is reserved and resolves nowhere (configure the build with "
               "-DPLINKIT_VIDEO_SITE=https://... to name the real site)";
    return "the Videos tab shows the list it already has: the video site cannot be reached (" + url + ": " + failure +
           ")";
}
