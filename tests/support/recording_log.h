#pragma once
// A communication log that keeps its lines for a test to read.
#include <string>
#include <vector>

#include "link/line_log.h"

namespace zemat::testing {

class RecordingLog final : public LineLog {
 public:
  bool enabled = true;
  std::vector<std::string> lines;
  bool Enabled() const override { return enabled; }
  void Add(const std::string& line) override { lines.push_back(line); }
};

}  // namespace zemat::testing
