// HTML: one page with the grid as a table, coloured by the HTML options' template. Texts are
// Windows-1252 or UTF-8 (the engine's TextEncoding), declared as such in the head; every text of
// the grid is escaped so that a cell such as a<b or R&D shows as it stands.
#include <algorithm>
#include <array>
#include <string_view>

#include "export/byte_set.h"
#include "export/custom_export.h"
#include "export/html_colors.h"
#include "export/in_place_text.h"
#include "export/writers.h"

namespace zemat {
namespace {

using H = TZorExportHTMLOptions;
using R = HtmlColorRole;

constexpr ByteSet kTextSpecial("&<>");
constexpr ByteSet kAttributeSpecial("&<>\"");

// The text with the special bytes as entities (at most six bytes for one); runs without one are
// copied whole. `Out` is an InPlaceText or a StringOut.
template <typename Out>
void AppendEscaped(Out& out, std::string_view text, const ByteSet& special) {
  if (!special.AnyIn(text)) {
    out.Append(text);
    return;
  }
  for (size_t at; (at = special.FirstIn(text)) != text.size(); text.remove_prefix(at + 1)) {
    out.Append(text.substr(0, at));
    switch (text[at]) {
      case '&': out.Append(std::string_view("&amp;")); break;
      case '<': out.Append(std::string_view("&lt;")); break;
      case '>': out.Append(std::string_view("&gt;")); break;
      default: out.Append(std::string_view("&quot;")); break;
    }
  }
  out.Append(text);
}

struct StringOut {
  std::string text;
  void Append(std::string_view bytes) { text += bytes; }
};

// Text between tags.
std::string Escaped(std::string_view text) {
  StringOut out;
  AppendEscaped(out, text, kTextSpecial);
  return out.text;
}

// A value inside double quotes.
std::string AttributeEscaped(std::string_view text) {
  StringOut out;
  AppendEscaped(out, text, kAttributeSpecial);
  return out.text;
}

// Only a text that starts with one of these is an address; "see http://x" stays text.
bool IsLink(std::string_view value) {
  static constexpr std::array<std::string_view, 6> kSchemes = {"http:", "https:", "ftp:", "news:", "nntp:", "mailto:"};
  // Most cells are numbers: their first byte already says no.
  if (value.size() < 4 || !(value[0] == 'h' || value[0] == 'f' || value[0] == 'n' || value[0] == 'm')) return false;
  for (auto scheme : kSchemes)
    if (value.starts_with(scheme)) return true;
  return false;
}

constexpr std::string_view kRowEnd = "   </TR>\r\n";

class HtmlWriter : public DocumentWriter {
 public:
  Utf8Output TakesUtf8() const override { return Utf8Output::Plain; }
  void Prologue(ExportRun& run) override {
    const TZorHTMLOptions& html = run.engine.HTML;
    OutputSink& out = run.out;
    out.AddLine("<!-- THIS FILE WAS CREATED BY ZOR'S EXPORT COMPONENTS FOR VESKAR ORLITH -->");
    out.AddLine("<!-- DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 TRANSITIONAL//EN\" -->");
    out.AddLine("<HTML>");
    out.AddLine(" <HEAD>");
    // The readers need the code page to show the degree sign and the umlauts.
    out.AddLine(run.engine.TextEncoding == TZorTextEncoding::teUtf8
                    ? "  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">"
                    : "  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">");
    out.AddLine("  <META NAME = \"GENERATOR\" CONTENT = \"Zor's Export Components for Orlith\" >");
    out.AddLine("  <META NAME = \"Author\" CONTENT = \"Dravenholt\" >");
    out.AddLine("  <META NAME = \"Description\" CONTENT = \"http://www.orlith.example/export/\" >");
    if (html.Options.Has(H::hoDisplayTitle)) out.AddLine("  <TITLE>" + Escaped(html.Title) + "</TITLE>");
    out.AddLine(" </HEAD>");
    out.AddLine(" <BODY BGCOLOR=\"" + HtmlColorText(html, R::Background) + "\" LINK=\"" +
                HtmlColorText(html, R::DefaultLink) + "\" ALINK=\"" + HtmlColorText(html, R::ActiveLink) +
                "\" VLINK=\"" + HtmlColorText(html, R::VisitedLink) + "\" TEXT=\"" +
                HtmlColorText(html, R::DefaultText) + "\">");
    out.AddLine(" <FONT COLOR=\"" + HtmlColorText(html, R::DefaultText) + "\" FACE=\"" +
                AttributeEscaped(PageFontFace(html)) + "\">");
    if (auto rule = run.engine.SeparatorLine(SeparatorKind::Header); !rule.empty()) out.AddLine(rule);
    PrepareCells(run);
  }

  void CaptionRow(ExportRun& run, const ExportRow& row) override {
    TableStart(run);
    run.out.Put(RowMost(row), [&](InPlaceText& out) {
      AddCells(out, run, row);
      out.Append(kRowEnd);
    });
  }

  // Without captions the caption row stays open and empty; the data rows follow it.
  void AfterCaptions(ExportRun& run, bool captionsWritten) override {
    if (!captionsWritten) TableStart(run);
  }

  void DataRow(ExportRun& run, const ExportRow& row) override {
    run.out.Put(RowMost(row), [&](InPlaceText& out) {
      // By the row's place in the grid, so that the colours stay with the rows when some are left
      // out.
      out.Append(oddRowColoring_ && row.gridRow % 2 != 0 ? oddRowStart_ : std::string_view("   <TR>\r\n"));
      AddCells(out, run, row);
      out.Append(kRowEnd);
    });
  }

  // The table's FONT closes outside the table, as it was opened.
  void TableEnd(ExportRun& run) override {
    run.out.AddLine("  </TABLE>");
    run.out.AddLine("  </FONT>");
  }

  void Footer(ExportRun& run, const std::optional<std::string>& dateLine) override {
    if (auto rule = run.engine.SeparatorLine(SeparatorKind::Footer); !rule.empty()) run.out.AddLine(rule);
    if (dateLine) run.out.AddLine(Escaped(*dateLine));
  }

  void Finish(ExportRun& run) override {
    run.out.AddLine(" </FONT>");
    run.out.AddLine(" </BODY>");
    run.out.AddLine("</HTML>");
  }

  std::string Separator(const TZorCustomExport&) const override { return "  <HR>"; }

 private:
  // A reader that meets FONT between TABLE and the first TR refuses the page, so the table's FONT
  // wraps the whole table.
  static void TableStart(ExportRun& run) {
    const TZorHTMLOptions& html = run.engine.HTML;
    run.out.AddLine("  <FONT COLOR=\"" + HtmlColorText(html, R::TableFontColor) + "\" FACE=\"" +
                    AttributeEscaped(TableFontFace(html)) + "\">");
    const std::string border = html.Options.Has(H::hoShowGridLines) ? " BORDER=\"1\"" : "";
    run.out.AddLine("  <TABLE WIDTH=\"100%\" CELLPADDING=\"4\" CELLSPACING=\"0\"" + border + " BGCOLOR=\"" +
                    HtmlColorText(html, R::TableBackground) + "\">");
    run.out.AddLine("   <TR BGCOLOR=\"" + HtmlColorText(html, R::HeaderBackground) + "\">");
  }

  // What stays the same in every row is made once: each column's cell openings (width and
  // alignment attributes) and closings, and the odd row's start.
  void PrepareCells(const ExportRun& run) {
    const TZorCustomExport& engine = run.engine;
    const TZorHTMLOptions& html = engine.HTML;
    const WalkState& walk = engine.Walk();
    oddRowColoring_ = html.Options.Has(H::hoOddRowColoring);
    oddRowStart_ = "   <TR BGCOLOR=\"" + HtmlColorText(html, R::TableOddBackground) + "\">\r\n";
    autoLink_ = html.Options.Has(H::hoAutoLink);
    const std::string font = "<FONT COLOR=\"" + HtmlColorText(html, R::HeadersFontColor) + "\"><small>";
    const bool bold = html.Options.Has(H::hoBoldHeaders);
    dataOpen_.assign(walk.ColumnCount, std::string());
    captionOpen_.assign(walk.ColumnCount, std::string());
    for (int col = 0; col < walk.ColumnCount; ++col) {
      std::string attributes;
      if (static_cast<size_t>(col) < engine.ColumnWidths.size())
        attributes += " WIDTH=\"" + AttributeEscaped(engine.ColumnWidths[col]) + "\"";
      switch (walk.Alignments[col]) {
        case CellAlignment::None: break;
        case CellAlignment::Left: attributes += " ALIGN=\"Left\" "; break;
        case CellAlignment::Right: attributes += " ALIGN=\"Right\" "; break;
        case CellAlignment::Centre: attributes += " ALIGN=\"Center\" "; break;
      }
      dataOpen_[col] = "    <TD" + attributes + "><small>";
      captionOpen_[col] = "    <TD" + attributes + ">" + (bold ? "<B>" : "") + font;
    }
    captionClose_ = bold ? "</small></FONT></B></TD>\r\n" : "</small></FONT></TD>\r\n";
    // The most a cell can take besides its escaped texts: the longest opening, the longer
    // closing, a link's tags or the blank's entity.
    cellMost_ = 0;
    for (int col = 0; col < walk.ColumnCount; ++col)
      cellMost_ = std::max({cellMost_, captionOpen_[col].size(), dataOpen_[col].size()});
    cellMost_ += captionClose_.size() + 32;
  }

  // A row's bound: its frame, the row-number cell, every cell's tags, and the texts with each
  // byte an entity of at most six (a link writes the text and the value).
  size_t RowMost(const ExportRow& row) const {
    return oddRowStart_.size() + kRowEnd.size() + 64 + cellMost_ * row.cells.size() +
           (autoLink_ ? 12 : 6) * row.textBytes;
  }

  void AddCells(InPlaceText& out, const ExportRun& run, const ExportRow& row) const {
    if (row.numbered) {
      out.Append(std::string_view("    <TD ALIGN=\"Right\">"));
      AppendEscaped(out, row.rowNumber, kTextSpecial);
      out.Append(std::string_view("</TD>\r\n"));
    } else if (row.header && run.Has(TZorExportOptions::xoRowNumbers)) {
      out.AddLine("    <TD>&nbsp;</TD>");
    }
    for (const ExportCell& cell : row.cells) {
      out.Append(row.header ? captionOpen_[cell.column] : dataOpen_[cell.column]);
      if (autoLink_ && IsLink(cell.value)) {
        out.Append(std::string_view("<A HREF=\""));
        AppendEscaped(out, cell.text, kAttributeSpecial);
        out.Append(std::string_view("\">"));
        AppendEscaped(out, cell.value, kTextSpecial);
        out.Append(std::string_view("</A>"));
      } else if (cell.text.empty()) {
        out.Append(std::string_view("&nbsp;"));
      } else {
        AppendEscaped(out, cell.text, kTextSpecial);
      }
      out.Append(row.header ? std::string_view(captionClose_) : std::string_view("</small></TD>\r\n"));
    }
  }

  bool oddRowColoring_ = false;
  bool autoLink_ = false;
  std::string oddRowStart_;
  std::vector<std::string> dataOpen_, captionOpen_;  // by column
  std::string captionClose_;
  size_t cellMost_ = 0;
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeHtmlWriter() { return std::make_unique<HtmlWriter>(); }

}  // namespace zemat
