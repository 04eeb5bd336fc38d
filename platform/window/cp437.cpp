// UTF-8 decoding and the Unicode code points of code page 437's upper half.
#include "platform/window/cp437.h"
#include <array>

namespace cp437 {

namespace {
constexpr char32_t firstPrintable = 0x20;
// 0x7F and the codes below 0x20 fall outside this range and are not in upperHalf either, so
// fromCodePoint gives 0 for a tab or a newline and fromUtf8 drops it.
constexpr char32_t lastAscii = 0x7E;
constexpr int upperHalfStart = 0x80;

// The code point shown by each character from 128 to 255.
constexpr std::array<char32_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // F8
};

// Lies above 0x10FFFF, the largest value decodeOne lets through, so no decoded character can be
// mistaken for it.
constexpr char32_t replacementNone = 0xFFFFFFFF;

// Decodes one code point at text[at], moving at past it; replacementNone when the
// sequence is malformed (then at moves one byte on).
char32_t decodeOne(std::string_view text, std::size_t& at) {
    // Needs at < text.size(). Without the cast, a byte such as 0xC3 would be negative where char
    // is signed and would pass the ASCII test below.
    const auto lead = static_cast<unsigned char>(text[at]);
    ++at;
    int continuation = 0;
    char32_t codePoint = 0;
    // The lowest code point that needs this many bytes; a result below it is an overlong form, as
    // C0 AF, which gives 0x2F where two bytes start at 0x80.
    char32_t smallest = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte without a lead, or 0xF8 and above: only this byte is used up.
        return replacementNone;
    }
    const std::size_t start = at;
    for (int i = 0; i < continuation; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            // Back to just after the lead byte, so that the byte that broke the sequence is
            // decoded on its own: in C3 41 the A is kept.
            at = start;
            return replacementNone;
        }
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
        ++at;
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) {
        return replacementNone; // overlong or not a character: skip the whole sequence
    }
    return codePoint;
}
} // namespace

std::uint8_t fromCodePoint(char32_t codePoint) {
    if (codePoint >= firstPrintable && codePoint <= lastAscii) {
        return static_cast<std::uint8_t>(codePoint);
    }
    // The index is the distance from upperHalfStart: 0xE9 is found at index 2 and becomes 0x82.
    for (int i = 0; i < static_cast<int>(upperHalf.size()); ++i) {
        if (upperHalf[i] == codePoint) {
            return static_cast<std::uint8_t>(upperHalfStart + i);
        }
    }
    return 0;
}

std::string fromUtf8(std::string_view utf8) {
    std::string characters;
    std::size_t at = 0;
    // decodeOne moves at on by at least one byte even when it fails, so the loop ends.
    while (at < utf8.size()) {
        const char32_t codePoint = decodeOne(utf8, at);
        if (codePoint == replacementNone) {
            continue;
        }
        if (const std::uint8_t character = fromCodePoint(codePoint); character != 0) {
            characters.push_back(static_cast<char>(character));
        }
    }
    return characters;
}

} // namespace cp437
