#pragma once
// The export engine (TZorCustomExport): its settings and operations. Three files carry it out:
// export_flow.cpp (the format and save dialogs, view style, opening the document), export_walk.cpp
// (the walk over rows and columns that every document writer plugs into) and output_name.cpp
// (extensions, filters, temporary names). A concrete data source (TZorStringGridExport) answers
// the virtual data-source operations.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "export/document_writer.h"
#include "export/export_desk.h"
#include "export/export_options.h"
#include "export/export_types.h"
#include "export/report_document.h"

namespace zemat {

// How one call of Execute, Export or ExportToFile ended; the caller shows a failure.
struct ExportResult {
  enum class Status {
    Written,    // the document is in its file (or on the clipboard)
    Cancelled,  // the user closed the format or save dialog
    Empty,      // the source has no columns: nothing was written
    Failed,     // nothing usable was written; `reason` says why
  };
  Status status = Status::Written;
  std::string target;  // the file written or attempted; "clipboard" for the clipboard; "" for memory
  std::string reason;
  int rows = 0;        // the data rows written

  bool Failed() const { return status == Status::Failed; }
  // "Export failed: <target>: <reason>" (without the target when there is none).
  std::string Message() const;
};

enum class SeparatorKind { Header, Footer };

// The run-time state of one export, set afresh at the start of each walk.
struct WalkState {
  int CurrentRow = 0;      // source row being visited
  int ExportedRows = 0;    // rows written so far
  int SylkLine = 1;        // next SYLK row number; +1 after every caption or data row
  uint32_t RecordCount = 0;  // taken once at the start
  int ColumnCount = 0;     // taken once at the start (also refreshes the natural widths)
  std::vector<int> Widths;       // w(i) for i < ColumnCount (natural widths only when measured)
  std::vector<char> TakesPart;   // xoExportInvisibles or ColumnExported(i), for i < ColumnCount
  std::vector<CellAlignment> Alignments;  // ColumnAlignment(i) under xoUseAlignments, else None
  int LineWidth = 0;       // width of a TXT row
  int RowNumberWidth = 0;  // reference width: the row-number format applied to RecordCount
};

class TZorCustomExport {
 public:
  explicit TZorCustomExport(ExportDesk desk);
  virtual ~TZorCustomExport();
  TZorCustomExport(const TZorCustomExport&) = delete;
  TZorCustomExport& operator=(const TZorCustomExport&) = delete;

  // ---- Settings ----
  std::vector<std::string> Captions;      // line i overrides the caption of column i
  std::vector<std::string> ColumnWidths;  // line i overrides the width of column i (an integer)
  TZorExportStyle ExportStyle = TZorExportStyle::xsView;
  std::string FileName;  // remembered path of the save dialog
  TZorHTMLOptions HTML;
  TZorMessagesOptions Messages;
  std::string TempDir;   // the system's temporary folder by default
  std::string TruncateSymbol = "...";
  TZorRTFOptions DOC_RTF;
  TZorExcelOptions EXCEL;
  // TXT, CSV, tab text and HTML follow it; the other formats keep their own encodings.
  TZorTextEncoding TextEncoding = TZorTextEncoding::teWindows1252;
  TZorGridFormats GridFormats;
  // The PDF report's header (UTF-8), and what draws it: the front end's renderer; without one
  // the report fails with a message.
  ReportHeading Report;
  ReportRenderer RenderReport;
  TZorExportOptionSet Options{TZorExportOptions::xoClipboardMessage, TZorExportOptions::xoFooterLine,
                              TZorExportOptions::xoHeaderLine,       TZorExportOptions::xoShowExportDate,
                              TZorExportOptions::xoShowHeader,       TZorExportOptions::xoShowProgress,
                              TZorExportOptions::xoUseAlignments};
  // The folder the save dialog starts in: the program's own folder by default.
  std::string SaveDialogFolder;
  // The file name the save dialog offers, without folder or extension ("" offers none).
  std::string SuggestedName;
  // Asks before an existing file is replaced. Off where the name was given on purpose (the
  // command line's --output).
  bool AskBeforeReplacing = true;

  // Setting either keeps ExportType inside ExportTypes (the type is added when missing).
  TZorExportType ExportType() const { return exportType_; }
  void SetExportType(TZorExportType type);
  TZorExportTypeSet ExportTypes() const { return exportTypes_; }
  void SetExportTypes(TZorExportTypeSet types);

  const std::string& RowNumberFormat() const { return rowNumberFormat_; }
  // Refuses a text without "%d": shows "The format has to contain %d string." and keeps the old
  // value (false). A format that still cannot be applied falls back to "%d" at export time.
  bool SetRowNumberFormat(const std::string& format);

  // The class name the DIF and SYLK titles are made of.
  virtual std::string ClassName() const { return "TZorCustomExport"; }

  // The local time of the export-date line (tests fix it).
  std::function<std::tm()> LocalTime;

  // ---- Operations ----
  // The format-selection dialog, then (file style) the save dialog, which every file export
  // shows, and the question before an existing file is replaced; then Export.
  ExportResult Execute();
  // Forms the output name (FileName with the format's extension, see WithExtension), runs
  // ExportToFile and, in view style, opens the document.
  ExportResult Export();
  // Writes the document of the current ExportType to `name` (ignored for the clipboard, whose
  // text goes onto the clipboard); the spreadsheet gets its own extension. The document streams
  // into a temporary file beside `name` that replaces the file of that name once it is complete:
  // a failure midway leaves the earlier file and no temporary file.
  ExportResult ExportToFile(const std::string& name);
  // The document of the current ExportType into `document` instead of a file (the clipboard's
  // text too, without touching the clipboard). A format whose writer makes its own file fails.
  ExportResult ExportToMemory(std::string& document);

  // The value as text ("** NULL **" for none), cut to `width` with TruncateSymbol under xoTruncate.
  std::string CellText(const TZorValue& value, int width) const;
  // The number of the next exported row in RowNumberFormat (falls back to "%d").
  std::string RowNumberText() const;
  // "" unless the kind's option is set; else the current format's separator ("" for most).
  std::string SeparatorLine(SeparatorKind kind) const;
  // The width of a TXT row of the current export.
  int LineWidth() const { return walk_.LineWidth; }
  // "HTML"/"HTM", "XLS", "DOC", "TXT", "CSV", "RTF", "DIF", "SLK", "TMP" for the current type.
  std::string DefaultExtension() const;
  // "<filter name> (*.<ext lower>)|*.<ext>"; "" for the clipboard.
  std::string FileFilter() const;

  // The current export's state (writers read it).
  const WalkState& Walk() const { return walk_; }

  // ---- Data source (answered by the concrete source) ----
  virtual void BeginExport() {}
  virtual void EndExport() {}
  virtual void First() = 0;
  virtual CellAlignment ColumnAlignment(int col) = 0;
  virtual bool HasSource() = 0;
  virtual bool Eof() = 0;
  virtual bool ColumnExported(int col) = 0;
  virtual bool RowSelected(int row) = 0;
  virtual int ColumnTextWidth(int col) = 0;
  virtual std::string ColumnCaption(int col) = 0;
  virtual int ColumnCount() = 0;
  // The values of the current row, one per column; the views must stay valid until the next call.
  virtual void GetRowValues(TZorValues& values) = 0;
  virtual uint32_t RecordCount() = 0;

 protected:
  ExportDesk desk_;
  WalkState walk_;

 private:
  // The save dialog until a name is chosen whose document may be written (a file of that name
  // is replaced only after a Yes); nothing when the user cancels.
  std::optional<std::string> ChooseFileName();
  enum class Destination { File, Clipboard, Memory };
  ExportResult WriteDocument(Destination destination, const std::string& name, std::string* memory);
  void RunWalk(ExportRun& run, DocumentWriter& writer, bool progress);
  void PrepareColumns(bool naturalWidths);
  void BuildRow(const TZorValues& values, bool header, bool numbered, ExportRow& row);
  int WidthOf(int col, bool natural);
  // CellText without copying: the value itself, or its cut form kept in `cut`.
  std::string_view CutText(std::string_view value, int width, std::string& cut) const;
  void DeliverToClipboard(const std::string& text);

  TZorExportType exportType_ = TZorExportType::xtExcel;
  TZorExportTypeSet exportTypes_ = kAllExportTypes;
  std::string rowNumberFormat_ = "%d";
  DocumentWriter* writer_ = nullptr;  // during a walk
  // Texts the rows of a walk point into: cut cell texts by column, the row number, the captions.
  std::vector<std::string> cutTexts_;
  // The cells of the columns that take part, their column, width and alignment set once per
  // export; each row sets only the texts.
  std::vector<ExportCell> rowCells_;
  std::string rowNumber_;
  std::vector<std::string> captions_;
};

}  // namespace zemat
