// The field reader of the title files, as a table of byte fixtures.
#include "titles/field_reader.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// One fixture: the bytes of a file and the field expected from them. An empty string and no value
// are different results: a lone CR LF holds an empty name, a file of blanks holds no field.
struct FieldCase {
    const char* label;
    std::string bytes;
    std::optional<std::string> field; // nothing: the file holds no field
};

// The NUL rows need the s suffix, because a plain literal converted to std::string stops at its
// first NUL. The literals with ce after 0x1A are split, because a hex escape takes in all hex
// digits that follow and would swallow them. In the row Alice, LF, Bob, CR LF, Carol the LF is
// dropped and joins the lines, then the CR ends the field: AliceBob.
const std::vector<FieldCase> fieldCases = {
    {"quoted name with CR LF", "\"Alice\"\r\n", "Alice"},
    {"empty quoted name", "\"\"\r\n", ""},
    {"unquoted name with a comma ends at the comma", "Smith, Bob\r\n", "Smith"},
    {"quoted name keeps its comma", "\"Smith, Bob\"\r\n", "Smith, Bob"},
    {"empty first line is an empty name", "\r\nAlice\r\n", ""},
    {"blanks only", "     ", std::nullopt},
    {"zero bytes", "", std::nullopt},
    {"blanks, then the end-of-file byte", "   \x1A\"Alice\"", std::nullopt},
    {"a tab is not skipped before the field: an empty name", "\t\r\n", ""},
    {"blanks and tabs around an unquoted name", "  \t Alice  \r\n", "Alice"},
    {"only blanks are taken off the end", " Alice\t \r\n", "Alice\t"},
    {"blanks inside quotes remain", "  \"  Alice  \"  \r\n", "  Alice  "},
    {"LF line ends: a single name", "Alice\n", "Alice"},
    {"LF line ends: further lines join the field", "Alice\nBob\nCarol", "AliceBobCarol"},
    {"joined lines end at a CR", "Alice\nBob\r\nCarol", "AliceBob"},
    {"a CR straight after an LF is dropped too", "Alice\n\rBob\rCarol", "AliceBob"},
    {"joined lines end at a comma", "Alice\nBob,Carol", "AliceBob"},
    {"inner quote: only the part before it", "\"Al\"ice\"\r\n", "Al"},
    {"quoted field keeps CR and LF", "\"Al\r\nice\"\r\n", "Al\r\nice"},
    {"quoted field without a closing quote runs to the end", "\"Alice\r\n", "Alice\r\n"},
    {"NUL dropped from a quoted field", "\"Al\0ice\"\r\n"s, "Alice"},
    {"NUL dropped from an unquoted field", "Al\0ice\r\n"s, "Alice"},
    {"0x1A ends an unquoted name",
     "Ali\x1A"
     "ce\r\n",
     "Ali"},
    {"0x1A ends a quoted name without its closing quote",
     "\"Ali\x1A"
     "ce\"\r\n",
     "Ali"},
    {"a file that is only the end-of-file byte", "\x1A", std::nullopt},
    {"everything after the field is ignored", "\"Alice\"\r\n\"Bob\"\r\n", "Alice"},
    {"8-bit characters pass unchanged", "\"J\x94rg\"\r\n", "J\x94rg"},
};

TEST(FieldReader, ReadsTheFirstFieldOfEachFixture) {
    for (const FieldCase& row : fieldCases) {
        const std::optional<std::string> field = readFirstField(row.bytes);
        // Rows without a field finish here, since *row.field below may not be read when it is
        // empty.
        if (!row.field) {
            EXPECT_FALSE(field.has_value())
                << row.label << ": read \"" << field.value_or("") << "\" where there is no field";
            continue;
        }
        // An ASSERT, because reading *field from an empty optional is undefined. It ends the whole
        // test, whereas a wrong text below is noted and the next row still runs.
        ASSERT_TRUE(field.has_value()) << row.label << ": no field";
        EXPECT_EQ(*field, *row.field) << row.label;
    }
}

} // namespace
