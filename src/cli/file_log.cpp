/*
 * Writes the --log file: each line is stamped with the seconds since the FileLog was created, its
 * control bytes are escaped, and it is flushed at once.
 */
#include "cli/file_log.h"

#include <cstdio>

namespace zemat::cli {

// Opens in append and binary mode, so earlier runs stay in the file and line ends are not
// translated.
FileLog::FileLog(const std::string& path) : out_(path, std::ios::binary | std::ios::app) {}

void FileLog::Add(const std::string& line) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
  char stamp[32];
  // 1234 ms gives "    1.234 ": nine characters wide with three decimals.
  std::snprintf(stamp, sizeof stamp, "%9.3f ", static_cast<double>(ms) / 1000.0);
  out_ << stamp << VisibleControls(line) << '\n';
  out_.flush();  // the log is for finding out what happened, also when the program is killed
}

std::string VisibleControls(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else if (b < 32 || b == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else out += c;
  }
  return out;
}

}  // namespace zemat::cli
