// Reads the first field of a title file. A quoted field runs to the next double quote
// and keeps commas and line ends; an unquoted one ends at a comma or a carriage return,
// loses its line feeds and is trimmed of blanks.
#include "titles/field_reader.h"

namespace {

constexpr char blank = ' ';
// Removed from the front of an unquoted field; only blanks from its end.
constexpr std::string_view blanksAndTabs = " \t";
constexpr char quote = '"';
constexpr char comma = ',';
constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char nul = '\0';
constexpr char endOfFile = '\x1A';

// Everything after the end-of-file byte is as if it were not there.
std::string_view upToEndOfFile(std::string_view bytes) {
    return bytes.substr(0, bytes.find(endOfFile));
}

std::string readQuoted(std::string_view rest) {
    std::string field;
    for (const char byte : rest.substr(0, rest.find(quote))) {
        if (byte != nul) {
            field += byte;
        }
    }
    return field;
}

std::string readUnquoted(std::string_view rest) {
    std::string field;
    char previous = nul;
    for (const char byte : rest) {
        const bool lineFeedBefore = previous == lineFeed;
        previous = byte;
        if (byte == comma || (byte == carriageReturn && !lineFeedBefore)) {
            break;
        }
        if (byte != lineFeed && byte != carriageReturn && byte != nul) {
            field += byte;
        }
    }
    const auto first = field.find_first_not_of(blanksAndTabs);
    if (first == std::string::npos) {
        return {};
    }
    field.erase(0, first);
    field.erase(field.find_last_not_of(blank) + 1);
    return field;
}

} // namespace

std::optional<std::string> readFirstField(std::string_view bytes) {
    const std::string_view file = upToEndOfFile(bytes);
    const auto start = file.find_first_not_of(blank);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    if (file[start] == quote) {
        return readQuoted(file.substr(start + 1));
    }
    return readUnquoted(file.substr(start));
}
