// The answer rules: typed lines read as numbers and as texts.
#include "platform/input/answer_rules.h"
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using Status = NumberAnswer::Status;

// Blanks may stand around and inside a number, so "1 5" reads as 15. A line without digits counts
// as 0 only when it is empty or blank; "." and "-" are rejected.
TEST(NumberAnswerRules, ReadsEveryRowOfTheTable) {
    // 1e300 still fits a double, so overflow has to be judged by the range of float.
    const std::string longDigits = "1" + std::string(300, '0');
    // Sixty zeros before 25 make 2.5e-61, and e61 brings that back to 2.5. The digits alone lie
    // below the smallest float, so rounding them before the exponent is applied would give 0.
    const std::string longFraction = "." + std::string(60, '0') + "25e61";
    const struct {
        const char* name;
        std::string line;
        Status status;
        // Compared for accepted rows only. Rounding sets the upper limit halfway between FLT_MAX
        // and 2^128, about 3.40282357e38: 3.4028235e38 still rounds down to FLT_MAX, 3.4028236e38
        // overflows.
        float value;
    } cases[] = {
        {"empty", "", Status::accepted, 0},
        {"blanks only", " \t\r\n ", Status::accepted, 0},
        {"whole number", "15", Status::accepted, 15},
        {"blank inside", "1 5", Status::accepted, 15},
        {"blanks around and sign", " \t-4.5\r\n", Status::accepted, -4.5f},
        {"plus sign", "+3", Status::accepted, 3},
        {"blank after the sign", "- 2", Status::accepted, -2},
        {"fraction without leading digit", ".5", Status::accepted, 0.5f},
        {"point without further digits", "5.", Status::accepted, 5},
        {"tenth", "0.1", Status::accepted, 0.1f},
        {"exponent", "1e3", Status::accepted, 1000},
        {"signed exponent", "1E+3", Status::accepted, 1000},
        {"D exponent", "2.5d-1", Status::accepted, 0.25f},
        {"capital D exponent", "1D2", Status::accepted, 100},
        {"blanks inside the exponent", "1 e - 2", Status::accepted, 0.01f},
        {"minus zero is zero", "-0", Status::accepted, 0},
        {"zero with a huge exponent", "0e99999", Status::accepted, 0},
        {"far below the smallest float", "1e-50", Status::accepted, 0},
        {"long fraction scaled back", longFraction, Status::accepted, 2.5f},
        {"largest float as printed", "3.402823E+38", Status::accepted, 3.402823e38f},
        {"rounds down to the largest float", "3.4028235e38", Status::accepted, FLT_MAX},
        {"digits then letters", "12abc", Status::rejected, 0},
        {"starts with a letter", "abc", Status::rejected, 0},
        {"comma", "1,5", Status::rejected, 0},
        {"point alone", ".", Status::rejected, 0},
        {"minus alone", "-", Status::rejected, 0},
        {"plus alone", "+", Status::rejected, 0},
        {"exponent mark without digits", "1e", Status::rejected, 0},
        {"exponent sign without digits", "1e+", Status::rejected, 0},
        {"exponent without mantissa", "e5", Status::rejected, 0},
        {"two points", "1.2.3", Status::rejected, 0},
        {"two signs", "--1", Status::rejected, 0},
        {"two exponents", "1e2e3", Status::rejected, 0},
        {"beyond the largest float", "3.4028236e38", Status::overflow, 0},
        {"far beyond", "1e400", Status::overflow, 0},
        {"negative beyond", "-1e39", Status::overflow, 0},
        {"exponent of many digits", "1e99999999999999999999", Status::overflow, 0},
        {"three hundred digits", longDigits, Status::overflow, 0},
    };
    for (const auto& c : cases) {
        const NumberAnswer answer = parseNumberAnswer(c.line);
        EXPECT_EQ(answer.status, c.status) << c.name;
        if (c.status == Status::accepted) {
            // Exact equality, without a tolerance: "0.1" has to give the very float that 0.1f is.
            EXPECT_EQ(answer.value, c.value) << c.name;
            // -0 equals 0 in the comparison above, which would let a minus zero through; the sign
            // bit tells them apart.
            EXPECT_FALSE(std::signbit(answer.value) && answer.value == 0) << c.name;
        }
    }
}

// Unquoted text loses blanks in front but only spaces behind, so "word\t" keeps its tab, and a
// comma refuses the line. Inside quotes commas and blanks stay, and after the closing quote only
// blanks may follow.
TEST(TextAnswerRules, ReadsEveryRowOfTheTable) {
    const struct {
        const char* name;
        const char* line;
        // std::nullopt is a refused line, while an empty string is an accepted answer without
        // text; the comparison below keeps the two apart.
        std::optional<std::string> text;
    } cases[] = {
        {"word", "word", "word"},
        {"word between blanks", "  word  ", "word"},
        {"leading tab and line feed", "\t\nword", "word"},
        {"inner blanks kept", "a  b", "a  b"},
        {"only trailing spaces dropped", "word\t", "word\t"},
        {"case kept", "MiXed", "MiXed"},
        {"empty", "", ""},
        {"blanks only", "   ", ""},
        {"comma", "ab, cd", std::nullopt},
        {"comma alone", ",", std::nullopt},
        {"quoted comma", "\"ab, cd\"", "ab, cd"},
        {"quoted after blanks", "  \" x \"", " x "},
        {"blanks after the closing quote", "\"ab\" \t", "ab"},
        {"text after the closing quote", "\"ab\" x", std::nullopt},
        {"second quoted text", "\"ab\"\"cd\"", std::nullopt},
        {"unclosed quote runs to the end", "\"ab, cd  ", "ab, cd  "},
        {"empty quotes", "\"\"", ""},
        {"quote inside a word", "a\"b", "a\"b"},
        {"code page 437 letters", "J\x81rgen", "J\x81rgen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseTextAnswer(c.line), c.text) << c.name;
    }
}

} // namespace
