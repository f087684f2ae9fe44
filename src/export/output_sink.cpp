#include "export/output_sink.h"

namespace zemat {

void OutputSink::AddLine(std::string_view line) {
  bytes_ += line;
  bytes_ += "\r\n";
}

void OutputSink::AddLines(const std::vector<std::string>& lines) {
  for (const auto& line : lines) AddLine(line);
}

void OutputSink::Append(std::string_view bytes) { bytes_ += bytes; }

}  // namespace zemat
