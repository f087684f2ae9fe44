// The Excel workbook (xlsx) through libxlsxwriter. Unlike the other formats it carries typed
// cells: a value the grid's formatting wrote as a number is a number cell (the decimals it had
// become its display format), a date in the chosen layout is a date cell shown in that layout,
// and everything else stays the text it was, so that the technician's spreadsheet can sum and
// sort without guessing.
//
// libxlsxwriter insists on writing a file of its own: it writes a scratch file in the temporary
// folder, whose bytes then stream into the document like any writer's. So the workbook takes the
// engine's atomic save (a failure leaves the earlier document intact and no partial file) and
// can be had in memory too.
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "export/output_sink.h"
#include "base/cp1252.h"
#include "export/custom_export.h"
#include "export/excel_cell_value.h"
#include "export/writers.h"

namespace zemat {
namespace {

// The longest text a cell holds; a longer one is cut (the spreadsheets refuse it).
constexpr size_t kMaxCellCharacters = 32767;
// Column widths follow the content up to this many characters.
constexpr size_t kMaxColumnWidth = 60;
constexpr int kMaxDecimals = 15;

// Grid text (Windows-1252) as UTF-8, cut to what a cell holds. The five undefined bytes keep their
// number, as in the other UTF-8 documents.
std::string CellUtf8(std::string_view text) { return Cp1252ToUtf8Lossless(text.substr(0, kMaxCellCharacters)); }

// A scratch file in `folder` that nobody else uses; removed when dropped.
class ScratchFile {
 public:
  ~ScratchFile() {
    if (!path_.empty()) RemoveFile(path_);
  }
  void Create(const std::string& folder) {
    std::string reason;
    for (int n = 0; n < 1000; ++n) {
      const std::string path = folder + "/zemat-workbook-" + std::to_string(n) + ".xlsx.part";
      switch (CreateFileExclusively(path, &reason)) {
        case CreateResult::Created: path_ = path; return;
        case CreateResult::AlreadyExists: continue;
        case CreateResult::Failed: throw ExportFailure(folder + ": " + reason);
      }
    }
    throw ExportFailure(folder + ": no temporary file name is free");
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The scratch file's bytes into the document.
void StreamFile(const std::string& path, OutputSink& out) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) throw ExportFailure("the workbook could not be read back");
  std::array<char, 64 * 1024> buffer;
  size_t n = 0;
  try {
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) out.Append(std::string_view(buffer.data(), n));
  } catch (...) {
    std::fclose(in);
    throw;
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) throw ExportFailure("the workbook could not be read back");
}

class XlsxWriter : public DocumentWriter {
 public:
  ~XlsxWriter() override {
    // A walk that failed midway: the workbook is dropped unwritten (workbook_close is the only way
    // to free it, so it writes into the scratch file, which goes with it).
    if (book_ != nullptr) workbook_close(book_);
  }

  void Prologue(ExportRun& run) override {
    formats_ = run.engine.GridFormats;
    scratch_.Create(run.engine.TempDir.empty() ? std::string(".") : run.engine.TempDir);
    lxw_workbook_options options{};
    // Rows stream to the disk as they are written: a workbook of any size costs the same memory.
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(scratch_.Path().c_str(), &options);
    if (book_ == nullptr) throw ExportFailure("the workbook could not be started");
    sheet_ = workbook_add_worksheet(book_, "Measurements");
    if (sheet_ == nullptr) throw ExportFailure("the worksheet could not be started");
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
    if (const std::string dateFormat = GridDateNumberFormat(formats_); !dateFormat.empty()) {
      date_ = workbook_add_format(book_);
      format_set_num_format(date_, dateFormat.c_str());
    }
    SetProperties(run);
    firstColumn_ = run.Has(TZorExportOptions::xoRowNumbers) ? 1 : 0;
  }

  void CaptionRow(ExportRun&, const ExportRow& row) override {
    for (size_t i = 0; i < row.cells.size(); ++i) WriteText(Column(i), row.cells[i].text, bold_);
    captionRow_ = row_;
    captionColumns_ = row.cells.size();
    ++row_;
  }

  void DataRow(ExportRun&, const ExportRow& row) override {
    if (row.numbered) {
      if (auto number = ReadDecimalNumber(row.rowNumber)) Check(worksheet_write_number(sheet_, row_, 0, *number, nullptr));
      else WriteText(0, row.rowNumber, nullptr);
    }
    for (size_t i = 0; i < row.cells.size(); ++i) WriteCell(Column(i), row.cells[i].text);
    lastDataRow_ = row_;
    ++row_;
  }

  // While the table's last row is the sheet's last: rows stream, nothing can name a row before it
  // once a later one is written.
  void TableEnd(ExportRun&) override {
    if (!captionRow_) return;
    worksheet_freeze_panes(sheet_, *captionRow_ + 1, 0);
    if (captionColumns_ == 0) return;
    const lxw_row_t last = lastDataRow_ ? *lastDataRow_ : *captionRow_;
    Check(worksheet_autofilter(sheet_, *captionRow_, 0, last, Column(captionColumns_ - 1)));
  }

  // The date line stands apart from the table, below an empty row, like the text formats' last line.
  void Footer(ExportRun&, const std::optional<std::string>& dateLine) override {
    if (dateLine) WriteText(0, *dateLine, nullptr, row_ + 1);
  }

  void Finish(ExportRun& run) override {
    const lxw_col_t columns = static_cast<lxw_col_t>(widths_.size());
    for (lxw_col_t col = 0; col < columns; ++col)
      if (widths_[col] > 0)
        Check(worksheet_set_column(sheet_, col, col, static_cast<double>(std::min(widths_[col], kMaxColumnWidth)) + 2,
                                   nullptr));
    lxw_workbook* book = book_;
    book_ = nullptr;
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) throw ExportFailure(std::string("the workbook could not be written (") +
                                                    lxw_strerror(closed) + ")");
    StreamFile(scratch_.Path(), run.out);
  }

 private:
  lxw_col_t Column(size_t cell) const {
    // A sheet has 16,384 columns; a wider table fails instead of wrapping onto its first columns.
    if (cell + firstColumn_ >= static_cast<size_t>(LXW_COL_MAX)) throw ExportFailure("the table has more columns than a worksheet");
    return static_cast<lxw_col_t>(cell + firstColumn_);
  }

  void SetProperties(const ExportRun& run) {
    const TZorCustomExport& engine = run.engine;
    title_ = CellUtf8(engine.HTML.Title.empty() ? std::string("Measurements") : engine.HTML.Title);
    // The suggested file name carries instrument, serial number and day.
    subject_ = CellUtf8(engine.SuggestedName);
    lxw_doc_properties properties{};
    properties.title = title_.data();
    if (!subject_.empty()) properties.subject = subject_.data();
    properties.comments = comments_.data();
    // The export's own clock (fixed in tests): the same cells give the same bytes.
    if (engine.LocalTime) {
      std::tm local = engine.LocalTime();
      local.tm_isdst = -1;
      const std::time_t created = std::mktime(&local);
      if (created != static_cast<std::time_t>(-1)) properties.created = created;
    }
    Check(workbook_set_properties(book_, &properties));
  }

  void WriteCell(lxw_col_t col, std::string_view text) {
    if (text.empty()) return;  // an empty cell stays empty
    if (auto number = ReadGridNumber(text, formats_.DecimalChar)) {
      Check(worksheet_write_number(sheet_, row_, col, number->value, NumberFormat(number->decimals)));
      Widen(col, text.size());
      return;
    }
    if (date_ != nullptr) {
      if (auto date = ReadGridDateTime(text, formats_)) {
        lxw_datetime when{date->year, date->month, date->day, date->hour, date->minute, 0};
        Check(worksheet_write_datetime(sheet_, row_, col, &when, date_));
        Widen(col, text.size());
        return;
      }
    }
    WriteText(col, text, nullptr);
  }

  void WriteText(lxw_col_t col, std::string_view text, lxw_format* format) { WriteText(col, text, format, row_); }
  void WriteText(lxw_col_t col, std::string_view text, lxw_format* format, lxw_row_t row) {
    if (text.empty()) {
      if (format != nullptr) Check(worksheet_write_blank(sheet_, row, col, format));
      return;
    }
    const std::string utf8 = CellUtf8(text);
    Check(worksheet_write_string(sheet_, row, col, utf8.c_str(), format));
    if (row == row_) Widen(col, std::min(text.size(), kMaxCellCharacters));
  }

  // The number format that shows as many decimals as the grid's text had; general for exponents.
  lxw_format* NumberFormat(int decimals) {
    if (decimals < 0) return nullptr;
    decimals = std::min(decimals, kMaxDecimals);
    lxw_format*& format = numberFormats_[static_cast<size_t>(decimals)];
    if (format == nullptr) {
      format = workbook_add_format(book_);
      const std::string code = decimals == 0 ? std::string("0") : "0." + std::string(static_cast<size_t>(decimals), '0');
      format_set_num_format(format, code.c_str());
    }
    return format;
  }

  void Widen(lxw_col_t col, size_t characters) {
    if (col >= widths_.size()) widths_.resize(col + 1u, 0);
    widths_[col] = std::max(widths_[col], characters);
  }

  static void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) throw ExportFailure(std::string("the workbook refused a cell (") + lxw_strerror(error) + ")");
  }

  TZorGridFormats formats_;
  ScratchFile scratch_;
  lxw_workbook* book_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* bold_ = nullptr;
  lxw_format* date_ = nullptr;
  std::array<lxw_format*, kMaxDecimals + 1> numberFormats_{};
  std::vector<size_t> widths_;
  lxw_col_t firstColumn_ = 0;
  lxw_row_t row_ = 0;
  std::optional<lxw_row_t> captionRow_;
  size_t captionColumns_ = 0;
  std::optional<lxw_row_t> lastDataRow_;
  std::string title_, subject_;
  std::string comments_ = "Measurements read by zemat";
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeXlsxWriter() { return std::make_unique<XlsxWriter>(); }

}  // namespace zemat
