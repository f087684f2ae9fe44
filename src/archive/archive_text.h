#pragma once
// How the archive writes the program's values into its columns: Windows-1252 texts as UTF-8 (so
// that any SQLite tool reads them), families and completeness states as words.
#include <optional>
#include <string>
#include <string_view>

#include "table/family.h"
#include "table/readout.h"

namespace zemat {

// Windows-1252 as UTF-8, losslessly: the five bytes the code page leaves undefined become the
// control characters of the same number, so that StoredToText gives every byte back.
std::string TextToStored(std::string_view text);
// The reverse; a character that Windows-1252 lacks becomes '?'.
std::string StoredToText(std::string_view stored);

// "a", "b", "c" (the command line's family ids).
std::string FamilyWord(Family family);
std::optional<Family> FamilyFromWord(std::string_view word);

// "complete", "cancelled", "interrupted", "failed".
std::string StateName(Completeness::State state);
std::optional<Completeness::State> StateFromName(std::string_view name);

}  // namespace zemat
