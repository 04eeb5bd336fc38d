// The rules that turn a typed answer line into a number or a text.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct NumberAnswer {
    enum class Status { accepted, rejected, overflow };
    Status status = Status::rejected;
    float value = 0;
};

// Blanks anywhere ignored, optional sign, digits, point, D or E exponent; empty is 0.
NumberAnswer parseNumberAnswer(std::string_view line);
// Leading blanks dropped; a quoted text, or the rest of the line without trailing
// spaces and without a comma. Empty when rejected.
std::optional<std::string> parseTextAnswer(std::string_view line);
