#pragma once

// How the dial pickers turn a dial's percentage into a value of their range and back. The top two percent of a
// one-sided dial all give the maximum, so the maximum is easy to reach. Ranges come from the block that opens a
// picker, values also from stored programs: a value is clamped into its range before use, and an empty range
// shows 0 % rather than dividing by zero.
class DialRange {
public:
    // Of the one-sided dials (0 to 100 %), for minimum..maximum.
    static int clampValue(int value, int minimum, int maximum);
    static float percentageForValue(int value, int minimum, int maximum);
    static int valueForPercentage(float percentage, int minimum, int maximum);

    // Of the two-sided dial (-100 to 100 %), for minimum..minimum + 2 x half range.
    static int clampSignedValue(int value, int minimum, int halfRange);
    static float signedPercentageForValue(int value, int minimum, int halfRange);
    static int valueForSignedPercentage(float percentage, int minimum, int halfRange);
};
