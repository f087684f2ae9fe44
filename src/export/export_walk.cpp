// The walk every document writer plugs into: the columns are prepared once, then the caption row
// and every data row are built and handed to the writer of the chosen format.
#include <algorithm>
#include <charconv>

#include "base/atomic_file.h"
#include "export/custom_export.h"
#include "export/export_date.h"
#include "export/format_table.h"
#include "export/row_number_format.h"

namespace zemat {
namespace {

using X = TZorExportOptions;

constexpr std::string_view kNullText = "** NULL **";
// A width override beyond this is taken as this many characters (keeps sums in range).
constexpr int kMaxColumnWidth = 1 << 20;

// A ColumnWidths line that reads as an integer: optional leading blanks, optional sign, digits.
std::optional<int> ReadWidth(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return std::clamp(value, 0, kMaxColumnWidth);
}

std::string RowNumberOrPlain(const std::string& format, int64_t n) {
  if (auto text = ApplyRowNumberFormat(format, n)) return *std::move(text);
  return std::to_string(n);  // a format that cannot be applied falls back to "%d"
}

}  // namespace

bool ExportRun::Has(TZorExportOptions option) const { return engine.Options.Has(option); }

void DocumentWriter::Deliver(ExportRun& run) { SaveOutput(run); }

void SaveOutput(const ExportRun& run) {
  if (auto failure = SaveFileAtomically(run.outputName, run.out.Bytes())) throw ExportFailure(*failure);
}

ExportResult TZorCustomExport::ExportToFile(const std::string& name) {
  using S = ExportResult::Status;
  const bool toClipboard = exportType_ == TZorExportType::xtClipboard;
  ExportResult result{S::Written, toClipboard ? "clipboard" : name, ""};

  OutputSink out;
  walk_ = WalkState{};
  walk_.RecordCount = RecordCount();
  const bool progress = Options.Has(X::xoShowProgress);
  if (progress)
    desk_.dialogs.ShowExportProgress(Messages.Caption, Messages.Text, Messages.Width, Messages.Height,
                                     static_cast<int>(std::min<uint32_t>(walk_.RecordCount, INT32_MAX)));

  bool empty = false;
  try {
    const ExportFormat& format = FormatOf(exportType_);
    std::unique_ptr<DocumentWriter> writer = format.makeWriter ? format.makeWriter() : nullptr;
    if (!writer) throw ExportFailure("the format \"" + std::string(format.itemText) + "\" cannot be written");

    walk_.CurrentRow = 0;
    walk_.ExportedRows = 0;
    walk_.SylkLine = 1;
    First();
    PrepareColumns();
    if (walk_.ColumnCount == 0) {
      empty = true;
    } else {
      ExportRun run{*this, desk_, out, toClipboard ? std::string() : name};
      writer_ = writer.get();
      RunWalk(run, *writer, progress);
    }
  } catch (const std::exception& e) {
    result = {S::Failed, result.target, e.what()};
  } catch (...) {
    result = {S::Failed, result.target, "unexpected error"};
  }
  writer_ = nullptr;

  if (progress) desk_.dialogs.HideExportProgress();
  if (empty) return {S::Empty, result.target, ""};
  return result;
}

void TZorCustomExport::RunWalk(ExportRun& run, DocumentWriter& writer, bool progress) {
  writer.Prologue(run);

  ExportRow row;
  const bool captions = Options.Has(X::xoShowHeader);
  if (captions) {
    TZorValues values(walk_.ColumnCount);
    for (int i = 0; i < walk_.ColumnCount; ++i)
      values[i] = static_cast<size_t>(i) < Captions.size() ? Captions[i] : ColumnCaption(i);
    BuildRow(values, true, false, row);
    writer.CaptionRow(run, row);
    ++walk_.SylkLine;
  }
  writer.AfterCaptions(run, captions);

  const bool selectedOnly = Options.Has(X::xoSelectedRowsOnly);
  const bool numbered = Options.Has(X::xoRowNumbers);
  TZorValues values;
  while (!Eof()) {
    GetRowValues(values);
    const bool take = selectedOnly ? RowSelected(walk_.CurrentRow) : true;
    if (progress) desk_.dialogs.SetExportProgress(walk_.CurrentRow);
    if (take) {
      BuildRow(values, false, numbered, row);
      writer.DataRow(run, row);
      ++walk_.SylkLine;
      ++walk_.ExportedRows;
    }
    ++walk_.CurrentRow;
  }
  writer.TableEnd(run);

  std::optional<std::string> dateLine;
  if (Options.Has(X::xoShowExportDate)) dateLine = Messages.CreatedText + " " + ExportDateTimeText(LocalTime());
  writer.Footer(run, dateLine);

  writer.Deliver(run);
}

// Everything that stays the same for all rows is taken once: the column count, which columns
// take part, their widths (the natural width is a scan of the whole source) and alignments.
void TZorCustomExport::PrepareColumns() {
  const int count = std::max(0, ColumnCount());
  walk_.ColumnCount = count;
  walk_.Widths.assign(count, 0);
  walk_.TakesPart.assign(count, 0);
  walk_.Alignments.assign(count, CellAlignment::None);
  const bool invisibles = Options.Has(X::xoExportInvisibles);
  const bool alignments = Options.Has(X::xoUseAlignments);
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    walk_.TakesPart[i] = invisibles || ColumnExported(i);
    walk_.Widths[i] = WidthOf(i);
    if (alignments) walk_.Alignments[i] = ColumnAlignment(i);
    if (walk_.TakesPart[i]) {
      sum = std::min(sum + walk_.Widths[i], INT32_MAX / 2);
    }
  }
  walk_.RowNumberWidth =
      static_cast<int>(RowNumberOrPlain(rowNumberFormat_, static_cast<int64_t>(walk_.RecordCount)).size());
  walk_.LineWidth = Options.Has(X::xoRowNumbers) ? sum + count + walk_.RowNumberWidth : sum + count - 1;
}

int TZorCustomExport::WidthOf(int col) {
  if (col < walk_.ColumnCount && static_cast<size_t>(col) < ColumnWidths.size())
    if (auto width = ReadWidth(ColumnWidths[col])) return *width;
  return std::max(0, ColumnTextWidth(col));
}

// Values beyond the source's column count have no column to go into and are left out.
void TZorCustomExport::BuildRow(const TZorValues& values, bool header, bool numbered, ExportRow& row) {
  row.header = header;
  row.numbered = numbered && !header;
  row.rowNumber = row.numbered ? RowNumberText() : std::string();
  row.gridRow = header ? 0 : walk_.CurrentRow;
  const size_t count = std::min(values.size(), static_cast<size_t>(walk_.ColumnCount));
  size_t n = 0;
  for (size_t col = 0; col < count; ++col) {
    if (!walk_.TakesPart[col]) continue;
    if (n == row.cells.size()) row.cells.emplace_back();
    ExportCell& cell = row.cells[n++];
    cell.column = static_cast<int>(col);
    cell.value = values[col] ? std::string_view(*values[col]) : kNullText;
    cell.width = walk_.Widths[col];
    AssignCellText(cell.text, cell.value, cell.width);
    cell.alignment = walk_.Alignments[col];
  }
  row.cells.resize(n);
}

void TZorCustomExport::AssignCellText(std::string& out, std::string_view value, int width) const {
  if (Options.Has(X::xoTruncate) && width > 0 && static_cast<size_t>(width) < value.size()) {
    const size_t keep = static_cast<size_t>(std::max<int64_t>(0, int64_t{width} - int64_t(TruncateSymbol.size())));
    out.assign(value.substr(0, keep));
    out += TruncateSymbol;
  } else {
    out.assign(value);
  }
}

std::string TZorCustomExport::CellText(const TZorValue& value, int width) const {
  std::string text;
  AssignCellText(text, value ? std::string_view(*value) : kNullText, width);
  return text;
}

std::string TZorCustomExport::RowNumberText() const {
  return RowNumberOrPlain(rowNumberFormat_, int64_t{walk_.ExportedRows} + 1);
}

std::string TZorCustomExport::SeparatorLine(SeparatorKind kind) const {
  const auto option = kind == SeparatorKind::Header ? X::xoHeaderLine : X::xoFooterLine;
  if (!Options.Has(option) || !writer_) return {};
  return writer_->Separator(*this);
}

}  // namespace zemat
