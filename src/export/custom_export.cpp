#include "export/custom_export.h"

#include <algorithm>
#include <charconv>

#include "base/atomic_file.h"
#include "base/program_folder.h"
#include "export/export_date.h"
#include "export/export_selection.h"
#include "export/format_table.h"
#include "export/output_name.h"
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

std::string ExportResult::Message() const {
  if (target.empty()) return "Export failed: " + reason;
  return "Export failed: " + target + ": " + reason;
}

bool ExportRun::Has(TZorExportOptions option) const { return engine.Options.Has(option); }

void DocumentWriter::Deliver(ExportRun& run) { SaveOutput(run); }

void SaveOutput(const ExportRun& run) {
  if (auto failure = SaveFileAtomically(run.outputName, run.out.Bytes())) throw ExportFailure(*failure);
}

TZorCustomExport::TZorCustomExport(ExportDesk desk) : desk_(desk) {
  TempDir = SystemTempFolder();
  SaveDialogFolder = ProgramFolder();
  LocalTime = &LocalTimeNow;
}

TZorCustomExport::~TZorCustomExport() = default;

void TZorCustomExport::SetExportType(TZorExportType type) {
  exportType_ = type;
  exportTypes_.Include(type);
}

void TZorCustomExport::SetExportTypes(TZorExportTypeSet types) {
  exportTypes_ = types;
  exportTypes_.Include(exportType_);
}

bool TZorCustomExport::SetRowNumberFormat(const std::string& format) {
  if (!ContainsRowNumberConversion(format)) {
    desk_.messages.ShowError("The format has to contain %d string.");
    return false;
  }
  rowNumberFormat_ = format;
  return true;
}

void TZorCustomExport::RaiseError(TZorExportError error) {
  if (OnError) OnError(*this, error);
}

ExportResult TZorCustomExport::Execute() {
  ExportSelection selection(*this);
  if (!desk_.dialogs.RunExportSelection(selection)) return {ExportResult::Status::Cancelled, "", ""};
  // The clipboard needs no file name, so it never asks for one.
  if (exportType_ != TZorExportType::xtClipboard && FileName.empty() &&
      ExportStyle == TZorExportStyle::xsFile) {
    auto chosen = desk_.dialogs.AskSaveFileName(Messages.SaveTitle, FileFilter(), DefaultExtension(), SaveDialogFolder);
    if (!chosen) {
      RaiseError(TZorExportError::xeUserCancelled);
      return {ExportResult::Status::Cancelled, "", ""};
    }
    FileName = *chosen;
  }
  return Export();
}

ExportResult TZorCustomExport::Export() {
  using S = ExportResult::Status;
  if (!HasSource()) {
    RaiseError(TZorExportError::xeComponentIsNull);
    return {S::Failed, "", "there is no data source"};
  }
  BeginExport();
  if (exportType_ == TZorExportType::xtClipboard) {
    ExportResult result = ExportToFile("");
    EndExport();
    return result;
  }
  const bool view = ExportStyle == TZorExportStyle::xsView;
  if (!view && FileName.empty()) {
    RaiseError(TZorExportError::xeInvalidFileName);
    EndExport();
    return {S::Failed, "", "no file name was given"};
  }
  std::string ext = DefaultExtension();
  if (OnGetExtension) OnGetExtension(*this, ext);

  std::string name;
  if (view) {
    std::string reason;
    if (!ReserveViewName(TempDir, "ZOR", ext, name, reason)) {
      RaiseError(TZorExportError::xeGeneralExportError);
      EndExport();
      return {S::Failed, TempDir, reason};
    }
    reservedName_ = name;
  } else {
    name = ChangeFileExt(FileName, ext);
  }

  ExportResult result = ExportToFile(name);
  if (view) {
    reservedName_.clear();
    // Only a complete document is opened; the empty placeholder of a failed one goes away.
    if (result.status == S::Written) desk_.platform.OpenDocument(name);
    else RemoveFile(name);
  }
  EndExport();
  return result;
}

ExportResult TZorCustomExport::ExportToFile(const std::string& name) {
  using S = ExportResult::Status;
  const bool toClipboard = exportType_ == TZorExportType::xtClipboard;
  ExportResult result{S::Written, toClipboard ? "clipboard" : name, ""};

  if (OnBeginExport) OnBeginExport(*this);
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

    if (!toClipboard && name != reservedName_ && PathExists(name)) {
      bool canOverwrite = true;
      if (OnFileExist) OnFileExist(*this, name, canOverwrite);
      if (!canOverwrite) {
        RaiseError(TZorExportError::xeFileExist);
        throw ExportFailure("the file exists and may not be overwritten");
      }
    }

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
      run_ = &run;
      RunWalk(run, *writer, progress);
    }
  } catch (const std::exception& e) {
    result = {S::Failed, result.target, e.what()};
  } catch (...) {
    result = {S::Failed, result.target, "unexpected error"};
  }
  writer_ = nullptr;
  run_ = nullptr;
  if (result.Failed()) RaiseError(TZorExportError::xeGeneralExportError);

  if (progress) desk_.dialogs.HideExportProgress();
  if (empty) return {S::Empty, result.target, ""};
  if (OnEndExport) OnEndExport(*this);
  return result;
}

void TZorCustomExport::RunWalk(ExportRun& run, DocumentWriter& writer, bool progress) {
  writer.Prologue(run);

  std::string header;
  if (OnGetHeader) OnGetHeader(*this, walk_.RecordCount, header);
  writer.HeaderText(run, SplitLines(header));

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
    if (OnExport) OnExport(*this, static_cast<uint32_t>(walk_.CurrentRow), walk_.RecordCount, values, take);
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

  std::string footer;
  if (OnGetFooter) OnGetFooter(*this, walk_.RecordCount, footer);
  std::optional<std::string> dateLine;
  if (Options.Has(X::xoShowExportDate)) dateLine = Messages.CreatedText + " " + ExportDateTimeText(LocalTime());
  writer.Footer(run, SplitLines(footer), dateLine);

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

void TZorCustomExport::BuildRow(const TZorValues& values, bool header, bool numbered, ExportRow& row) {
  row.header = header;
  row.numbered = numbered && !header;
  row.rowNumber = row.numbered ? RowNumberText() : std::string();
  row.gridRow = header ? 0 : walk_.CurrentRow;
  const bool invisibles = Options.Has(X::xoExportInvisibles);
  const bool alignments = Options.Has(X::xoUseAlignments);
  size_t n = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const int col = static_cast<int>(i);
    const bool known = col < walk_.ColumnCount;
    // A value beyond the source's columns (an OnExport handler may add some) is asked afresh.
    if (!(known ? walk_.TakesPart[col] != 0 : invisibles || ColumnExported(col))) continue;
    if (n == row.cells.size()) row.cells.emplace_back();
    ExportCell& cell = row.cells[n++];
    cell.column = col;
    cell.value = values[i] ? std::string_view(*values[i]) : kNullText;
    cell.width = known ? walk_.Widths[col] : std::max(0, ColumnTextWidth(col));
    AssignCellText(cell.text, cell.value, cell.width);
    cell.alignment = known ? walk_.Alignments[col] : (alignments ? ColumnAlignment(col) : CellAlignment::None);
  }
  row.cells.resize(n);
}

std::string TZorCustomExport::WriteRow(const TZorValues& values, bool header, bool numbered) {
  if (!writer_ || !run_) return {};
  ExportRow row;
  BuildRow(values, header, numbered, row);
  return writer_->RowText(*run_, row);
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

std::string TZorCustomExport::DefaultExtension() const {
  if (exportType_ == TZorExportType::xtHTML)
    return HTML.Extension == TZorHTMLExtension::exHTM ? "HTM" : "HTML";
  return std::string(FormatOf(exportType_).extension);
}

std::string TZorCustomExport::FileFilter() const {
  const ExportFormat& format = FormatOf(exportType_);
  if (!format.filterName) return {};
  const std::string ext = DefaultExtension();
  std::string lower = ext;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Messages.DocumentFilter.*format.filterName + " (*." + lower + ")|*." + ext;
}

}  // namespace zemat
