#pragma once
// The export-date line's clock text: the local date and time as the program's users read it,
// "dd.mm.yyyy hh:mm:ss".
#include <ctime>
#include <string>

namespace zemat {

std::string ExportDateTimeText(const std::tm& local);
// The current local time.
std::tm LocalTimeNow();

}  // namespace zemat
