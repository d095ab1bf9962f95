/*
 * Turns a JSON value into compact text, replacing only how doubles are written.
 */
#include "blocks/JsonTextWriter.h"

#include "blocks/SafeJson.h"

#include <charconv>
#include <cstring>

bool JsonTextWriter::Double(double value) {
    char text[40];
    // Two characters stay free for the ".0" added below.
    auto [end, error] = std::to_chars(text, text + sizeof text - 2, SafeJson::toWritableDouble(value));
    if (error != std::errc()) return false;
    // Keeps whole doubles from reading back as integers: 5 becomes "5.0", while "1e+30" stays
    // unchanged.
    if (!std::memchr(text, '.', end - text) && !std::memchr(text, 'e', end - text)) {
        *end++ = '.';
        *end++ = '0';
    }
    return RawValue(text, static_cast<std::size_t>(end - text), rapidjson::kNumberType);
}

std::string JsonTextWriter::write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    JsonTextWriter writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
