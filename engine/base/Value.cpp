/*
 * Holds one value of a changing type and converts it on request. The type tag says which field
 * counts, and the asX getters switch on it, falling back to zero, false or an empty result where
 * no conversion exists. Lists and maps live on the heap and belong to one Value alone: a copy
 * duplicates the whole tree, a move passes it on and leaves the source as NONE. The vector pointer
 * is set only for a VECTOR and the map pointer only for a MAP, and the container getters depend on
 * that.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// Casting a double that is NaN or out of range to an integer is undefined in C++, so those cases
// are settled before the cast. The fraction is dropped toward zero: -2.7 gives -2.
long long saturate(double v) {
    if (std::isnan(v)) return 0;
    // The largest long long has no exact double and rounds up to 2^63, which no longer fits. Hence
    // >= and not >: 2^63 itself must be caught here.
    if (v >= static_cast<double>(std::numeric_limits<long long>::max())) return std::numeric_limits<long long>::max();
    if (v <= static_cast<double>(std::numeric_limits<long long>::min())) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

int saturateInt(long long v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Locale-independent number parsing of a leading numeric prefix, as strtod would read it in the C locale.
double parseDouble(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over by
    // hand.
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r'))
        ++begin;
    if (begin < end && *begin == '+') ++begin;
    double result = 0.0;
    // Parsing stops at the first character that doesn't fit, so "12px" gives 12; text with no
    // number at its start reports an error and gives 0.
    auto [ptr, ec] = std::from_chars(begin, end, result);
    if (ec != std::errc()) return 0.0;
    return result;
}

std::string formatDouble(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 0.1 stays "0.1" and 1.0 becomes "1".
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

// The const getters return references, so they need empty containers that outlive the call when
// there is nothing to return.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

} // namespace

const Value Value::Null;

Value::Value(int v) : _type(Type::INTEGER), _int(v) {}
Value::Value(long long v) : _type(Type::INTEGER), _int(v) {}
Value::Value(float v) : _type(Type::DOUBLE), _double(v) {}
Value::Value(double v) : _type(Type::DOUBLE), _double(v) {}
Value::Value(bool v) : _type(Type::BOOLEAN), _bool(v) {}
Value::Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
Value::Value(std::string v) : _type(Type::STRING), _string(std::move(v)) {}
Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
    : _type(other._type), _int(other._int), _double(other._double), _bool(other._bool),
      _string(std::move(other._string)), _vector(std::move(other._vector)), _map(std::move(other._map)) {
    // The tag alone empties the source: its old numbers stay behind but no getter looks at them
    // under NONE.
    other._type = Type::NONE;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before anything here is freed, so a Value can be assigned one of
        // its own elements.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        _type = other._type;
        _int = other._int;
        _double = other._double;
        _bool = other._bool;
        _string = std::move(other._string);
        _vector = std::move(other._vector);
        _map = std::move(other._map);
        other._type = Type::NONE;
    }
    return *this;
}

Value::~Value() = default;

void Value::copyFrom(const Value& other) {
    _type = other._type;
    _int = other._int;
    _double = other._double;
    _bool = other._bool;
    _string = other._string;
    _vector = other._vector ? std::make_unique<ValueVector>(*other._vector) : nullptr;
    _map = other._map ? std::make_unique<ValueMap>(*other._map) : nullptr;
}

long long Value::asInt64() const {
    switch (_type) {
    case Type::INTEGER:
        return _int;
    case Type::DOUBLE:
        return saturate(_double);
    case Type::BOOLEAN:
        return _bool ? 1 : 0;
    case Type::STRING:
        return saturate(parseDouble(_string));
    default:
        return 0;
    }
}

int Value::asInt() const {
    // Two clamps in a row: text "3000000000" passes the first unchanged and comes out of the
    // second as 2147483647.
    return saturateInt(asInt64());
}

double Value::asDouble() const {
    switch (_type) {
    case Type::INTEGER:
        return static_cast<double>(_int);
    case Type::DOUBLE:
        return _double;
    case Type::BOOLEAN:
        return _bool ? 1.0 : 0.0;
    case Type::STRING:
        return parseDouble(_string);
    default:
        return 0.0;
    }
}

bool Value::asBool() const {
    switch (_type) {
    case Type::INTEGER:
        return _int != 0;
    case Type::DOUBLE:
        return _double != 0.0;
    case Type::BOOLEAN:
        return _bool;
    case Type::STRING:
        // Only these exact spellings count as false; "0.0" and "no" are true.
        return !(_string.empty() || _string == "0" || _string == "false" || _string == "NO");
    default:
        return false;
    }
}

std::string Value::asString() const {
    switch (_type) {
    case Type::INTEGER:
        return std::to_string(_int);
    case Type::DOUBLE:
        return formatDouble(_double);
    case Type::BOOLEAN:
        return _bool ? "true" : "false";
    case Type::STRING:
        return _string;
    default:
        return "";
    }
}

const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : kEmptyVector;
}

ValueVector& Value::asValueVector() {
    // Asking for a writable list turns any other type into an empty list and drops the old
    // content, so the pointer is never null below. The map version does the same.
    if (_type != Type::VECTOR) *this = Value(ValueVector{});
    return *_vector;
}

const ValueMap& Value::asValueMap() const {
    return _map ? *_map : kEmptyMap;
}

ValueMap& Value::asValueMap() {
    if (_type != Type::MAP) *this = Value(ValueMap{});
    return *_map;
}

bool Value::operator==(const Value& other) const {
    // Types must match before values are compared, so integer 1 and double 1.0 differ. Lists and
    // maps compare element by element, down through nested ones.
    if (_type != other._type) return false;
    switch (_type) {
    case Type::NONE:
        return true;
    case Type::INTEGER:
        return _int == other._int;
    case Type::DOUBLE:
        return _double == other._double;
    case Type::BOOLEAN:
        return _bool == other._bool;
    case Type::STRING:
        return _string == other._string;
    case Type::VECTOR:
        return asValueVector() == other.asValueVector();
    case Type::MAP:
        return asValueMap() == other.asValueMap();
    }
    return false;
}

} // namespace engine
