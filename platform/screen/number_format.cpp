// The number format of printNumber: a sign position, the number's exact decimal value
// rounded half up to at most 7 significant digits in plain or scientific notation, and
// one trailing blank.
#include "platform/screen/text_screen.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr int significantDigits = 7;
// A float's exact decimal expansion has at most 112 significant digits (the smallest
// subnormal numbers); this many leave room to spare, so printf never has to round.
constexpr int exactDigits = 120;
constexpr int plainExponentLimit = 7;
constexpr int exponentWidth = 2;

// The magnitude as whole digits D and an exponent e with magnitude = D x 10^e, rounded
// to at most 7 significant digits, half up, with trailing zeros dropped.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits roundedDigits(float magnitude) {
    if (magnitude == 0) {
        return {"0", 0};
    }
    // "d.ddd...e+XX": every digit of the exact value, since a float widens exactly.
    char buffer[exactDigits + 16];
    std::snprintf(buffer, sizeof buffer, "%.*e", exactDigits, static_cast<double>(magnitude));
    const std::string text = buffer;
    std::string all = text.substr(0, 1) + text.substr(2, exactDigits);
    int firstExponent = std::atoi(text.c_str() + text.find('e') + 1);

    std::string kept = all.substr(0, significantDigits);
    if (all[significantDigits] >= '5') {
        int i = significantDigits - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[i];
        } else {
            // 9999999.5 and the like carry into a new leading digit.
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++firstExponent;
        }
    }
    kept.erase(kept.find_last_not_of('0') + 1);
    const int count = static_cast<int>(kept.size());
    return {kept, firstExponent - (count - 1)};
}

std::string plainNotation(const Digits& d) {
    const int count = static_cast<int>(d.digits.size());
    const int before = count + d.exponent; // digits before the point
    if (before <= 0) {
        std::string text(1, '.');
        text.append(static_cast<std::size_t>(-before), '0');
        return text.append(d.digits);
    }
    if (d.exponent >= 0) {
        return d.digits + std::string(d.exponent, '0');
    }
    return d.digits.substr(0, before) + "." + d.digits.substr(before);
}

std::string scientificNotation(const Digits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text.append(1, '.').append(d.digits, 1);
    }
    const int exponent = d.exponent + static_cast<int>(d.digits.size()) - 1;
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < exponentWidth) {
        power.insert(0, exponentWidth - power.size(), '0');
    }
    return text + "E" + (exponent < 0 ? "-" : "+") + power;
}
} // namespace

std::string formatNumber(float number) {
    const std::string sign = std::signbit(number) && number != 0 ? "-" : " ";
    if (!std::isfinite(number)) {
        // Never reached by the game; shown plainly rather than as digits.
        return sign + (std::isnan(number) ? "NAN" : "INF") + " ";
    }
    const Digits d = roundedDigits(std::fabs(number));
    const int count = static_cast<int>(d.digits.size());
    const bool plain = d.exponent >= -plainExponentLimit && d.exponent <= plainExponentLimit &&
                       count + d.exponent <= significantDigits;
    return sign + (plain ? plainNotation(d) : scientificNotation(d)) + " ";
}
