#pragma once
// Where the exchanges write their communication log ("<" sent, ">" received). The window shows it
// in the communication window; the command line writes it to the --log file.
#include <string>

namespace zemat {

class LineLog {
 public:
  virtual ~LineLog() = default;
  // False while nobody looks: the exchange then skips building log lines.
  virtual bool Enabled() const = 0;
  virtual void Add(const std::string& line) = 0;
};

}  // namespace zemat
