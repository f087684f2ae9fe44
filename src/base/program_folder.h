#pragma once
// The folder of the running program: where the settings file, the help pages and the first save
// dialog look by default.
#include <string>

namespace zemat {

// The folder of the executable with a separator at the end ("./" when it cannot be found).
std::string ProgramFolder();

}  // namespace zemat
