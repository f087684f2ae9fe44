// A UTF-8 CSV read back by Python's csv module, which is what most scripts of a technician's next
// program use: every hostile cell comes back as it stood in the grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/cp1252.h"
#include "unit/export/engine_fixture.h"
#include "unit/export/reader_programs.h"

namespace zemat::testing {
namespace {

// Each field as UTF-8 hex, fields split by blanks, records by lines; "utf-8-sig" takes the
// byte-order mark away as a spreadsheet does.
constexpr const char* kCsvScript = R"(import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    for record in csv.reader(f):
        print(' '.join('h' + field.encode('utf-8').hex() for field in record))
)";

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "h";
  for (const char c : bytes) {
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

TEST(TextEncoding, PythonsCsvModuleReadsTheUtf8CsvBackCellForCell) {
  if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const GridRows rows = {
      {"Temp \xB0" "C", "Note", "Empty"},
      {"20,5", "say \"hi\"; <b>&</b>", ""},
      {"-1,2", "line\r\nbreak, \x80 \xE4", ""},
      {"", std::string(5000, '\xB0'), "\"quoted\""},
  };
  EngineFixture f;
  f.Fill(rows);
  f.engine.TextEncoding = TZorTextEncoding::teUtf8;
  const std::string bytes = f.Export(TZorExportType::xtCSV, "utf8.csv");
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");

  const std::string folder = f.folder.path().string();
  WriteBytes(folder + "/read.py", kCsvScript);
  ASSERT_TRUE(ReaderSucceeds("python3 " + ShellQuoted(folder + "/read.py") + " " + ShellQuoted(folder + "/utf8.csv"),
                             folder + "/read.log", folder + "/read.txt"));
  std::string expected;
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) expected += (i ? " " : "") + Hex(zemat::Cp1252ToUtf8(row[i]));
    expected += "\n";
  }
  EXPECT_TRUE(SameBytes(ReadBytes(folder + "/read.txt"), expected));
}

}  // namespace
}  // namespace zemat::testing
