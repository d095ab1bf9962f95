/*
 * Walks the format once, copying plain text and replacing conversions with numbers. Both fill
 * functions share fillNumbers, and the shorter one passes no inch figure, so a second conversion
 * stays as text. For example, "%d cm (%.1f in)" with 180 and 70.866 gives "180 cm (70.9 in)".
 */
#include "ui/ValueFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr int kDefaultPrecision = 6;
constexpr int kMaxPrecision = 9;

std::string formatFixed(double number, int precision) {
    // NaN and infinity are shown as zero.
    if (!std::isfinite(number)) number = 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(precision, 0, kMaxPrecision), number);
    return buffer;
}

std::string fillNumbers(const std::string& format, std::optional<int> value, std::optional<double> inches) {
    std::string out;
    // Counts the numbers already placed: at 0 the value is next, at 1 the inch figure.
    int used = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // j looks ahead while i stays on the "%", so a failed conversion can still be copied as
        // written. Flags and width are skipped without effect: "%05d" with 7 gives "7".
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0", format[j]))
            ++j;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
            ++j;
        int precision = kDefaultPrecision;
        if (j < format.size() && format[j] == '.') {
            ++j;
            precision = 0;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
                // Capping at every digit keeps a long run of digits from overflowing; "%.12f" ends
                // up with 9.
                precision = std::min(precision * 10 + (format[j] - '0'), kMaxPrecision);
                ++j;
            }
        }
        while (j < format.size() && std::strchr("hlLqjzt", format[j]))
            ++j;
        // Any letter completes a conversion; the number's position, not the letter, decides how it
        // is formatted.
        const bool converts = j < format.size() && std::isalpha(static_cast<unsigned char>(format[j]));
        const bool hasNumber = used == 0 ? value.has_value() : used == 1 && inches.has_value();
        if (!converts || !hasNumber) {
            // Only the "%" is copied here, and the characters after it go through the loop as
            // ordinary text.
            out += c;
            ++i;
            continue;
        }
        out += used == 0 ? std::to_string(*value) : formatFixed(*inches, precision);
        ++used;
        i = j + 1;
    }
    return out;
}

} // namespace

// An escaped "%%" counts as two, so "%d%%" gives 3.
int ValueFormat::countPercentSigns(const std::string& format) {
    return static_cast<int>(std::count(format.begin(), format.end(), '%'));
}

std::string ValueFormat::fill(const std::string& format, int value) {
    return fillNumbers(format, value, std::nullopt);
}

std::string ValueFormat::fill(const std::string& format, int value, double inches) {
    return fillNumbers(format, value, inches);
}
