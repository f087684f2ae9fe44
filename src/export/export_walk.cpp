// The walk every document writer plugs into: the columns are prepared once, then the caption row
// and every data row are built, as views of the source's texts, and handed to the writer of the
// chosen format, whose bytes stream into the document's file (or memory, or the clipboard).
#include <algorithm>
#include <charconv>

#include "export/custom_export.h"
#include "export/export_date.h"
#include "export/format_table.h"
#include "export/row_number_format.h"

namespace zemat {
namespace {

using X = TZorExportOptions;

// Stands for a value the source reports as absent; it is then cut and counted like any other text.
constexpr std::string_view kNullText = "** NULL **";
// A width override beyond this is taken as this many characters (keeps sums in range).
constexpr int kMaxColumnWidth = 1 << 20;

// A ColumnWidths line that reads as an integer: optional leading blanks, optional sign, digits.
std::optional<int> ReadWidth(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Only a plus is stripped here, because std::from_chars takes a leading minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters, a blank line and a number too large for int all give nothing, so the
  // natural width applies; "-5" clamps to 0 and "5000000" to 1048576.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return std::clamp(value, 0, kMaxColumnWidth);
}

std::string RowNumberOrPlain(const std::string& format, int64_t n) {
  if (auto text = ApplyRowNumberFormat(format, n)) return *std::move(text);
  // An empty optional means the format was refused.
  return std::to_string(n);  // a format that cannot be applied falls back to "%d"
}

// The stream of a writer that makes its own file: nothing may arrive here.
class NoStream final : public ByteTarget {
 public:
  // The exception reaches the catch in WriteDocument, so the export fails instead of writing to
  // nowhere.
  void Write(std::string_view) override { throw ExportFailure("the writer makes its own file"); }
};

}  // namespace

bool ExportRun::Has(TZorExportOptions option) const { return engine.Options.Has(option); }

ExportResult TZorCustomExport::ExportToFile(const std::string& name) {
  // The clipboard ignores the name: the text is collected in memory and handed over at the end.
  if (exportType_ == TZorExportType::xtClipboard) return WriteDocument(Destination::Clipboard, "", nullptr);
  return WriteDocument(Destination::File, name, nullptr);
}

ExportResult TZorCustomExport::ExportToMemory(std::string& document) {
  // Cleared first, so an empty or failed export leaves an empty string and not an earlier
  // document.
  document.clear();
  return WriteDocument(Destination::Memory, "", &document);
}

ExportResult TZorCustomExport::WriteDocument(Destination destination, const std::string& name, std::string* memory) {
  using S = ExportResult::Status;
  // The target starts as "clipboard" or the given name, and file exports replace it with the
  // writer's output name once that is known.
  ExportResult result{S::Written, destination == Destination::Clipboard ? "clipboard" : name, ""};

  // A fresh WalkState keeps nothing from the previous export; RecordCount is read before the
  // progress window, whose maximum is capped at INT32_MAX.
  walk_ = WalkState{};
  walk_.RecordCount = RecordCount();
  const bool progress = Options.Has(X::xoShowProgress);
  if (progress)
    desk_.dialogs.ShowExportProgress(Messages.Caption, Messages.Text, Messages.Width, Messages.Height,
                                     static_cast<int>(std::min<uint32_t>(walk_.RecordCount, INT32_MAX)));

  // A source without columns opens no file, writes nothing and is reported as Empty after the
  // cleanup below.
  bool empty = false;
  try {
    const ExportFormat& format = FormatOf(exportType_);
    std::unique_ptr<DocumentWriter> writer = format.makeWriter ? format.makeWriter() : nullptr;
    if (!writer) throw ExportFailure("the format \"" + std::string(format.itemText) + "\" cannot be written");

    walk_.CurrentRow = 0;
    walk_.ExportedRows = 0;
    walk_.SylkLine = 1;
    First();
    // The natural width is measured only when the writer lays out widths or truncation needs one;
    // otherwise an unset width stays 0.
    PrepareColumns(writer->UsesColumnWidths() || Options.Has(X::xoTruncate));
    if (walk_.ColumnCount == 0) {
      empty = true;
    } else {
      // A file gets the writer's own name; a writer that makes its own file gets the throwing
      // stream; clipboard and memory collect in inMemory, which own-file writers cannot use.
      const bool ownFile = writer->MakesOwnFile();
      MemoryTarget inMemory;
      FileTarget file;
      NoStream noStream;
      ByteTarget* target = &inMemory;
      std::string outputName;
      if (destination == Destination::File) {
        outputName = writer->OutputName(name);
        result.target = outputName;
        if (ownFile) {
          target = &noStream;
        } else {
          file.Open(outputName);
          target = &file;
        }
      } else if (ownFile) {
        throw ExportFailure("this format is written to files only");
      }

      // UTF-8 wraps the target only for files and memory, and only when the writer accepts it; the
      // writer decides on the byte order mark.
      std::optional<Utf8Target> utf8;
      const Utf8Output utf8Output = writer->TakesUtf8();
      if (TextEncoding == TZorTextEncoding::teUtf8 && destination != Destination::Clipboard &&
          utf8Output != Utf8Output::Never) {
        utf8.emplace(*target, utf8Output == Utf8Output::WithByteOrderMark);
        target = &*utf8;
      }
      OutputSink out(*target);
      ExportRun run{*this, desk_, out, outputName};
      // Set for the walk so that SeparatorLine can reach the writer, and reset on every path after
      // the try.
      writer_ = writer.get();
      RunWalk(run, *writer, progress);
      // Flushed before the delivery below, which uses what has reached the target.
      out.Flush();
      switch (destination) {
        case Destination::File:
          // An exception skips Commit, so a file is committed only after a complete walk.
          if (!ownFile) file.Commit();
          break;
        case Destination::Clipboard: DeliverToClipboard(inMemory.Bytes()); break;
        case Destination::Memory: *memory = std::move(inMemory.Bytes()); break;
      }
    }
  } catch (const std::exception& e) {
    // Any throw from the writer, the file or the clipboard becomes Failed with its message; the
    // target keeps whatever was set before.
    result = {S::Failed, result.target, e.what()};
  } catch (...) {
    result = {S::Failed, result.target, "unexpected error"};
  }
  writer_ = nullptr;
  // Counts the data rows written before the end or the failure.
  result.rows = walk_.ExportedRows;

  if (progress) desk_.dialogs.HideExportProgress();
  if (empty) return {S::Empty, result.target, ""};
  return result;
}

void TZorCustomExport::DeliverToClipboard(const std::string& text) {
  // The throw turns the export into Failed; the confirmation appears only after a successful copy.
  if (!desk_.platform.SetClipboardText(text)) throw ExportFailure("the clipboard could not be opened");
  if (Options.Has(X::xoClipboardMessage)) desk_.messages.ShowInfo(Messages.CopiedToClipboard);
}

void TZorCustomExport::RunWalk(ExportRun& run, DocumentWriter& writer, bool progress) {
  writer.Prologue(run);

  ExportRow row;
  // Captions supplied by the caller take priority column by column: with two Captions over four
  // columns, columns 2 and 3 come from ColumnCaption.
  const bool captions = Options.Has(X::xoShowHeader) || writer.AlwaysNeedsCaptions();
  if (captions) {
    captions_.resize(walk_.ColumnCount);
    TZorValues values(walk_.ColumnCount);
    for (int i = 0; i < walk_.ColumnCount; ++i) {
      captions_[i] = static_cast<size_t>(i) < Captions.size() ? Captions[i] : ColumnCaption(i);
      values[i] = captions_[i];
    }
    BuildRow(values, true, false, row);
    writer.CaptionRow(run, row);
    // SylkLine starts at 1 and counts every row given to the writer, the caption row included.
    ++walk_.SylkLine;
  }
  writer.AfterCaptions(run, captions);

  const bool selectedOnly = Options.Has(X::xoSelectedRowsOnly);
  const bool numbered = Options.Has(X::xoRowNumbers);
  TZorValues values;
  while (!Eof()) {
    // Values are read for every row, including rows left out, so CurrentRow stays the source row
    // index while ExportedRows numbers the written rows without gaps.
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
  // The order is fixed: table end, then the footer with the optional date line, then Finish.
  writer.TableEnd(run);

  std::optional<std::string> dateLine;
  if (Options.Has(X::xoShowExportDate)) dateLine = Messages.CreatedText + " " + ExportDateTimeText(LocalTime());
  writer.Footer(run, dateLine);

  writer.Finish(run);
}

// Everything that stays the same for all rows is taken once: the column count, which columns
// take part, their widths (the natural width, a scan of the whole source, only when wanted) and
// alignments.
void TZorCustomExport::PrepareColumns(bool naturalWidths) {
  // A negative count becomes 0 and the export ends as Empty.
  const int count = std::max(0, ColumnCount());
  walk_.ColumnCount = count;
  walk_.Widths.assign(count, 0);
  walk_.TakesPart.assign(count, 0);
  walk_.Alignments.assign(count, CellAlignment::None);
  cutTexts_.assign(count, std::string());
  const bool invisibles = Options.Has(X::xoExportInvisibles);
  const bool alignments = Options.Has(X::xoUseAlignments);
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    walk_.TakesPart[i] = invisibles || ColumnExported(i);
    walk_.Widths[i] = WidthOf(i, naturalWidths);
    if (alignments) walk_.Alignments[i] = ColumnAlignment(i);
    if (walk_.TakesPart[i]) {
      sum = std::min(sum + walk_.Widths[i], INT32_MAX / 2);
    }
  }
  rowCells_.clear();
  for (int i = 0; i < count; ++i) {
    if (!walk_.TakesPart[i]) continue;
    ExportCell cell;
    cell.column = i;
    cell.width = walk_.Widths[i];
    cell.alignment = walk_.Alignments[i];
    rowCells_.push_back(cell);
  }
  // The widest row number is taken from the record count: with a plain format, 1500 records give
  // "1500", which is 4 characters wide.
  walk_.RowNumberWidth =
      static_cast<int>(RowNumberOrPlain(rowNumberFormat_, static_cast<int64_t>(walk_.RecordCount)).size());
  // count includes columns that take no part. With widths 10 and 20 the line is 31 characters, or
  // 35 with row numbers 3 characters wide.
  walk_.LineWidth = Options.Has(X::xoRowNumbers) ? sum + count + walk_.RowNumberWidth : sum + count - 1;
}

int TZorCustomExport::WidthOf(int col, bool natural) {
  // An override wins only when it reads as an integer; otherwise the width is natural or 0.
  if (col < walk_.ColumnCount && static_cast<size_t>(col) < ColumnWidths.size())
    if (auto width = ReadWidth(ColumnWidths[col])) return *width;
  return natural ? std::max(0, ColumnTextWidth(col)) : 0;
}

// Values beyond the source's column count have no column to go into and are left out, and so
// are the columns beyond the values a source gave. The cells point into the values; only a cut
// text is copied.
void TZorCustomExport::BuildRow(const TZorValues& values, bool header, bool numbered, ExportRow& row) {
  row.header = header;
  row.numbered = numbered && !header;
  size_t bytes = 0;
  if (row.numbered) {
    rowNumber_ = RowNumberText();
    row.rowNumber = rowNumber_;
    bytes = rowNumber_.size();
  } else {
    row.rowNumber = {};
  }
  row.gridRow = header ? 0 : walk_.CurrentRow;
  size_t n = rowCells_.size();
  while (n > 0 && static_cast<size_t>(rowCells_[n - 1].column) >= values.size()) --n;
  if (Options.Has(X::xoTruncate)) {
    for (size_t k = 0; k < n; ++k) {
      ExportCell& cell = rowCells_[k];
      const TZorValue& value = values[static_cast<size_t>(cell.column)];
      cell.value = value ? *value : kNullText;
      cell.text = CutText(cell.value, cell.width, cutTexts_[static_cast<size_t>(cell.column)]);
      // A cut cell counts its shortened text plus its full value.
      bytes += cell.text.size() + (cell.text.data() == cell.value.data() ? 0 : cell.value.size());
    }
  } else {
    for (size_t k = 0; k < n; ++k) {
      ExportCell& cell = rowCells_[k];
      const TZorValue& value = values[static_cast<size_t>(cell.column)];
      cell.value = value ? *value : kNullText;
      cell.text = cell.value;
      bytes += cell.text.size();
    }
  }
  // The span and its cells stay valid only until the next BuildRow and while values and cutTexts_
  // are unchanged.
  row.cells = std::span<const ExportCell>(rowCells_.data(), n);
  row.textBytes = bytes;
}

std::string_view TZorCustomExport::CutText(std::string_view value, int width, std::string& cut) const {
  // Width 5 with a 3-character symbol keeps 2 characters of "abcdefgh". A symbol longer than the
  // width keeps 0 characters and returns the symbol alone.
  if (!Options.Has(X::xoTruncate) || width <= 0 || static_cast<size_t>(width) >= value.size()) return value;
  const size_t keep = static_cast<size_t>(std::max<int64_t>(0, int64_t{width} - int64_t(TruncateSymbol.size())));
  cut.assign(value.substr(0, keep));
  cut += TruncateSymbol;
  return cut;
}

std::string TZorCustomExport::CellText(const TZorValue& value, int width) const {
  std::string cut;
  // The copy is needed because the cut buffer is local.
  return std::string(CutText(value ? *value : kNullText, width, cut));
}

std::string TZorCustomExport::RowNumberText() const {
  // Called before ExportedRows is incremented, so the first written row gets 1.
  return RowNumberOrPlain(rowNumberFormat_, int64_t{walk_.ExportedRows} + 1);
}

std::string TZorCustomExport::SeparatorLine(SeparatorKind kind) const {
  const auto option = kind == SeparatorKind::Header ? X::xoHeaderLine : X::xoFooterLine;
  // Outside a walk, writer_ is null, so no separator is produced.
  if (!Options.Has(option) || !writer_) return {};
  return writer_->Separator(*this);
}

}  // namespace zemat
