#include "export/writer_txt.h"

#include <algorithm>

#include "export/custom_export.h"
#include "export/writers.h"

namespace zemat {
namespace {

void AppendPadded(std::string& line, std::string_view text, int width, CellAlignment alignment) {
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  const size_t fill = text.size() < w ? w - text.size() : 0;
  size_t before = 0;
  if (alignment == CellAlignment::Right) before = fill;
  else if (alignment == CellAlignment::Centre) before = fill / 2;
  line.append(before, ' ');
  line += text;
  line.append(fill - before, ' ');
}

}  // namespace

void FixedWidthTextWriter::CaptionRow(ExportRun& run, const ExportRow& row) { run.out.AddLine(RowText(run, row)); }

void FixedWidthTextWriter::AfterCaptions(ExportRun& run, bool) {
  // The rule stands under the captions, or first of all when captions are off.
  if (auto rule = run.engine.SeparatorLine(SeparatorKind::Header); !rule.empty()) run.out.AddLine(rule);
}

void FixedWidthTextWriter::DataRow(ExportRun& run, const ExportRow& row) { run.out.AddLine(RowText(run, row)); }

void FixedWidthTextWriter::Footer(ExportRun& run, const std::optional<std::string>& dateLine) {
  if (auto rule = run.engine.SeparatorLine(SeparatorKind::Footer); !rule.empty()) run.out.AddLine(rule);
  if (dateLine) run.out.AddLine(*dateLine);
}

std::string FixedWidthTextWriter::RowText(const ExportRun& run, const ExportRow& row) {
  const WalkState& walk = run.engine.Walk();
  std::string line;
  line.reserve(static_cast<size_t>(std::max(0, walk.LineWidth)) + 2);
  if (row.numbered) {
    AppendPadded(line, row.rowNumber, walk.RowNumberWidth, CellAlignment::Right);
    line += ' ';
  } else if (row.header && run.Has(TZorExportOptions::xoRowNumbers)) {
    line.append(static_cast<size_t>(walk.RowNumberWidth) + 1, ' ');
  }
  for (size_t i = 0; i < row.cells.size(); ++i) {
    if (i > 0) line += ' ';
    const ExportCell& cell = row.cells[i];
    AppendPadded(line, cell.text, cell.width, cell.alignment);
  }
  return line;
}

std::string FixedWidthTextWriter::Separator(const TZorCustomExport& engine) const {
  return std::string(static_cast<size_t>(std::max(0, engine.LineWidth())), '-');
}

std::unique_ptr<DocumentWriter> MakeTxtWriter() { return std::make_unique<FixedWidthTextWriter>(); }

}  // namespace zemat
