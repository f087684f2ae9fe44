#pragma once
// The database a simulated "QVR 310" starts with: a built-in one that has every line type, or
// one read from a text file (format in sim/README.md).
#include <optional>
#include <string>
#include <vector>

#include "sim/family_a_model.h"

namespace zemat::sim::family_a {

// Customers with a corrected draft, a full test series with its average, an unknown line type,
// readings left out, a fuel number beyond the table and an empty entry.
std::vector<Entry> DefaultDatabase();

// One database line per text line; a line beginning with "X" ends an entry; lines beginning
// with "#" and blank lines are skipped; a last entry without "X" gets one. Nothing (and `error`
// set) when the file cannot be read or a line holds a CR.
std::optional<std::vector<Entry>> LoadDatabase(const std::string& path, std::string* error);

}  // namespace zemat::sim::family_a
