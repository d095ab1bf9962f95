/*
 * Checks the conversions between a dial's percentage and its integer value through plain static
 * calls, with no fixture or shared state. The unsigned dial reaches its maximum at 98 percent, so
 * both directions scale by 98, while the signed dial runs from -100 to 100.
 */
#include "ui/DialRange.h"

#include <gtest/gtest.h>

namespace {

TEST(DialRangeTest, PercentageGivesTheValueWithTheTopTwoPercentAtTheMaximum) {
    struct Case {
        float percentage;
        int minimum, maximum, value;
    };
    // Fractions are cut off, not rounded: 50 percent of 1..30 is 1 + 29 * 50 / 98, about 15.8,
    // which gives 15.
    const Case cases[] = {
        {0.f, 0, 100, 0},    {49.f, 0, 100, 50},   {97.9f, 0, 100, 99}, {98.f, 0, 100, 100},
        {99.f, 0, 100, 100}, {100.f, 0, 100, 100}, {0.f, 1, 30, 1},     {50.f, 1, 30, 15},
        {98.f, 1, 9, 9},     {50.f, 0, 254, 129},  {50.f, 7, 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialRange::valueForPercentage(c.percentage, c.minimum, c.maximum), c.value)
            << c.percentage << "% of " << c.minimum << ".." << c.maximum;
}

TEST(DialRangeTest, SignedPercentageCoversTheWholeTurnBothWays) {
    struct Case {
        float percentage;
        int value;
    };
    const Case cases[] = {{-100.f, -360}, {-50.f, -180}, {-0.1f, -0}, {0.f, 0}, {25.f, 90}, {100.f, 360}};
    for (const Case& c : cases)
        EXPECT_EQ(DialRange::valueForSignedPercentage(c.percentage, -360, 360), c.value) << c.percentage;
}

TEST(DialRangeTest, OpeningPercentageOfClampedValuesAndEmptyRanges) {
    EXPECT_FLOAT_EQ(DialRange::percentageForValue(50, 0, 100), 49.f);
    EXPECT_FLOAT_EQ(DialRange::percentageForValue(500, 0, 100), 98.f);
    EXPECT_FLOAT_EQ(DialRange::percentageForValue(-5, 0, 100), 0.f);
    EXPECT_FLOAT_EQ(DialRange::percentageForValue(5, 5, 5), 0.f);
    EXPECT_FLOAT_EQ(DialRange::signedPercentageForValue(-360, -360, 360), -100.f);
    EXPECT_FLOAT_EQ(DialRange::signedPercentageForValue(9999, -360, 360), 100.f);
    EXPECT_FLOAT_EQ(DialRange::signedPercentageForValue(3, 3, 0), 0.f);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int; the span
    // of this range does not fit one either.
    EXPECT_EQ(DialRange::clampValue(2147483647, -2147483647 - 1, 10), 10);
}

} // namespace
