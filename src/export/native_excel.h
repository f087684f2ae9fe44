#pragma once
// TZorNativeExcel: a one-sheet spreadsheet in the binary record format, written without any
// spreadsheet software. It is a cursor-driven cell writer: set fonts, page settings and the
// cursor, then hand it one value after another; each becomes a cell record at the cursor and the
// cursor moves on by MoveAfterEnter. The file is built in memory and saved in one go, or, once
// StreamTo has been called, its records go to an output sink as they are made.
//
// Every record is of the oldest generation (BIFF2 fonts, cells, page settings); only the
// beginning-of-file and dimensions records follow the BIFF version. The file also holds a
// code-page record (Windows-1252) right after the dimensions, and cell-format (XF) records after
// the fonts: without them the readers mis-decode the degree sign or drop every text cell. Fonts
// and cell formats are kept together before all other records, whenever they are added.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "export/export_options.h"
#include "export/export_types.h"
#include "export/output_sink.h"

namespace zemat {

enum class TZorBIFFVersion : int { bvBIFF2 = 0, bvBIFF3 = 1, bvBIFF4 = 2, bvBIFF5 = 3 };
enum class TZorMoveAfterEnter : int { maNone = 0, maUp = 1, maDown = 2, maLeft = 3, maRight = 4 };
enum class TZorExcelBorders : int { ebTop = 0, ebBottom = 1, ebLeft = 2, ebRight = 3 };
using TZorExcelBorderSet = EnumSet<TZorExcelBorders, uint8_t>;
inline constexpr TZorExcelBorderSet kAllExcelBorders = TZorExcelBorderSet::FromBits(0x0F);
enum class TZorExcelAlignment : int {
  eaGeneral = 0,
  eaLeft = 1,
  eaRight = 2,
  eaCenter = 3,
  eaFill = 4,
  eaMultiPlan = 5,
};
enum class TZorExcelMargin : int { Left, Right, Top, Bottom };

// One cell value as the export makes it from a grid text: an integer cell, a number cell or a
// label (a view of the text).
using ExcelValue = std::variant<int32_t, double, std::string_view>;

// The file name a spreadsheet is written under: the extension becomes ".XLS" unless it is "xls"
// in any letter case already ("" stays "").
std::string SpreadsheetFileName(const std::string& name);

class TZorNativeExcel {
 public:
  static constexpr int kLastRow = 65535;
  static constexpr int kLastColumn = 256;
  static constexpr int kMaxFonts = 4;
  static constexpr size_t kMaxText = 255;

  // Starts a file at once (BIFF5 beginning of file).
  TZorNativeExcel();

  // ---- Properties ----
  int ActiveFont() const { return activeFont_; }
  // Font index of the next cells; a value above the number of fonts written so far is ignored.
  void SetActiveFont(int index);
  TZorExcelAlignment Alignment = TZorExcelAlignment::eaGeneral;
  TZorBIFFVersion BIFF() const { return biff_; }
  // A different version restarts the file: everything written so far is discarded.
  void SetBIFF(TZorBIFFVersion version);
  TZorExcelBorderSet Borders;
  const std::string& FileName() const { return fileName_; }
  // SpreadsheetFileName of the name.
  void SetFileName(const std::string& name);
  int Row() const { return row_; }
  int Column() const { return column_; }
  // Cursor from 1; 0 and values beyond the sheet (65535 rows, 256 columns) are ignored.
  void SetRow(int row);
  void SetColumn(int column);
  TZorMoveAfterEnter MoveAfterEnter = TZorMoveAfterEnter::maRight;
  bool Shading = false;
  bool Hidden = false;
  bool Locked = true;

  // ---- File ----
  // Empties the buffer, forgets the fonts and starts anew: beginning of file, dimensions, code page.
  void Restart();
  // Writes the end-of-file record. The next record of any kind starts a fresh file.
  void Close();
  bool IsClosed() const { return closed_; }
  // Writes the buffer to FileName, never leaving a partial file; the system's reason on failure.
  std::optional<std::string> Save() const;
  // The file so far (what has not been streamed out).
  const std::string& Bytes() const { return bytes_; }
  // Hands the file so far to `out` and sends every later record there as it is made, so that
  // the cells need no memory. Fonts and cell formats stand before all cells: once streaming, a
  // font is no longer added, and a cell whose look has no format yet takes the nearest one (the
  // export makes every format with its caption row and first data row, before it streams).
  // Restart ends the streaming.
  void StreamTo(OutputSink& out);
  bool Streaming() const { return stream_ != nullptr; }
  int FontCount() const { return fontCount_; }

  // ---- Page and sheet settings ----
  // One font record; nullptr or a fifth font is ignored. Fonts stand together before the cells.
  void AddFont(const TZorFont* font);
  // Texts are cut to 255 characters.
  void PageHeader(std::string_view text);
  void PageFooter(std::string_view text);
  void Margin(TZorExcelMargin side, double inches);
  // Width of the columns first..last (from 1) in characters (kept within 0..255).
  void ColumnWidths(int first, int last, int width);
  void Protection(bool on);

  // ---- Cells: each at the cursor, then the cursor moves ----
  // Each cell names the cell format of its look (font, protection, alignment, borders, shading),
  // added on first use; at most 63 looks get their own format. With a BIFF3 or BIFF4 beginning
  // of file one plain format of that generation's form serves all cells.
  void WriteBlank();
  // Keeps the low 16 bits of the value.
  void WriteInteger(int64_t value);
  void WriteNumber(double value);
  // Cut to 255 characters.
  void WriteLabel(std::string_view text);
  // An integer, number or label cell by the value's kind.
  void WriteValue(const ExcelValue& value);

 private:
  void EnsureOpen();
  void Emit(std::string_view bytes);
  void AppendRecord(uint16_t id, std::string_view data);
  void InsertRecord(size_t at, uint16_t id, std::string_view data);
  uint8_t CellFormatIndex(uint8_t protection, uint8_t layout);
  // One cell record at the cursor: its head, then `value` and `more`; then the cursor moves.
  void WriteCell(uint16_t id, std::string_view value, std::string_view more = {});
  void MoveCursor();
  void WriteText(uint16_t id, std::string_view text);

  struct CellFormat {
    uint8_t font, protection, layout;
  };

  std::string bytes_;
  std::string fileName_;
  TZorBIFFVersion biff_ = TZorBIFFVersion::bvBIFF5;
  bool closed_ = false;
  int fontCount_ = 0;
  int activeFont_ = 0;
  int row_ = 1;
  int column_ = 1;
  size_t fontsEnd_ = 0;    // where the next font record goes
  size_t formatsEnd_ = 0;  // where the next cell-format record goes
  std::vector<CellFormat> formats_;
  size_t lastFormat_ = 0;  // the format the last cell found by search
  OutputSink* stream_ = nullptr;
};

}  // namespace zemat
