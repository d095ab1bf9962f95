/*
 * Checks that ValueFormat::fill puts its numbers into placeholders by position, whatever the
 * conversion letter, and limits the precision to nine decimals.
 */
#include "ui/ValueFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ValueFormatTest, NumbersAreJoinedToTheTextWithoutTheFormatReachingPrintf) {
    struct Case {
        std::string format;
        std::string text;
    };
    // The value 10, and 3.93701 inches.
    const Case cases[] = {
        {"%d cm / %.2f inch", "10 cm / 3.94 inch"},
        {"%d", "10"},
        {"%d s", "10 s"},
        {"%d%%", "10%"},
        {"%s %n %s", "10 3.937010 %s"},
        {"%d %.99f", "10 3.937010000"},
        {"100% %d", "100% 10"},
        {"%", "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueFormat::fill(c.format, 10, 3.93701), c.text) << c.format;
    // With one number given, the second placeholder has nothing to take and stays as text.
    EXPECT_EQ(ValueFormat::fill("%d %d", 10), "10 %d");
    EXPECT_EQ(ValueFormat::countPercentSigns("%d cm / %.2f inch"), 2);
}

} // namespace
