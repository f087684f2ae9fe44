// Fixed-width text: the TXT file, and the clipboard's text (the engine puts it on the clipboard).
#include <algorithm>

#include "export/custom_export.h"
#include "export/writers.h"

namespace zemat {
namespace {

// `Out` is an OutputSink or an InPlaceText.
template <typename Out>
void AppendPadded(Out& out, std::string_view text, int width, CellAlignment alignment) {
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  const size_t fill = text.size() < w ? w - text.size() : 0;
  size_t before = 0;
  if (alignment == CellAlignment::Right) before = fill;
  else if (alignment == CellAlignment::Centre) before = fill / 2;
  out.AppendFill(before, ' ');
  out.Append(text);
  out.AppendFill(fill - before, ' ');
}

class FixedWidthTextWriter : public DocumentWriter {
 public:
  Utf8Output TakesUtf8() const override { return Utf8Output::Plain; }
  bool UsesColumnWidths() const override { return true; }

  void CaptionRow(ExportRun& run, const ExportRow& row) override { AddRow(run, row); }

  void AfterCaptions(ExportRun& run, bool) override {
    // The rule stands under the captions, or first of all when captions are off.
    if (auto rule = run.engine.SeparatorLine(SeparatorKind::Header); !rule.empty()) run.out.AddLine(rule);
  }

  void DataRow(ExportRun& run, const ExportRow& row) override { AddRow(run, row); }

  void Footer(ExportRun& run, const std::optional<std::string>& dateLine) override {
    if (auto rule = run.engine.SeparatorLine(SeparatorKind::Footer); !rule.empty()) run.out.AddLine(rule);
    if (dateLine) run.out.AddLine(*dateLine);
  }

  // "-" times LineWidth.
  std::string Separator(const TZorCustomExport& engine) const override {
    return std::string(static_cast<size_t>(std::max(0, engine.LineWidth())), '-');
  }

 private:
  // Cells padded to their widths, one blank between neighbours; the row number right-aligned.
  // A row is at most its line width plus its texts (a text longer than its width is not cut);
  // a row wider than the sink's buffer (a huge width override) streams piece by piece.
  static void AddRow(ExportRun& run, const ExportRow& row) {
    const WalkState& walk = run.engine.Walk();
    const int numberWidth = walk.RowNumberWidth;
    const bool numberColumn = run.Has(TZorExportOptions::xoRowNumbers);
    auto write = [&](auto& out) {
      if (row.numbered) {
        AppendPadded(out, row.rowNumber, numberWidth, CellAlignment::Right);
        out.Append(' ');
      } else if (row.header && numberColumn) {
        out.AppendFill(static_cast<size_t>(numberWidth) + 1, ' ');
      }
      for (size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0) out.Append(' ');
        const ExportCell& cell = row.cells[i];
        AppendPadded(out, cell.text, cell.width, cell.alignment);
      }
      out.Append(std::string_view("\r\n", 2));
    };
    // 16 more for the last short fill (InPlaceText::AppendFill).
    const size_t most = static_cast<size_t>(std::max(0, walk.LineWidth)) + static_cast<size_t>(numberWidth) +
                        row.textBytes + row.cells.size() + 4 + 16;
    if (most <= OutputSink::kCapacity) run.out.Put(most, write);
    else write(run.out);
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeTxtWriter() { return std::make_unique<FixedWidthTextWriter>(); }

}  // namespace zemat
