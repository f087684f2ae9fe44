// The UTF-8 text encoding: the text formats and HTML change only their bytes' encoding (CSV adds a
// byte-order mark), the formats with encodings of their own do not change at all.
#include <gtest/gtest.h>

#include <string>

#include "base/cp1252.h"
#include "config/settings.h"
#include "export/settings_formats.h"
#include "unit/export/engine_fixture.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;

// Cells a reader could stumble over: quotes, markup, separators, line ends, the degree sign, a
// byte the code page leaves undefined, a very long text.
const GridRows kHostile = {
    {"Temp \xB0" "C", "Note"},
    {"20,5", "say \"hi\"; <b>&amp</b>"},
    {"-1,2", "line\r\nbreak, and \x80 \x81"},
    {"", std::string(5000, '\xE4')},
};

std::string ExportIn(T type, TZorTextEncoding encoding, const GridRows& rows, const std::string& name) {
  EngineFixture f;
  f.Fill(rows);
  f.engine.TextEncoding = encoding;
  std::string bytes = f.Export(type, name);
  EXPECT_EQ(f.lastResult.status, ExportResult::Status::Written) << f.lastResult.Message();
  return bytes;
}

// The one undefined byte of kHostile keeps its number, as a reader shows it.
std::string Utf8Of(const std::string& cp1252) { return zemat::Cp1252ToUtf8(cp1252, U'\x81'); }

TEST(TextEncoding, TheTextFormatsAreTheirWindows1252BytesInUtf8) {
  for (const T type : {T::xtTXT, T::xtTAB, T::xtCSV}) {
    const std::string windows = ExportIn(type, TZorTextEncoding::teWindows1252, kHostile, "w");
    const std::string utf8 = ExportIn(type, TZorTextEncoding::teUtf8, kHostile, "u");
    const std::string bom = type == T::xtCSV ? "\xEF\xBB\xBF" : "";
    EXPECT_TRUE(SameBytes(utf8, bom + Utf8Of(windows))) << static_cast<int>(type);
    EXPECT_NE(utf8.find("Temp \xC2\xB0" "C"), std::string::npos) << "the degree sign as UTF-8";
    EXPECT_NE(utf8.find("\xE2\x82\xAC \xC2\x81"), std::string::npos) << "the euro sign; an undefined byte keeps its number";
  }
}

TEST(TextEncoding, HtmlDeclaresTheCharsetItsBytesAreIn) {
  const std::string windows = ExportIn(T::xtHTML, TZorTextEncoding::teWindows1252, kHostile, "w.html");
  const std::string utf8 = ExportIn(T::xtHTML, TZorTextEncoding::teUtf8, kHostile, "u.html");
  EXPECT_NE(windows.find("charset=windows-1252"), std::string::npos);
  EXPECT_NE(utf8.find("charset=utf-8"), std::string::npos);
  EXPECT_EQ(utf8.find("windows-1252"), std::string::npos);
  std::string expected = Utf8Of(windows);
  expected.replace(expected.find("charset=windows-1252"), 20, "charset=utf-8");
  EXPECT_TRUE(SameBytes(utf8, expected));
  EXPECT_NE(utf8.find("&lt;b&gt;&amp;amp&lt;/b&gt;"), std::string::npos) << "markup stays escaped";
}

TEST(TextEncoding, FormatsWithTheirOwnEncodingAndTheClipboardStayAsTheyWere) {
  for (const T type : {T::xtRTF, T::xtWord, T::xtDIF, T::xtSYLK, T::xtExcel}) {
    // Named as the spreadsheet writer would name them, so that every format's file is read.
    const std::string windows = ExportIn(type, TZorTextEncoding::teWindows1252, kHostile, "w.XLS");
    const std::string utf8 = ExportIn(type, TZorTextEncoding::teUtf8, kHostile, "u.XLS");
    ASSERT_FALSE(windows.empty()) << static_cast<int>(type);
    EXPECT_TRUE(SameBytes(utf8, windows)) << static_cast<int>(type);
  }
  EngineFixture f;
  f.Fill(kHostile);
  f.engine.TextEncoding = TZorTextEncoding::teUtf8;
  f.engine.Options.Exclude(TZorExportOptions::xoClipboardMessage);
  f.Export(T::xtClipboard);
  std::string txt;
  f.engine.SetExportType(T::xtTXT);
  f.engine.TextEncoding = TZorTextEncoding::teWindows1252;
  ASSERT_FALSE(f.engine.ExportToMemory(txt).Failed());
  EXPECT_TRUE(SameBytes(f.desk.clipboard, txt)) << "the platform converts the clipboard's text itself";
}

TEST(TextEncoding, MemoryGetsTheSameBytesAsTheFile) {
  EngineFixture f;
  f.Fill(kHostile);
  f.engine.TextEncoding = TZorTextEncoding::teUtf8;
  const std::string file = f.Export(T::xtCSV, "x.csv");
  std::string memory;
  ASSERT_FALSE(f.engine.ExportToMemory(memory).Failed());
  EXPECT_TRUE(SameBytes(memory, file));
}

TEST(FormatSettings, EncodingFollowsTodayAndTheGridFormatsFollowTheGridsSettings) {
  EngineFixture f;
  Settings today, grid;
  today.TextEncodingIndex = 1;
  grid.TextEncodingIndex = 0;
  grid.DecimalDelimiterIndex = 1;
  grid.YearFormatIndex = 1;
  grid.DateFormatIndex = 3;
  ApplyFormatSettings(f.engine, today, grid);
  EXPECT_EQ(f.engine.TextEncoding, TZorTextEncoding::teUtf8);
  EXPECT_EQ(f.engine.GridFormats.DecimalChar, '.');
  EXPECT_FALSE(f.engine.GridFormats.FourDigitYear);
  EXPECT_EQ(f.engine.GridFormats.DateFormatIndex, 3);
  // No item chosen: Windows-1252, and the formatting's start values.
  today.TextEncodingIndex = -1;
  grid.DecimalDelimiterIndex = -1;
  grid.YearFormatIndex = -1;
  ApplyFormatSettings(f.engine, today, grid);
  EXPECT_EQ(f.engine.TextEncoding, TZorTextEncoding::teWindows1252);
  EXPECT_EQ(f.engine.GridFormats.DecimalChar, '.');
  EXPECT_TRUE(f.engine.GridFormats.FourDigitYear);
}

}  // namespace
}  // namespace zemat::testing
