/*
 * Formats a std::tm as zero-padded, day-first clock text and reads the current local time with
 * each platform's reentrant conversion call.
 */
#include "export/export_date.h"

#include <cstdio>

namespace zemat {

std::string ExportDateTimeText(const std::tm& t) {
  char buf[64];
  // std::tm counts months from 0 and years from 1900.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

}  // namespace zemat
