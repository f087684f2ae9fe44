#pragma once
// Where a writer puts its document: one growing byte buffer. Text formats add lines (each ends
// in CR LF, the line end every reader of these files expects); binary formats append bytes.
#include <string>
#include <string_view>
#include <vector>

namespace zemat {

class OutputSink {
 public:
  // The line followed by CR LF.
  void AddLine(std::string_view line);
  // Each of the lines followed by CR LF.
  void AddLines(const std::vector<std::string>& lines);
  // Raw bytes, no line end.
  void Append(std::string_view bytes);
  void Append(char byte) { bytes_ += byte; }
  const std::string& Bytes() const { return bytes_; }
  bool Empty() const { return bytes_.empty(); }
  void Clear() { bytes_.clear(); }

 private:
  std::string bytes_;
};

}  // namespace zemat
