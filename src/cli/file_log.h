#pragma once
// The communication log of --log FILE: every line sent ("<") and received (">"), with the time
// since the start, control characters made visible.
#include <chrono>
#include <fstream>
#include <string>

#include "link/line_log.h"

namespace zemat::cli {

class FileLog final : public LineLog {
 public:
  explicit FileLog(const std::string& path);
  bool IsOpen() const { return static_cast<bool>(out_); }
  bool Enabled() const override { return true; }
  void Add(const std::string& line) override;

 private:
  std::ofstream out_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// "R001\r" -> "R001\r" as the four characters R001 and the two characters \ r; other control
// bytes as \xNN. Bytes from 0x80 stay as they are.
std::string VisibleControls(const std::string& text);

}  // namespace zemat::cli
