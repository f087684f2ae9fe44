#pragma once
// The plug-in seam of the export engine: one DocumentWriter per document format. The engine
// (TZorCustomExport, export_walk.cpp) walks the source once and calls the hooks below in this
// order:
//
//   Prologue                     document head (HTML head, RTF tables and style block, DIF head, ...)
//   CaptionRow(row)              only with xoShowHeader
//   AfterCaptions(written)       always, right after the place of the caption row
//   DataRow(row)                 once per exported row; row.gridRow is the source row index
//   TableEnd
//   Footer(dateLine)             with xoShowExportDate, the date line
//   Finish                       the document's last bytes
//
// A writer appends its bytes to run.out as it goes. The engine hands them on in pieces to the
// temporary file of the atomic save (to memory for the clipboard) and puts the file in place
// once Finish is done, so a document is never held whole. A writer that makes its own file (a
// library that insists on writing it) returns true from MakesOwnFile and writes run.outputName in
// Finish; the engine then opens no file for it. A writer that cannot go on throws ExportFailure:
// the engine reports the failure in its ExportResult, and the earlier file stays as it was.
//
// A new format is one writer file (a class derived from DocumentWriter plus its Make...Writer()
// factory, declared in export/writers.h) and one entry in the format table
// (export/format_table.cpp).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_desk.h"
#include "export/export_types.h"
#include "export/output_sink.h"

namespace zemat {

class TZorCustomExport;

// One column of a row as the engine prepared it for the writers. The views stay valid until the
// next row.
struct ExportCell {
  int column = 0;            // the column's index in the source (SYLK X follows it)
  std::string_view value;    // the untruncated value ("** NULL **" for a missing value)
  std::string_view text;     // CellText(value, width): what the formats write
  int width = 0;             // w(i): the ColumnWidths override or the natural width (see UsesColumnWidths)
  CellAlignment alignment = CellAlignment::None;  // None unless xoUseAlignments
};

// One caption or data row.
struct ExportRow {
  bool header = false;         // the caption row
  bool numbered = false;       // a data row with a row number (xoRowNumbers)
  std::string_view rowNumber;  // RowNumberText(), for numbered rows only, not padded
  int gridRow = 0;             // the source row index (CurrentRow); 0 for the caption row
  std::span<const ExportCell> cells;  // the columns that take part, in column order
  // The sizes of the row number, of every cell's text and of each cut cell's value, added up:
  // with the number of cells, what a writer needs to bound the bytes of the row before it
  // writes them (a cell's value and text together take at most twice this).
  size_t textBytes = 0;
};

// What a writer sees of one export.
struct ExportRun {
  const TZorCustomExport& engine;  // options, messages, format options, walk state
  ExportDesk desk;                 // messages
  OutputSink& out;                 // the document's bytes
  std::string outputName;          // the file written; empty when the document goes to memory
  bool Has(TZorExportOptions option) const;
};

// How a format takes the UTF-8 setting (TZorCustomExport::TextEncoding): not at all (it keeps its
// own encoding), as plain UTF-8, or behind a byte-order mark.
enum class Utf8Output { Never, Plain, WithByteOrderMark };

class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;

  // True for a writer that writes run.outputName itself in Finish instead of using run.out.
  virtual bool MakesOwnFile() const { return false; }
  // The name the document is written under, from the one asked for ("" stays "").
  virtual std::string OutputName(const std::string& requested) const { return requested; }
  // True for a writer that pads cells to their widths (TXT). The natural width of a column is a
  // scan of the whole source: it is taken only for such a writer or when cells are cut
  // (xoTruncate); otherwise ExportCell::width holds only a ColumnWidths override, else 0.
  virtual bool UsesColumnWidths() const { return false; }
  // The engine converts the writer's Windows-1252 bytes on their way to a file or memory (never
  // the clipboard's, whose text the platform converts itself).
  virtual Utf8Output TakesUtf8() const { return Utf8Output::Never; }
  // True for a writer that needs the caption row even when the captions are not shown (the
  // report's quantities are the headings).
  virtual bool AlwaysNeedsCaptions() const { return false; }

  virtual void Prologue(ExportRun&) {}
  // The row frame and the row's text. With xoRowNumbers the format starts the caption row with
  // its empty row-number cell (row.numbered is false for captions).
  virtual void CaptionRow(ExportRun&, const ExportRow& /*row*/) {}
  // After the caption row's place, captions written or not: TXT's header separator, the HTML
  // table start when there were no captions.
  virtual void AfterCaptions(ExportRun&, bool /*captionsWritten*/) {}
  virtual void DataRow(ExportRun&, const ExportRow& row) = 0;
  virtual void TableEnd(ExportRun&) {}
  // dateLine is "Created: dd.mm.yyyy hh:mm:ss" with xoShowExportDate, nothing otherwise.
  virtual void Footer(ExportRun&, const std::optional<std::string>& /*dateLine*/) {}
  // The epilogue; a writer that makes its own file writes it here.
  virtual void Finish(ExportRun&) {}

  // The format's separator line when its option is set; "" for formats without one.
  virtual std::string Separator(const TZorCustomExport&) const { return {}; }
};

}  // namespace zemat
