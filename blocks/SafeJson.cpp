/*
 * Reads numbers out of JSON of uncertain shape without failing: a missing member, a wrong type or
 * NaN gives 0. Integers out of range saturate, while floats out of range become 0. The read
 * functions look a member up and pass it to the matching conversion.
 */
#include "blocks/SafeJson.h"

#include <cfloat>
#include <cmath>
#include <limits>

int32_t SafeJson::toSaturatedInt(double value) {
    // NaN must go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    // Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int32_t>(value);
}

const rapidjson::Value* SafeJson::findMember(const rapidjson::Value& object, const char* name) {
    // RapidJSON's FindMember asserts on a value that is not an object.
    if (!object.IsObject()) return nullptr;
    auto member = object.FindMember(name);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

int32_t SafeJson::toInt(const rapidjson::Value& value) {
    if (value.IsInt()) return value.GetInt();
    if (value.IsInt64()) return toSaturatedInt(static_cast<double>(value.GetInt64()));
    // Values that fit a signed 64-bit integer were handled above, so what arrives here is far
    // beyond the int range.
    if (value.IsUint64()) return std::numeric_limits<int32_t>::max();
    if (value.IsNumber()) return toSaturatedInt(value.GetDouble());
    return 0;
}

float SafeJson::toFloat(const rapidjson::Value& value) {
    if (!value.IsNumber()) return 0.f;
    double number = value.GetDouble();
    // 1e39 is finite as a double but too large for a float, so it becomes 0 here.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return 0.f;
    return static_cast<float>(number);
}

int32_t SafeJson::readInt(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* member = findMember(object, name);
    return member ? toInt(*member) : 0;
}

float SafeJson::readFloat(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* member = findMember(object, name);
    return member ? toFloat(*member) : 0.f;
}

// JSON has no notation for NaN or infinity, so these are replaced by 0.
double SafeJson::toWritableDouble(double value) {
    return std::isfinite(value) ? value : 0.0;
}
