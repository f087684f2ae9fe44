#pragma once
// The plug-in seam of the export engine: one DocumentWriter per document format. The engine
// (TZorCustomExport::ExportToFile) walks the source once and calls the hooks below in this order:
//
//   Prologue                     document head (HTML head, RTF tables and style block, DIF head, ...)
//   CaptionRow(row)              only with xoShowHeader
//   AfterCaptions(written)       always, right after the place of the caption row
//   DataRow(row)                 once per exported row; row.gridRow is the source row index
//   TableEnd
//   Footer(dateLine)             with xoShowExportDate, the date line
//   Deliver                      epilogue, then the bytes go to their file (or the clipboard)
//
// Writers put their bytes into run.out; the default Deliver saves them atomically to
// run.outputName. A writer that cannot go on throws ExportFailure; the engine then reports the
// failure in its ExportResult and discards the output. A new format is one writer file (a class
// derived from DocumentWriter plus its Make...Writer() factory, declared in export/writers.h)
// and one entry in the format table (export/format_table.cpp).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_desk.h"
#include "export/export_types.h"
#include "export/output_sink.h"

namespace zemat {

class TZorCustomExport;

// A failure inside the walk; what() is the reason shown to the user ("Permission denied").
class ExportFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One column of a row as the engine prepared it for the writers.
struct ExportCell {
  int column = 0;            // the column's index in the source (SYLK X follows it)
  std::string_view value;    // the untruncated value ("** NULL **" for a null value)
  std::string text;          // CellText(value, width): what the formats write
  int width = 0;             // w(i): the ColumnWidths override or the natural width
  CellAlignment alignment = CellAlignment::None;  // None unless xoUseAlignments
};

// One caption or data row.
struct ExportRow {
  bool header = false;      // the caption row
  bool numbered = false;    // a data row with a row number (xoRowNumbers)
  std::string rowNumber;    // RowNumberText(), for numbered rows only, not padded
  int gridRow = 0;          // the source row index (CurrentRow); 0 for the caption row
  std::vector<ExportCell> cells;  // the columns that take part, in column order
};

// What a writer sees of one export.
struct ExportRun {
  const TZorCustomExport& engine;  // options, messages, format options, walk state
  ExportDesk desk;                 // clipboard and messages
  OutputSink& out;                 // the document's bytes
  std::string outputName;          // target file; empty for the clipboard
  bool Has(TZorExportOptions option) const;
};

class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;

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
  // Epilogue and delivery. The default saves run.out to run.outputName (SaveOutput).
  virtual void Deliver(ExportRun& run);

  // The format's separator line when its option is set; "" for formats without one.
  virtual std::string Separator(const TZorCustomExport&) const { return {}; }
};

// Saves the run's bytes to its output file without ever leaving a partial file behind;
// throws ExportFailure with the system's reason.
void SaveOutput(const ExportRun& run);

}  // namespace zemat
