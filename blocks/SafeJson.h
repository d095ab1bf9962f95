#pragma once

#include <rapidjson/document.h>

#include <cstdint>

// Reads and writes chain objects without trusting the text: the library's own getters assert on a member of another
// kind or a missing one, so every read goes through here. A missing member or one of the wrong kind reads as 0.
class SafeJson {
public:
    // The member, or null when `object` is not an object or has no such member.
    static const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name);

    // Any number, truncated toward zero and saturated to the 32-bit range (NaN gives 0); anything else gives 0.
    static int32_t toInt(const rapidjson::Value& value);
    // Any number narrowed to float; one that the float cannot hold, or that is not finite, gives 0.
    static float toFloat(const rapidjson::Value& value);

    static int32_t readInt(const rapidjson::Value& object, const char* name);
    static float readFloat(const rapidjson::Value& object, const char* name);

    // Truncated toward zero and saturated to the 32-bit range; NaN gives 0.
    static int32_t toSaturatedInt(double value);

    // The writer stops part-way on a non-finite number, which would leave a truncated text, so those are written 0.
    static double toWritableDouble(double value);
};
