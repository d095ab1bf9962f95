#include "app/VideoEntity.h"

#include <rapidjson/document.h>

bool VideoEntity::parseVideoList(const std::string& text, std::vector<VideoEntity>& out) {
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
