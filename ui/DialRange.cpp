/*
 * Converts values to dial percentages and back, for one-sided and two-sided dials. Both directions
 * clamp into the range through clampToRange, and the way back first passes through truncateToInt,
 * so odd floats cannot reach an integer cast. Differences are taken in 64 bits, because maximum -
 * minimum can exceed an int.
 */
#include "ui/DialRange.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr float kFullScalePercent = 98.f;

// The result fits an int although the bounds are wider: high is returned only if it is below the
// value or equal to low, and both of those come from ints. Raising high to low keeps std::clamp's
// precondition.
int clampToRange(int64_t value, int64_t low, int64_t high) {
    if (high < low) high = low;
    return static_cast<int>(std::clamp(value, low, high));
}

// Truncates toward zero; NaN gives 0 and values beyond int saturate.
int truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // The largest int rounds up to 2147483648 as a float, so >= also catches that value, which the
    // cast could not hold.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(value));
}

} // namespace

int DialRange::clampValue(int value, int minimum, int maximum) {
    return clampToRange(value, minimum, maximum);
}

float DialRange::percentageForValue(int value, int minimum, int maximum) {
    if (maximum <= minimum) return 0.f;
    // For 50 in 0..200 this is 50 * 98 = 4900, and 4900 / 200 shows 24.5 %; valueForPercentage
    // turns 24.5 back into 50.
    int64_t scaled =
        (static_cast<int64_t>(clampValue(value, minimum, maximum)) - minimum) * static_cast<int64_t>(kFullScalePercent);
    return static_cast<float>(scaled) / static_cast<float>(static_cast<int64_t>(maximum) - minimum);
}

int DialRange::valueForPercentage(float percentage, int minimum, int maximum) {
    if (percentage > kFullScalePercent) return maximum;
    float span = static_cast<float>(static_cast<int64_t>(maximum) - minimum);
    return clampValue(truncateToInt(span * percentage / kFullScalePercent + static_cast<float>(minimum)), minimum,
                      maximum);
}

int DialRange::clampSignedValue(int value, int minimum, int halfRange) {
    return clampToRange(value, minimum, static_cast<int64_t>(minimum) + 2 * static_cast<int64_t>(halfRange));
}

float DialRange::signedPercentageForValue(int value, int minimum, int halfRange) {
    if (halfRange <= 0) return 0.f;
    // For minimum 0, half range 50 and value 75: 7500 / 50 - 100 = 50 %. The minimum gives -100 %,
    // the middle 0 %.
    int64_t scaled = (static_cast<int64_t>(clampSignedValue(value, minimum, halfRange)) - minimum) * 100;
    return static_cast<float>(scaled) / static_cast<float>(halfRange) - 100.f;
}

int DialRange::valueForSignedPercentage(float percentage, int minimum, int halfRange) {
    float value = (percentage + 100.f) * static_cast<float>(halfRange) / 100.f + static_cast<float>(minimum);
    return clampSignedValue(truncateToInt(value), minimum, halfRange);
}
