// TXT, CSV, TAB and the clipboard text, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/custom_export.h"
#include "unit/export/engine_fixture.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;
using X = TZorExportOptions;

const struct GoldenFormat {
  T type;
  const char* suffix;
} kTextFormats[] = {{T::xtTXT, ".txt"}, {T::xtCSV, ".csv"}, {T::xtTAB, ".tab.txt"}};

// Every text format must match its golden file byte for byte, and the export must report Written.
TEST(DelimitedText, TwoColumnExampleWithTheProgramsOptions) {
  for (const auto& format : kTextFormats) {
    EngineFixture f;
    f.Fill(kNoTemp);
    EXPECT_TRUE(MatchesGolden(f.Export(format.type), std::string("export/no_temp") + format.suffix)) << format.suffix;
    EXPECT_EQ(f.lastResult.status, ExportResult::Status::Written);
  }
}

// A test series as family A leaves it in the grid: units with the Latin-1 degree sign, decimal
// commas, an empty value, the empty last column, row numbers "No. %d". The golden files were made
// when the engine still took header and footer lines from its callers; the document is the same
// without those lines.
TEST(DelimitedText, TestSeriesWithRowNumbers) {
  for (const auto& format : kTextFormats) {
    EngineFixture f;
    f.Fill({{"Prova", "Data/ora  ", "T Fumi  / C\xb0", "O2  / Vol%", ""},
            {"Pr.1", "08.12.2026  14:03", "120,5", "3,2", ""},
            {"Pr.2", "08.12.2026  14:05", "", "3,1", ""},
            {"Med.", "08.12.2026  14:05", "121", "3,15", ""}});
    // Row numbers are switched on with the format "No. %d", and SetRowNumberFormat must accept it
    // before the export runs.
    f.engine.Options.Include(X::xoRowNumbers);
    ASSERT_TRUE(f.engine.SetRowNumberFormat("No. %d"));
    const std::string golden = ReadBytes(TestDataPath(std::string("export/series") + format.suffix));
    ASSERT_FALSE(golden.empty()) << format.suffix;
    // CSV never had them.
    const std::vector<std::string> callersLines =
        format.type == T::xtCSV ? std::vector<std::string>{}
                                : std::vector<std::string>{"Zemat QVR 310", "Serial 1234", "Technician: Rossi"};
    // WithoutLines removes the lines that callers once added, so the golden file can be compared
    // with the current output.
    EXPECT_TRUE(SameBytes(f.Export(format.type), WithoutLines(golden, callersLines))) << format.suffix;
  }
}

// Without a date line, a TXT export with only a caption row still has a rule under the captions
// and a closing rule. Each rule is as wide as the caption line: "No", a space and "Temp" make 7
// dashes.
TEST(DelimitedText, CaptionRowOnlyStillGetsBothRulesInTxt) {
  EngineFixture f;
  f.Fill({{"No", "Temp"}});
  f.engine.Options.Exclude(X::xoShowExportDate);
  EXPECT_TRUE(SameBytes(f.Export(T::xtTXT), "No Temp\r\n-------\r\n-------\r\n"));
}

// Without captions the first rule opens the text, one dash wide for the single one-character
// column.
TEST(DelimitedText, TxtRuleStandsFirstWhenCaptionsAreOff) {
  EngineFixture f;
  f.Fill({{"A"}, {"x"}});
  f.engine.Options.Exclude(X::xoShowHeader);
  f.engine.Options.Exclude(X::xoShowExportDate);
  EXPECT_TRUE(SameBytes(f.Export(T::xtTXT), "-\r\nx\r\n-\r\n"));
}

// Every format keeps an empty cell as an empty place. TXT pads it with spaces, CSV leaves nothing
// between separators, and TAB emits a bare tab. The last TXT cell gets no padding after it.
TEST(DelimitedText, EmptyCellsKeepTheirPlace) {
  const struct {
    T type;
    const char* expected;
  } cases[] = {
      {T::xtTXT, "A  B\r\n   y\r\n"},
      {T::xtCSV, "A,B\r\n,y\r\n"},
      {T::xtTAB, "A\tB\r\n\ty\r\n"},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.Fill({{"A", "B"}, {"", "y"}});
    f.engine.ColumnWidths = {"2"};
    f.engine.Options = {X::xoShowHeader};
    EXPECT_TRUE(SameBytes(f.Export(c.type), c.expected)) << static_cast<int>(c.type);
  }
}

// With no options, only the data cell is exported, so each expected field is the whole output.
// Commas, spaces, quotes, CR and LF enclose the field, and inner quotes are doubled: say "hi"
// becomes "say ""hi""". Semicolons and empty cells stay bare.
TEST(Csv, QuotesWhatAReaderWouldOtherwiseMisread) {
  const struct {
    const char* cell;
    const char* field;
  } cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"20,5", "\"20,5\""},
      {"two words", "\"two words\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      // Quotes, CR and LF alone also enclose the field: bare, a reader would keep the
      // doubled quotes or split the record.
      {"5\"", "\"5\"\"\""},
      {"a\r\nb", "\"a\r\nb\""},
      {"a\nb", "\"a\nb\""},
      {"", ""},
      {"semi;colon", "semi;colon"},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.Fill({{"H"}, {c.cell}});
    f.engine.Options = {};
    EXPECT_TRUE(SameBytes(f.Export(T::xtCSV), std::string(c.field) + "\r\n")) << c.cell;
  }
}

// The test is skipped when python3 cannot be started. Python reads the file as cp1252 and writes
// it back in the same encoding, so the cells compare as bytes. The captions, padding spaces, line
// breaks, embedded quotes and the empty last column must all come back exactly as they stand in
// the grid.
TEST(Csv, ReadsBackWithPythonsCsvModuleAsTheGrid) {
  if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
  EngineFixture f;
  const std::vector<std::vector<std::string>> rows = {
      {"Serial No.  ", "T Fumi  / C\xb0", "Note", ""},
      {"1234", "120,5", "said \"ok\"", ""},
      {"5\"", "-1,2", "line\r\nbreak", "x"},
      {"", "a,b,c", " lead and trail ", "\xe4\xf6\xfc"},
  };
  f.Fill(rows);
  f.engine.Options = {X::xoShowHeader};
  f.Export(T::xtCSV, "read.csv");
  // Python writes each record back as fields joined by 0x1F and records ended by 0x1E.
  const std::string script =
      "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252')))\n"
      "open(sys.argv[2],'wb').write(''.join('\\x1f'.join(r)+'\\x1e' for r in rows).encode('cp1252'))\n";
  WriteBytes(f.folder / "read.py", script);
  const std::string command =
      "python3 '" + (f.folder / "read.py") + "' '" + (f.folder / "read.csv") + "' '" + (f.folder / "back") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string expected;
  for (const auto& row : rows) {
    for (size_t c = 0; c < row.size(); ++c) expected += (c ? "\x1f" : "") + row[c];
    expected += "\x1e";
  }
  EXPECT_TRUE(SameBytes(ReadBytes(f.folder / "back"), expected));
}

// Two fixtures are used so that the TXT export to a file cannot affect the clipboard run. The
// clipboard must hold the same bytes as the file, show one info message, and write or open
// nothing.
TEST(Clipboard, HoldsTheTxtTextAndSaysSo) {
  EngineFixture txt;
  txt.Fill(kNoTemp);
  const std::string file = txt.Export(T::xtTXT);

  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.SetExportType(T::xtClipboard);
  const ExportResult result = f.engine.Export();
  EXPECT_EQ(result.status, ExportResult::Status::Written);
  EXPECT_TRUE(SameBytes(f.desk.clipboard, file));
  EXPECT_EQ(f.desk.Texts("ShowInfo"), std::vector<std::string>{"Data was copied to clipboard!"});
  EXPECT_TRUE(f.folder.Names().empty()) << "the clipboard writes no file";
  EXPECT_TRUE(f.desk.openedDocuments.empty());
}

// Without xoClipboardMessage, the text is still copied but no info message appears.
TEST(Clipboard, WithoutTheMessageOptionNothingIsShown) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.engine.Options.Exclude(X::xoClipboardMessage);
  f.engine.SetExportType(T::xtClipboard);
  f.engine.Export();
  EXPECT_FALSE(f.desk.clipboard.empty());
  EXPECT_TRUE(f.desk.Texts("ShowInfo").empty());
}

// An unavailable clipboard gives a failed result with its reason and shows no success message.
TEST(Clipboard, AClipboardThatCannotBeOpenedIsAFailureNotASuccessMessage) {
  EngineFixture f;
  f.Fill(kNoTemp);
  f.desk.clipboardAvailable = false;
  f.engine.SetExportType(T::xtClipboard);
  const ExportResult result = f.engine.Export();
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.Message(), "Export failed: clipboard: the clipboard could not be opened");
  EXPECT_TRUE(f.desk.Texts("ShowInfo").empty());
}

}  // namespace
}  // namespace zemat::testing
