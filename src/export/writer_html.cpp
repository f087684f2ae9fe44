// HTML: one page with the grid as a table, coloured by the HTML options' template. Texts are
// Windows-1252, declared as such in the head; every text of the grid is escaped so that a cell
// such as a<b or R&D shows as it stands.
#include <array>
#include <string_view>

#include "export/custom_export.h"
#include "export/html_colors.h"
#include "export/writers.h"

namespace zemat {
namespace {

using H = TZorExportHTMLOptions;
using R = HtmlColorRole;

// Text between tags.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// A value inside double quotes.
std::string AttributeEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"') out += "&quot;";
    else out += Escaped(std::string_view(&c, 1));
  }
  return out;
}

// Only a text that starts with one of these is an address; "see http://x" stays text.
bool IsLink(std::string_view value) {
  static constexpr std::array<std::string_view, 6> kSchemes = {"http:", "https:", "ftp:", "news:", "nntp:", "mailto:"};
  for (auto scheme : kSchemes)
    if (value.starts_with(scheme)) return true;
  return false;
}

class HtmlWriter : public DocumentWriter {
 public:
  void Prologue(ExportRun& run) override {
    const TZorHTMLOptions& html = run.engine.HTML;
    OutputSink& out = run.out;
    out.AddLine("<!-- THIS FILE WAS CREATED BY ZOR'S EXPORT COMPONENTS FOR VESKAR ORLITH -->");
    out.AddLine("<!-- DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 TRANSITIONAL//EN\" -->");
    out.AddLine("<HTML>");
    out.AddLine(" <HEAD>");
    // The readers need the code page to show the degree sign and the umlauts.
    out.AddLine("  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">");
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
  }

  void CaptionRow(ExportRun& run, const ExportRow& row) override {
    TableStart(run);
    AddCells(run, row);
    run.out.AddLine("   </TR>");
  }

  // Without captions the caption row stays open and empty; the data rows follow it.
  void AfterCaptions(ExportRun& run, bool captionsWritten) override {
    if (!captionsWritten) TableStart(run);
  }

  void DataRow(ExportRun& run, const ExportRow& row) override {
    const TZorHTMLOptions& html = run.engine.HTML;
    // By the row's place in the grid, so that the colours stay with the rows when some are left out.
    if (html.Options.Has(H::hoOddRowColoring) && row.gridRow % 2 != 0)
      run.out.AddLine("   <TR BGCOLOR=\"" + HtmlColorText(html, R::TableOddBackground) + "\">");
    else
      run.out.AddLine("   <TR>");
    AddCells(run, row);
    run.out.AddLine("   </TR>");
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

  void Deliver(ExportRun& run) override {
    run.out.AddLine(" </FONT>");
    run.out.AddLine(" </BODY>");
    run.out.AddLine("</HTML>");
    DocumentWriter::Deliver(run);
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

  void AddCells(ExportRun& run, const ExportRow& row) const {
    AppendCells(run, row, [&run](const std::string& line) { run.out.AddLine(line); });
  }

  template <typename Emit>
  static void AppendCells(const ExportRun& run, const ExportRow& row, Emit emit) {
    const TZorCustomExport& engine = run.engine;
    const TZorHTMLOptions& html = engine.HTML;
    if (row.numbered) emit("    <TD ALIGN=\"Right\">" + Escaped(row.rowNumber) + "</TD>");
    else if (row.header && run.Has(TZorExportOptions::xoRowNumbers)) emit("    <TD>&nbsp;</TD>");

    for (const ExportCell& cell : row.cells) {
      std::string attributes;
      if (cell.column >= 0 && static_cast<size_t>(cell.column) < engine.ColumnWidths.size())
        attributes += " WIDTH=\"" + AttributeEscaped(engine.ColumnWidths[cell.column]) + "\"";
      switch (cell.alignment) {
        case CellAlignment::None: break;
        case CellAlignment::Left: attributes += " ALIGN=\"Left\" "; break;
        case CellAlignment::Right: attributes += " ALIGN=\"Right\" "; break;
        case CellAlignment::Centre: attributes += " ALIGN=\"Center\" "; break;
      }

      std::string content;
      if (html.Options.Has(H::hoAutoLink) && IsLink(cell.value))
        content = "<A HREF=\"" + AttributeEscaped(cell.text) + "\">" + Escaped(cell.value) + "</A>";
      else
        content = Escaped(cell.text);
      if (content.empty()) content = "&nbsp;";

      if (!row.header) {
        emit("    <TD" + attributes + "><small>" + content + "</small></TD>");
      } else {
        const std::string font = "<FONT COLOR=\"" + HtmlColorText(html, R::HeadersFontColor) + "\"><small>" +
                                 content + "</small></FONT>";
        if (html.Options.Has(H::hoBoldHeaders)) emit("    <TD" + attributes + "><B>" + font + "</B></TD>");
        else emit("    <TD" + attributes + ">" + font + "</TD>");
      }
    }
  }
};

}  // namespace

std::unique_ptr<DocumentWriter> MakeHtmlWriter() { return std::make_unique<HtmlWriter>(); }

}  // namespace zemat
