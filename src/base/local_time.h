#pragma once
// The PC's local time, the one a technician reads on the wall clock, in the forms the program shows.
#include <ctime>
#include <string>

namespace zemat {

// `when` broken down in the local time zone.
std::tm LocalTime(std::time_t when);
// `when` in local time through strftime's `format` ("%d.%m.%Y %H:%M").
std::string LocalTimeText(std::time_t when, const char* format);

}  // namespace zemat
