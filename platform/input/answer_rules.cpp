// The answer rules of prompted input: a typed line read as a number (blanks ignored
// everywhere, sign, digits, point, E or D exponent) or as a text (quoted, or the rest of
// the line without a comma).
#include "platform/input/answer_rules.h"
#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {
// A number written with more than this many decimal places before the point (after any
// exponent) is far beyond the single-precision range; one with fewer than this many
// zeros after the point rounds to zero. Both stay well inside the range of a double.
constexpr int overflowOrder = 40;
constexpr int underflowOrder = -60;
// Exponents are counted up to this size and no further, so any run of digits is safe.
constexpr int exponentCap = 100000;
// Doubles from this magnitude on round to infinity as floats; below it they round to at
// most the largest float, 3.402823E+38.
constexpr double floatOverflow = 0x1.ffffffp+127;

bool isNumberBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isTextBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isExponentMark(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The parts of a number as typed, blanks removed.
struct WrittenNumber {
    bool negative = false;
    std::string digits; // every mantissa digit, those after the point included
    int pointPlace = 0; // how many of them stand before the point
    int exponent = 0;
};

// Reads sign, digits, point and exponent; false unless the whole text is a number with
// at least one mantissa digit and, when there is an exponent mark, an exponent digit.
bool readNumber(const std::string& s, WrittenNumber& n) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        n.negative = s[i] == '-';
        ++i;
    }
    for (; i < s.size() && isDigit(s[i]); ++i) {
        n.digits += s[i];
    }
    n.pointPlace = static_cast<int>(n.digits.size());
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            n.digits += s[i];
        }
    }
    if (n.digits.empty()) {
        return false;
    }
    if (i < s.size() && isExponentMark(s[i])) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        if (i == s.size() || !isDigit(s[i])) {
            return false;
        }
        for (; i < s.size() && isDigit(s[i]); ++i) {
            n.exponent = std::min(n.exponent * 10 + (s[i] - '0'), exponentCap);
        }
        if (negativeExponent) {
            n.exponent = -n.exponent;
        }
    }
    return i == s.size();
}

NumberAnswer accepted(float value) {
    return NumberAnswer{NumberAnswer::Status::accepted, value};
}

// The value of a number read by readNumber, or overflow.
NumberAnswer valueOf(const WrittenNumber& n) {
    const std::size_t first = n.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return accepted(0);
    }
    // The value is 0.ddd x 10^order, with ddd the digits from the first non-zero one.
    const std::string significant = n.digits.substr(first);
    const int order = n.pointPlace - static_cast<int>(first) + n.exponent;
    if (order > overflowOrder) {
        return NumberAnswer{NumberAnswer::Status::overflow, 0};
    }
    if (order < underflowOrder) {
        return accepted(0);
    }
    const std::string canonical = "0." + significant + "e" + std::to_string(order);
    // The program never leaves the C locale, so the point is '.'.
    const double value = std::strtod(canonical.c_str(), nullptr);
    if (value >= floatOverflow) {
        return NumberAnswer{NumberAnswer::Status::overflow, 0};
    }
    const float magnitude = static_cast<float>(value);
    return accepted(n.negative && magnitude != 0 ? -magnitude : magnitude);
}
} // namespace

NumberAnswer parseNumberAnswer(std::string_view line) {
    std::string compact;
    std::copy_if(line.begin(), line.end(), std::back_inserter(compact),
                 [](char c) { return !isNumberBlank(c); });
    if (compact.empty()) {
        return accepted(0);
    }
    WrittenNumber number;
    if (!readNumber(compact, number)) {
        return NumberAnswer{NumberAnswer::Status::rejected, 0};
    }
    return valueOf(number);
}

std::optional<std::string> parseTextAnswer(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isTextBlank(line[start])) {
        ++start;
    }
    const std::string_view rest = line.substr(start);
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos) {
            return std::string(rest.substr(1));
        }
        const std::string_view after = rest.substr(close + 1);
        if (!std::all_of(after.begin(), after.end(), isTextBlank)) {
            return std::nullopt;
        }
        return std::string(rest.substr(1, close - 1));
    }
    if (rest.find(',') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(rest.substr(0, rest.find_last_not_of(' ') + 1));
}
