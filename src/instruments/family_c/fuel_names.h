#pragma once
// The fuel names a family C instrument does not send: its records carry only a fuel number, and
// the program names the fuel from this built-in table in the instrument's language.
#include <string>

namespace zemat::family_c {

inline constexpr int kBuiltInFuelCount = 15;  // fuel numbers 0..14
inline constexpr int kLanguageCount = 5;      // language index 0..4 ("R1400")

// The name of `fuel` in language column `language`, padded with blanks on the right to the
// column's width (19, 17, 15, 20, 17). Empty for a fuel or language outside the table.
std::string BuiltInFuelName(int fuel, int language);

}  // namespace zemat::family_c
