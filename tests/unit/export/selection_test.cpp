// The format-selection dialog's logic and the one format table it reads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "export/custom_export.h"
#include "export/export_selection.h"
#include "export/format_table.h"
#include "unit/export/engine_fixture.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;

// Each entry must be found again by its type, id and item text, and each lookup must return the
// very entry of ExportFormats (addresses are compared), so no two entries may share a key. The set
// of types dropping duplicates is why its size is checked against kExportTypeCount.
TEST(FormatTable, HasOneEntryPerTypeWithDistinctIdsAndTexts) {
  std::set<int> types;
  std::set<std::string_view> ids, texts;
  for (const ExportFormat& format : ExportFormats()) {
    types.insert(static_cast<int>(format.type));
    ids.insert(format.id);
    texts.insert(format.itemText);
    EXPECT_EQ(&FormatOf(format.type), &format);
    EXPECT_EQ(FindFormatById(format.id), &format);
    EXPECT_EQ(FindFormatByItemText(format.itemText), &format);
  }
  EXPECT_EQ(types.size(), static_cast<size_t>(kExportTypeCount));
  // The ids depend on the build: xlsx and pdf join the list only when their flags are defined.
  std::set<std::string_view> expected{"html", "xls", "doc", "txt", "csv", "tab", "rtf", "dif", "slk", "clipboard"};
#ifdef ZEMAT_WITH_XLSX
  expected.insert("xlsx");
#endif
#ifdef ZEMAT_WITH_PDF
  expected.insert("pdf");
#endif
  EXPECT_EQ(ids, expected);
  // Item texts must be as distinct as the ids, because the dialog finds a format by its text.
  EXPECT_EQ(texts.size(), ids.size());
  EXPECT_EQ(FindFormatById("odt"), nullptr);
}

// The extension is the upper-case suffix, and the filter is the description, the lower-case
// pattern, a bar, then the upper-case pattern. The clipboard gets the extension TMP and an empty
// filter because it writes no file.
TEST(ExtensionAndFilter, FollowTheTypeAndTheFilterNames) {
  const struct {
    T type;
    const char* extension;
    const char* filter;
  } cases[] = {
      {T::xtHTML, "HTML", "HTML Documents (*.html)|*.HTML"},
      {T::xtExcel, "XLS", "Excel Files (*.xls)|*.XLS"},
      {T::xtWord, "DOC", "Word Documents (*.doc)|*.DOC"},
      {T::xtTXT, "TXT", "Text Files (*.txt)|*.TXT"},
      {T::xtCSV, "CSV", "CSV (Comma delimited) (*.csv)|*.CSV"},
      {T::xtTAB, "TXT", "Text (Tab delimited) (*.txt)|*.TXT"},
      {T::xtRTF, "RTF", "Rich Text Format (*.rtf)|*.RTF"},
      {T::xtDIF, "DIF", "Data Interchange Format (*.dif)|*.DIF"},
      {T::xtSYLK, "SLK", "SYLK Files (*.slk)|*.SLK"},
      {T::xtClipboard, "TMP", ""},
#ifdef ZEMAT_WITH_XLSX
      {T::xtXLSX, "XLSX", "Excel Workbooks (*.xlsx)|*.XLSX"},
#endif
#ifdef ZEMAT_WITH_PDF
      {T::xtPDF, "PDF", "PDF Documents (*.pdf)|*.PDF"},
#endif
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.engine.SetExportType(c.type);
    EXPECT_EQ(f.engine.DefaultExtension(), c.extension);
    EXPECT_EQ(f.engine.FileFilter(), c.filter);
  }
  EngineFixture f;
  f.engine.SetExportType(T::xtHTML);
  // Switching HTML to its short extension changes both the default extension and the filter. The
  // filter's description comes from Messages.DocumentFilter.HTML.
  f.engine.HTML.Extension = TZorHTMLExtension::exHTM;
  EXPECT_EQ(f.engine.DefaultExtension(), "HTM");
  f.engine.Messages.DocumentFilter.HTML = "Web pages";
  EXPECT_EQ(f.engine.FileFilter(), "Web pages (*.htm)|*.HTM");
}

// The dialog lists the items in the table's own order, and SelectedIndex points at the engine's
// current type, here CSV.
TEST(ExportSelection, ListsTheTableInDialogOrderWithTheCurrentTypeSelected) {
  EngineFixture f;
  f.engine.SetExportType(T::xtCSV);
  ExportSelection selection(f.engine);
  std::vector<std::string> expected;
  for (const ExportFormat& format : ExportFormats()) expected.emplace_back(format.itemText);
  EXPECT_EQ(selection.Items(), expected);
  EXPECT_EQ(expected.front(), "HTML");
  EXPECT_EQ(expected[1], "Microsoft Word");
  EXPECT_EQ(selection.Items()[selection.SelectedIndex()], "Comma-Separated Text");
  EXPECT_EQ(selection.Title(), "Exporting String Grid");
  EXPECT_EQ(selection.GroupCaption(), " E&xport formats: ");
  EXPECT_EQ(selection.ViewCaption(), "&View only");
  EXPECT_EQ(selection.FileCaption(), "Export &to file");
  EXPECT_EQ(selection.ExportCaption(), "&Export");
  EXPECT_EQ(selection.CancelCaption(), "&Cancel");
}

TEST(ExportSelection, AddsTheCurrentTypeWhenTheSetLacksIt) {
  EngineFixture f;
  // The current type, Excel by default, stays in the set even when the new set leaves it out.
  // After clearing and setting only TXT, the list therefore holds Excel before Text, and Excel is
  // selected.
  f.engine.SetExportTypes({T::xtTXT, T::xtCSV});
  EXPECT_TRUE(f.engine.ExportTypes().Has(T::xtExcel)) << "the setter keeps the type inside the set";
  f.engine.SetExportTypes(TZorExportTypeSet::FromBits(0));
  f.engine.SetExportTypes({T::xtTXT});
  ExportSelection selection(f.engine);
  EXPECT_EQ(selection.Items(), (std::vector<std::string>{"Microsoft Excel", "Text"}));
  EXPECT_EQ(selection.SelectedIndex(), 0);
  EXPECT_EQ(selection.TypeAt(1), T::xtTXT);
}

TEST(ExportSelection, ClipboardDisablesBothStylesAndKeepsTheStyle) {
  EngineFixture f;
  f.engine.ExportStyle = TZorExportStyle::xsFile;
  ExportSelection selection(f.engine);
  EXPECT_TRUE(selection.StyleEnabled());
  EXPECT_FALSE(selection.ViewStyle());
  // The clipboard is the last item of the full table.
  const int clipboard = static_cast<int>(selection.Items().size()) - 1;
  // Selecting an item sets the engine's type at once. Choosing the clipboard disables the view and
  // file choice but keeps ExportStyle as it was, so HTML is back in file style when picked again.
  selection.SelectItem(clipboard);
  EXPECT_FALSE(selection.StyleEnabled());
  EXPECT_EQ(f.engine.ExportType(), T::xtClipboard);
  EXPECT_EQ(f.engine.ExportStyle, TZorExportStyle::xsFile);
  selection.SelectItem(0);
  EXPECT_TRUE(selection.StyleEnabled());
  EXPECT_EQ(f.engine.ExportType(), T::xtHTML);
  // SetViewStyle writes straight through to the engine's ExportStyle.
  selection.SetViewStyle(true);
  EXPECT_EQ(f.engine.ExportStyle, TZorExportStyle::xsView);
}

TEST(Execute, ACancelledDialogExportsNothing) {
  EngineFixture f;
  f.Fill(kNoTemp);
  // Returning false from the selection hook stands for the user cancelling. Nothing may be
  // written, and no save dialog may open.
  f.desk.onExportSelection = [](ExportSelection&) { return false; };
  EXPECT_EQ(f.engine.Execute().status, ExportResult::Status::Cancelled);
  EXPECT_TRUE(f.folder.Names().empty());
  EXPECT_TRUE(f.desk.saveDialogs.empty());
}

TEST(Execute, TheClipboardNeverAsksForAFileEvenInFileStyle) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.ExportStyle = TZorExportStyle::xsFile;
  // The clipboard is picked while the style is file, yet the export must still skip the save
  // dialog. The clipboard text must start with the first row ended by CR LF.
  f.desk.onExportSelection = [](ExportSelection& s) {
    s.SelectItem(static_cast<int>(s.Items().size()) - 1);
    return true;
  };
  EXPECT_EQ(f.engine.Execute().status, ExportResult::Status::Written);
  EXPECT_TRUE(f.desk.saveDialogs.empty());
  EXPECT_EQ(f.desk.clipboard.substr(0, 9), "No Temp\r\n");
}

TEST(EngineDefaults, MatchTheShippedConfiguration) {
  FakeDesk desk;
  TZorStringGridExport engine(desk);
  using X = TZorExportOptions;
  EXPECT_EQ(engine.Options, (TZorExportOptionSet{X::xoClipboardMessage, X::xoFooterLine, X::xoHeaderLine,
                                                 X::xoShowExportDate, X::xoShowHeader, X::xoShowProgress,
                                                 X::xoUseAlignments}));
  // 0x04ED has seven bits set, one for each of the seven default options above, so the bit form
  // and the set must agree.
  EXPECT_EQ(engine.Options.ToBits(), 0x04EDu);
  EXPECT_EQ(engine.ExportType(), T::xtExcel);
  EXPECT_EQ(engine.ExportTypes(), kAllExportTypes);
  EXPECT_EQ(engine.ExportStyle, TZorExportStyle::xsView);
  EXPECT_EQ(engine.RowNumberFormat(), "%d");
  EXPECT_EQ(engine.TruncateSymbol, "...");
  EXPECT_EQ(engine.Messages.Caption, "Exporting String Grid");
  EXPECT_EQ(engine.ClassName(), "TZorStringGridExport");
  EXPECT_FALSE(engine.TempDir.empty());
}

}  // namespace
}  // namespace zemat::testing
