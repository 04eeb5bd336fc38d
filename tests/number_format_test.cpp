// The number format: sign position, at most 7 significant digits of the exact value
// rounded half up, plain or scientific notation, and the trailing blank.
#include "platform/screen/text_screen.h"
#include <cfloat>
#include <gtest/gtest.h>

namespace {

// Each text is compared whole, blanks included. The digits come from the float as held: 200 / 3 is
// held as about 66.666664, so its seventh digit stays 6, and 0.1 is held as about 0.1000000015,
// whose zeros after the first digit are dropped.
TEST(NumberFormat, FormatsEveryRowOfTheTable) {
    const struct {
        const char* name;
        float number;
        // Starts with a blank or a minus sign and ends with a blank. The exponent form is expected
        // where plain digits would need more than seven places: 0.0000001 fits in seven decimals,
        // 0.00000012 would need eight.
        const char* text;
    } cases[] = {
        {"7", 7.0f, " 7 "},
        {"-3", -3.0f, "-3 "},
        {"0", 0.0f, " 0 "},
        {"minus zero", -0.0f, " 0 "},
        {"87.5", 87.5f, " 87.5 "},
        {"100", 100.0f, " 100 "},
        {"0.5", 0.5f, " .5 "},
        {"-0.25", -0.25f, "-.25 "},
        {"200 / 3", 200.0f / 3.0f, " 66.66666 "},
        {"2 / 3 rounds up", 2.0f / 3.0f, " .6666667 "},
        {"0.1 (just above a tenth)", 0.1f, " .1 "},
        {"1234567", 1234567.0f, " 1234567 "},
        {"12345678", 12345678.0f, " 1.234568E+07 "},
        {"1000000", 1000000.0f, " 1000000 "},
        {"10000000", 10000000.0f, " 1E+07 "},
        {"9999999.5 carries to a new digit", 9999999.5f, " 1E+07 "},
        {"1234566.5 rounds half up, not to even", 1234566.5f, " 1234567 "},
        {"-1234567.5", -1234567.5f, "-1234568 "},
        {"0.0000001", 0.0000001f, " .0000001 "},
        {"0.00000001", 0.00000001f, " 1E-08 "},
        {"0.00000012 has its last digit at 10^-8", 0.00000012f, " 1.2E-07 "},
        {"123.4567", 123.4567f, " 123.4567 "},
        {"largest float", FLT_MAX, " 3.402823E+38 "},
        {"smallest normal float", FLT_MIN, " 1.175494E-38 "},
        {"smallest subnormal float", 1.4e-45f, " 1.401298E-45 "},
        {"-1.5E+20", -1.5e20f, "-1.5E+20 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.number), c.text) << c.name;
    }
}

} // namespace
