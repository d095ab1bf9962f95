#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

// The library's compact writer with exact numbers: a double is written as the shortest text that reads back as the
// same double (whole ones with ".0"), so a widened float keeps the digits it had, and a non-finite one, which the
// library's writer would refuse part-way through a text, as 0.
class JsonTextWriter : public rapidjson::Writer<rapidjson::StringBuffer> {
public:
    explicit JsonTextWriter(rapidjson::StringBuffer& buffer) : rapidjson::Writer<rapidjson::StringBuffer>(buffer) {}

    bool Double(double value);

    // The compact text of the value.
    static std::string write(const rapidjson::Value& value);
};
