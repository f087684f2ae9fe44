#pragma once
// The engine's option groups as plain values with the defaults the program ships with.
// The writers of each format read their group; the engine itself reads only Messages.
#include <cstdint>
#include <string>

#include "export/export_types.h"

namespace zemat {

// Save-dialog filter names, one per file format (the clipboard has none).
struct TZorDocumentFilter {
  std::string HTML = "HTML Documents";
  std::string Excel = "Excel Files";
  std::string Workbook = "Excel Workbooks";
  std::string Report = "PDF Documents";
  std::string Word = "Word Documents";
  std::string Text = "Text Files";
  std::string Comma = "CSV (Comma delimited)";
  std::string Tab = "Text (Tab delimited)";
  std::string RTF = "Rich Text Format";
  std::string DIF = "Data Interchange Format";
  std::string SYLK = "SYLK Files";
};

// Texts and sizes of the selection dialog, the progress window and the export-date line.
struct TZorMessagesOptions {
  std::string Caption = "Export";  // the string-grid engine says "Exporting String Grid"
  std::string CopiedToClipboard = "Data was copied to clipboard!";
  std::string CancelCaption = "&Cancel";
  std::string CreatedText = "Created:";
  TZorDocumentFilter DocumentFilter;
  std::string ExportCaption = "&Export";
  std::string ExportToFile = "Export &to file";
  std::string FalseText = "False";  // kept with the configuration; no writer reads it
  int Height = 80;
  std::string SaveTitle = "Save document";
  std::string SelectFormat = "E&xport formats:";
  std::string Text = "Processing...";  // empty hides the progress label
  std::string TrueText = "True";       // kept with the configuration; no writer reads it
  int Width = 300;
  std::string ViewOnly = "&View only";
};

// A platform colour value as the component stores it: 0x00BBGGRR.
using TZorColor = uint32_t;

// A font as the document writers describe it. Colour 0 stands for the window-text colour.
struct TZorFont {
  std::string Name = "MS Sans Serif";
  int Size = 8;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  TZorColor Color = 0x000000;
};

inline TZorFont BoldFont() {
  TZorFont f;
  f.Bold = true;
  return f;
}

// ---- HTML ----
enum class TZorHTMLExtension : int { exHTM = 0, exHTML = 1 };
enum class TZorExportHTMLOptions : int {
  hoShowGridLines = 0,
  hoBoldHeaders = 1,
  hoAutoLink = 2,
  hoOddRowColoring = 3,
  hoDisplayTitle = 4,
};
using TZorExportHTMLOptionSet = EnumSet<TZorExportHTMLOptions, uint8_t>;
enum class TZorHTMLColorTemplate : int {
  ctStandard = 0,
  ctBW = 1,
  ctClassic = 2,
  ctColorful = 3,
  ctDark = 4,
  ctGray = 5,
  ctMSMoney = 6,
  ctOlive = 7,
  ctCustom = 8,
};

struct TZorHTMLColors {
  TZorColor Background = 0xFFFFFF;
  TZorColor DefaultLink = 0x0000FF;
  std::string DefaultFontFace = "Arial,Helvetica";
  TZorColor VisitedLink = 0xFFFF00;
  TZorColor ActiveLink = 0xFF0000;
  TZorColor DefaultText = 0x000000;
  TZorColor TableFontColor = 0x000000;
  std::string TableFontFace = "Arial,Helvetica";
  TZorColor TableBackground = 0xFFFFCF;
  TZorColor TableOddBackground = 0xFFFFFF;
  TZorColor HeaderBackground = 0x336699;
  TZorColor HeadersFontColor = 0xFFFFFF;
};

struct TZorHTMLOptions {
  TZorHTMLColors CustomColors;
  TZorHTMLExtension Extension = TZorHTMLExtension::exHTML;
  TZorExportHTMLOptionSet Options = TZorExportHTMLOptionSet::FromBits(0x1F);  // all five
  TZorHTMLColorTemplate Template = TZorHTMLColorTemplate::ctStandard;
  std::string Title;
};

// ---- RTF and Word ----
enum class TZorRTFColorTemplate : int { rtStandard = 0, rtClassic = 1, rtColorful = 2, rtGray = 3, rtCustom = 4 };
enum class TZorExportRTFOptions : int { roShowGridLines = 0, roOddRowColoring = 1 };
using TZorExportRTFOptionSet = EnumSet<TZorExportRTFOptions, uint8_t>;

struct TZorRTFColors {
  TZorColor TableBackground = 0xFFFFCF;
  TZorColor TableOddBackground = 0xFFFFFF;
  TZorColor HeaderBackground = 0x336699;
  TZorFont DefaultFont;
  TZorFont HeaderFont = BoldFont();
  TZorFont TableFont;
};

struct TZorRTFOptions {
  TZorRTFColorTemplate Template = TZorRTFColorTemplate::rtStandard;
  TZorExportRTFOptionSet Options{TZorExportRTFOptions::roShowGridLines, TZorExportRTFOptions::roOddRowColoring};
  TZorRTFColors CustomSettings;
  int CellWidth = 1400;
  int TopMargin = 101;  // twips
  int BottomMargin = 101;
  int LeftMargin = 461;
  int RightMargin = 562;
  // The screen resolution the cell edges are measured in; 96 where there is no screen.
  int PixelsPerInch = 96;
};

// ---- Text encoding ----
// The bytes of the text formats and HTML: the grid's own Windows-1252, or UTF-8 for the readers on
// Linux and the spreadsheets' CSV import, which take unmarked text as UTF-8.
enum class TZorTextEncoding : int { teWindows1252 = 0, teUtf8 = 1 };

// How the grid's cells were formatted, so that the workbook can read its numbers and dates back
// from the texts: the decimal delimiter and the date layout of the readout.
struct TZorGridFormats {
  char DecimalChar = '.';
  int DateFormatIndex = -1;  // 0..4 as the date setting; anything else: dates stay text
  bool FourDigitYear = true;
};

// ---- Native spreadsheet ----
enum class TZorExportExcelOptions : int {
  reCellsAsText = 0,
  reSetColumnWidths = 1,
  reSetMargins = 2,
  reUseBorders = 3,
};
using TZorExportExcelOptionSet = EnumSet<TZorExportExcelOptions, uint8_t>;
enum class TZorExcelVersion : int { xls21 = 0, xls30 = 1, xls40 = 2, xls50 = 3 };

struct TZorExcelOptions {
  TZorExportExcelOptionSet Options{TZorExportExcelOptions::reSetMargins, TZorExportExcelOptions::reUseBorders};
  int ColumnWidth = 20;  // characters
  bool Protected = false;
  std::string Header;
  std::string Footer = "&P";  // the spreadsheet's page-number code
  TZorExcelVersion ExcelVersion = TZorExcelVersion::xls50;
  TZorFont DefaultFont;
  TZorFont HeaderFont = BoldFont();
  TZorFont TableFont;
  double TopMargin = 0.3;  // inches
  double BottomMargin = 0.3;
  double LeftMargin = 0.3;
  double RightMargin = 0.3;
};

}  // namespace zemat
