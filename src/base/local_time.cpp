/*
 * Converts a time_t to the PC's local calendar time with the reentrant localtime_s or localtime_r,
 * which fill a local struct rather than a shared static one, and formats it with strftime.
 */
#include "base/local_time.h"

namespace zemat {

std::tm LocalTime(std::time_t when) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
  return local;
}

std::string LocalTimeText(std::time_t when, const char* format) {
  const std::tm local = LocalTime(when);
  char text[64];
  // strftime returns 0 when the text would not fit in 64 bytes, so an overlong result becomes an
  // empty string.
  const size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

}  // namespace zemat
