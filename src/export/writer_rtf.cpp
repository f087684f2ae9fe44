// The RTF writer. Word and RTF exports share it: a word processor opens the ".DOC" file as RTF,
// so both are the same bytes under another name.
#include "export/writer_rtf.h"

#include "export/custom_export.h"
#include "export/in_place_text.h"
#include "export/rtf_fonts.h"
#include "export/rtf_text.h"
#include "export/writers.h"

namespace zemat {
namespace {

using X = TZorExportOptions;
using RO = TZorExportRTFOptions;

// One colour as 0–255 channel values, the form the colour table's \red, \green and \blue words
// take.
struct Rgb {
  int red, green, blue;
};

// Colour roles: default text, caption text, table text, table background, caption background,
// odd-row background.
constexpr int kRoleCount = 6;
// Rows are picked by the RTF options' Template value 0 to 3, columns by colour role in the order
// listed above.
constexpr Rgb kTemplates[4][kRoleCount] = {
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 0, 128}, {128, 255, 0}},    // rtStandard
    {{0, 0, 0}, {255, 0, 0}, {0, 0, 0}, {0, 0, 255}, {0, 0, 0}, {128, 128, 255}},            // rtClassic
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {128, 255, 0}},    // rtColorful
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {128, 255, 128}},  // rtGray
};
// The colour table holds the roles in this order.
constexpr int kTableOrder[kRoleCount] = {0, 1, 2, 4, 3, 5};

// Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
Rgb FromColor(TZorColor color) {  // 0x00BBGGRR
  return {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
          static_cast<int>((color >> 16) & 0xFF)};
}

// A Template value outside 0 to 3 takes the six colours from CustomSettings instead of a fixed
// row, in the same role order.
Rgb RoleColor(const TZorRTFOptions& options, int role) {
  const int index = static_cast<int>(options.Template);
  if (index >= 0 && index < 4) return kTemplates[index][role];
  const TZorRTFColors& custom = options.CustomSettings;
  const TZorColor colors[kRoleCount] = {custom.DefaultFont.Color, custom.HeaderFont.Color,
                                        custom.TableFont.Color,   custom.TableBackground,
                                        custom.HeaderBackground,  custom.TableOddBackground};
  return FromColor(colors[role]);
}

// Written line by line after the margins, unchanged for every document.
constexpr std::string_view kStyleBlock[] = {
    "{\\stylesheet{\\nowidctlpar\\widctlpar\\adjustright \\fs20\\cgrid \\snext0 Normal;}",
    "{\\*\\cs10 \\additive Default Paragraph Font;}}",
    "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta.}}",
    "{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}",
    "{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta.}}",
    "{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta)}}",
    "{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta)}}",
    "{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
    "{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta)}}",
    "{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta)}}",
    "{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
};

constexpr std::string_view kCellBorders =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

// None gives no word, so the cell keeps whatever alignment its paragraph already has.
std::string_view AlignmentWord(CellAlignment alignment) {
  switch (alignment) {
    case CellAlignment::Left: return "\\ql ";
    case CellAlignment::Right: return "\\qr ";
    case CellAlignment::Centre: return "\\qc ";
    default: return "";
  }
}

// The closing brace ends the group that RowStart opens with "{\f"; \row then ends the table row.
constexpr std::string_view kRowEnd = "}\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\row}\r\n";

class RtfWriter : public DocumentWriter {
 public:
  // The three row starts are built here, after the walk knows its column count, so Prologue must
  // run before any caption or data row.
  void Prologue(ExportRun& run) override {
    const TZorRTFOptions& rtf = run.engine.DOC_RTF;
    run.out.AddLine("{\\rtf1\\ansi\\deff0\\deftab720");
    run.out.AddLine("{\\fonttbl" + RtfFontEntry(0, rtf.CustomSettings.DefaultFont) +
                    RtfFontEntry(1, rtf.CustomSettings.HeaderFont) + RtfFontEntry(2, rtf.CustomSettings.TableFont) +
                    "}");
    run.out.AddLine(RtfColorTable(rtf));
    // Appended without a line end; the next line's "\par" ends the last margin word.
    run.out.Append("\\margl" + std::to_string(rtf.LeftMargin) + "\\margr" + std::to_string(rtf.RightMargin) +
                   "\\margt" + std::to_string(rtf.TopMargin) + "\\margb" + std::to_string(rtf.BottomMargin));
    // The style block that every document carries.
    run.out.AddLine("\\par \\pard\\plain\\cgrid");
    for (const auto line : kStyleBlock) run.out.AddLine(line);
    captionStart_ = RowStart(run, "3", 1);
    dataStart_ = RowStart(run, "4", 2);
    oddStart_ = RowStart(run, "5", 2);
    oddRowColoring_ = rtf.Options.Has(RO::roOddRowColoring);
  }

  void CaptionRow(ExportRun& run, const ExportRow& row) override { AddTableRow(run, row, captionStart_); }

  void DataRow(ExportRun& run, const ExportRow& row) override {
    // By the row's place in the grid, so a row keeps its shading when others are left out.
    AddTableRow(run, row, oddRowColoring_ && row.gridRow % 2 != 0 ? oddStart_ : dataStart_);
  }

  // The group opened here is closed by the first of Finish's two braces; the footer's paragraphs
  // land inside it.
  void TableEnd(ExportRun& run) override { run.out.AddLine("\\pard\\nowidctlpar\\widctlpar\\adjustright {"); }

  void Footer(ExportRun& run, const std::optional<std::string>& dateLine) override {
    if (dateLine) AddParagraph(run, *dateLine);
  }

  // The second brace closes the document's "{\rtf1" group.
  void Finish(ExportRun& run) override { run.out.Append("}}"); }

 private:
  static void AddParagraph(ExportRun& run, std::string_view line) {
    // Font 0 and colour 0, which kTableOrder makes the default text colour.
    run.out.Append("\\par \\pard\\plain\\f0" + RtfFontStyle(run.engine.DOC_RTF.CustomSettings.DefaultFont) + "\\cf0 ");
    AppendRtfText(run.out, line);
    run.out.Append(std::string_view("\r\n", 2));
  }

  // A row's definition, the same for every row of its kind: the cell definitions with their
  // shading, then the opening of the cells' group in the font (and the colour of the same
  // number) of the row's kind.
  static std::string RowStart(const ExportRun& run, std::string_view shading, int font) {
    const TZorRTFOptions& rtf = run.engine.DOC_RTF;
    const TZorFont& style = font == 1 ? rtf.CustomSettings.HeaderFont : rtf.CustomSettings.TableFont;
    const bool borders = rtf.Options.Has(RO::roShowGridLines);
    const int cells = run.engine.Walk().ColumnCount + (run.Has(X::xoRowNumbers) ? 1 : 0);
    std::string text = "\\trowd\\trgaph108\\trrh260\\trleft0";
    // One cell definition per column, plus one for the row-number column: cell k's right edge
    // comes from RtfCellEdge.
    for (int k = 1; k <= cells; ++k) {
      text += "\\clvertalc";
      if (borders) text += kCellBorders;
      text += " \\clcbpat";
      // A colour table index: with kTableOrder, "3" is the caption background, "4" the table
      // background and "5" the odd-row background.
      text += shading;
      text += "\\cltxlrtb\\cellx" + std::to_string(RtfCellEdge(k, rtf.CellWidth, rtf.PixelsPerInch));
    }
    text += "\\pard\\ri-123\\nowidctlpar\\widctlpar\\intbl\\adjustright";
    // The font number doubles as the colour index: font 1 takes colour 1 (caption text), font 2
    // colour 2 (table text).
    text += " {\\f" + std::to_string(font) + RtfFontStyle(style) + "\\cf" + std::to_string(font) + "\\cgrid0 ";
    return text;
  }

  // One table row: its definition, then "<alignment><text>\cell " for each cell after the
  // row-number cell, then the row's end. An escaped byte takes at most four.
  static void AddTableRow(ExportRun& run, const ExportRow& row, std::string_view start) {
    // The caption row has no row number, so when numbers are on it gets an empty cell to keep the
    // columns aligned.
    const bool numberColumn = row.header && run.Has(X::xoRowNumbers);
    // A bound on the bytes written; for 3 cells with 20 text bytes it is the start's size, plus
    // 16, plus 48, plus 80, plus kRowEnd's size.
    const size_t most = start.size() + 16 + 16 * row.cells.size() + 4 * row.textBytes + kRowEnd.size();
    run.out.Put(most, [&](InPlaceText& out) {
      out.Append(start);
      if (row.numbered) {
        AppendRtfText(out, row.rowNumber);
        out.Append(std::string_view("\\cell "));
      } else if (numberColumn) {
        out.Append(std::string_view(" \\cell "));
      }
      for (const ExportCell& cell : row.cells) {
        out.Append(AlignmentWord(cell.alignment));
        AppendRtfText(out, cell.text);
        out.Append(std::string_view("\\cell "));
      }
      out.Append(kRowEnd);
    });
  }

  std::string captionStart_, dataStart_, oddStart_;
  bool oddRowColoring_ = false;
};

}  // namespace

// Each role's colour in table order, so table index 3 is role 4, the caption background; a colour
// written as red 0, green 0, blue 128 gives "\red0\green0\blue128;".
std::string RtfColorTable(const TZorRTFOptions& options) {
  std::string table = "{\\colortbl";
  for (const int role : kTableOrder) {
    const Rgb c = RoleColor(options, role);
    table += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
             std::to_string(c.blue) + ";";
  }
  return table + "}";
}

std::unique_ptr<DocumentWriter> MakeRtfWriter() { return std::make_unique<RtfWriter>(); }

}  // namespace zemat
