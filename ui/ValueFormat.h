#pragma once

#include <string>

// Fills a printf-style value format of a picker without handing the format to printf: the format may carry
// localised text, so every number is formatted on its own and joined to the text around it. Each conversion takes
// the next number in order (the value, then the inch figure) and formats it as that number's own kind, an integer
// or a fixed-point figure with the conversion's precision; "%%" gives "%", and a "%" that starts no conversion, or
// a conversion with no number left, stays as written.
class ValueFormat {
public:
    // The number of "%" characters, which decides which numbers a picker passes.
    static int countPercentSigns(const std::string& format);
    static std::string fill(const std::string& format, int value);
    static std::string fill(const std::string& format, int value, double inches);
};
