#pragma once
// The user's row-number format ("%d", "No. %d") applied without printf: a format is used only
// when it holds exactly one "%d" and no other '%' than the literal "%%".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zemat {

// True when the text holds "%d" somewhere (the check made when the format is set).
bool ContainsRowNumberConversion(std::string_view format);
// The format with "%d" replaced by n and "%%" by '%'; nothing when the format has no "%d",
// more than one, or any other '%' sequence.
std::optional<std::string> ApplyRowNumberFormat(std::string_view format, int64_t n);

}  // namespace zemat
