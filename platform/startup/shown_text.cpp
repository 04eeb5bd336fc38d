// The escapes of shown text, and the UTF-8 sequences that pass as they are.
#include "platform/startup/shown_text.h"
#include <cstdio>

namespace desktop {

namespace {
constexpr unsigned char firstPrintable = 0x20;
constexpr unsigned char deleteCharacter = 0x7F;

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence of a printable character starting at
// `at`, or 0 for a byte that starts none (a stray byte, a cut or overlong sequence, a
// surrogate, or a control character of the C1 range).
std::size_t printableSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead >= firstPrintable && lead < deleteCharacter) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t offset = 2; offset < length; ++offset) {
        if (!continuation(byte(offset))) {
            return 0;
        }
    }
    // U+0080 to U+009F, the C1 controls.
    if (lead == 0xC2 && byte(1) < 0xA0) {
        return 0;
    }
    return length;
}

std::string escaped(unsigned char byte) {
    switch (byte) {
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case '\\':
        return "\\\\";
    default:
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", byte);
        return code;
    }
}
} // namespace

std::string shownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = text[at] == '\\' ? 0 : printableSequence(text, at);
        if (length == 0) {
            shown += escaped(static_cast<unsigned char>(text[at]));
            ++at;
        } else {
            shown.append(text.substr(at, length));
            at += length;
        }
    }
    return shown;
}

} // namespace desktop
