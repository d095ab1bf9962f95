/*
 * A pair of floats with inline arithmetic for points, offsets and directions. The operators work
 * component by component, while lengths and angles come from sums of products such as dot and
 * cross. Only the compound assignments change a vector; the other operators return a new one.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison, without a tolerance; a NaN component makes a vector unequal even to
    // itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Needs no square root: for (3, 4) compare 25 with the squared radius.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise: (1, 0) with (0, 1) gives 1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    Vec2 getNormalized() const {
        float l = length();
        // A zero vector stays zero instead of becoming 0 / 0, so the result's length is not always
        // 1.
        return l > 0.f ? Vec2(x / l, y / l) : Vec2();
    }
    // Angle of this vector from the x axis, radians, counter-clockwise positive.
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to the other, radians in (-pi, pi], counter-clockwise positive.
    float getAngle(const Vec2& other) const { return std::atan2(cross(other), dot(other)); }
};

inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

// Defined out here because Vec2 is still incomplete inside its own body.
inline const Vec2 Vec2::ZERO{0.f, 0.f};
inline const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};

} // namespace engine
