// The PDF report as a reader sees it: pdftotext finds every value with its unit, the customer and
// the date on the page of their measurement; pdffonts finds every font embedded.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <regex>

#include "report/report_renderer.h"
#include "support/file_size_limit.h"
#include "unit/export/engine_fixture.h"
#include "unit/export/reader_programs.h"

namespace zemat::testing {
namespace {

using T = TZorExportType;

struct PdfBench : EngineFixture {
  PdfBench() {
    engine.Report = {"Heiztechnik M\u00fcller GmbH", "A. Rossi", "RZ470", "47012345"};
    engine.RenderReport = report::PdfReportRenderer();
    engine.SetExportType(T::xtPDF);
  }
  std::string Write(const GridRows& rows, const std::string& name = "report.pdf") {
    Fill(rows);
    lastResult = engine.ExportToFile(folder / name);
    EXPECT_EQ(lastResult.status, ExportResult::Status::Written) << lastResult.Message();
    return folder / name;
  }
};

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The text of one page (from 1), or of the whole document (page 0), with the blanks of the
// layout squeezed to one.
std::string PageText(const std::string& pdf, int page = 0) {
  const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  std::string text = Output("pdftotext -layout" + pages + " " + ShellQuoted(pdf) + " - 2>&1");
  return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

int PageCount(const std::string& pdf) {
  std::smatch match;
  const std::string info = Output("pdfinfo " + ShellQuoted(pdf) + " 2>&1");
  return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
}

#define SKIP_WITHOUT_POPPLER()                                                            \
  if (!OnPath("pdftotext") || !OnPath("pdffonts") || !OnPath("pdfinfo")) GTEST_SKIP() \
      << "poppler-utils is not installed"

// A family B table: measurements and a test series, units in the headings.
GridRows Measurements(int count) {
  GridRows rows = {{"Prova", "Codice impianto  ", "Data/ora  ", "Combustibile  ", "T Fumi  / C\xb0", "O2  / Vol%",
                    "CO  / ppm", "Rendimento  / %", ""}};
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back({"", "PLANT-" + n, "2026-12-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) +
                                          "  10:" + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60),
                    "Metano", std::to_string(100 + i) + ",5", "3," + std::to_string(i % 10), std::to_string(i), "91,2"});
  }
  return rows;
}

TEST(PdfReport, EveryMeasurementOnItsPageWithItsValuesUnitsCustomerAndDate) {
  SKIP_WITHOUT_POPPLER();
  PdfBench bench;
  GridRows rows = Measurements(12);
  rows.push_back({"Pr.1", "SERIES-9", "2026-12-13  08:15", "Gasolio", "150,1", "3,1", "11", "92,1"});
  rows.push_back({"Pr.2", "", "", "", "152,1", "3,2", "14", "92,2"});
  rows.push_back({"Med.", "", "", "", "151,1", "3,15", "12", "92,15"});
  const std::string pdf = bench.Write(rows);

  const int pages = PageCount(pdf);
  ASSERT_GT(pages, 1) << "thirteen blocks do not fit one page";
  const std::string first = PageText(pdf, 1);
  for (const char* header : {"Measurement report", "Heiztechnik M\u00fcller GmbH", "A. Rossi", "RZ470", "47012345",
                             "Created 08.12.2026 14:03:27"})
    EXPECT_NE(first.find(header), std::string::npos) << header << "\n" << first;

  // Each block's customer, date and values with their units stand on one page, with its number.
  std::vector<std::string> texts;
  for (int p = 1; p <= pages; ++p) {
    texts.push_back(PageText(pdf, p));
    EXPECT_NE(texts.back().find("Page " + std::to_string(p) + " of " + std::to_string(pages)), std::string::npos);
  }
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    const std::string block = "Measurement " + n + "\n";
    int found = 0;
    for (const std::string& text : texts) {
      const size_t at = text.find(block);
      if (at == std::string::npos) continue;
      ++found;
      const std::string after = text.substr(at, text.find("Measurement ", at + block.size()) - at);
      for (const std::string& expected : {"Customer or plant code PLANT-" + n + "\n", std::string("Date and time 2026-12-"),
                                          "T Fumi " + std::to_string(100 + i) + ",5 C\u00b0", "O2 3," + std::to_string(i % 10) + " Vol%",
                                          "CO " + n + " ppm", std::string("Rendimento 91,2 %"), std::string("Fuel Metano")})
        EXPECT_NE(after.find(expected), std::string::npos) << expected << "\n" << after;
    }
    EXPECT_EQ(found, 1) << block;
  }
  const std::string all = PageText(pdf);
  EXPECT_NE(all.find("Test series 13"), std::string::npos);
  EXPECT_NE(all.find("Quantity Test 1 Test 2 Average"), std::string::npos) << all;
  EXPECT_NE(all.find("T Fumi 150,1 C\u00b0 152,1 C\u00b0 151,1 C\u00b0"), std::string::npos) << all;
  EXPECT_NE(all.find("Signature of the customer"), std::string::npos);

  const std::string fonts = Output("pdffonts " + ShellQuoted(pdf) + " 2>&1");
  std::istringstream lines(fonts);
  int listed = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0) continue;
    ++listed;
    EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
  }
  EXPECT_GT(listed, 0) << fonts;
}

TEST(PdfReport, AReadoutWithoutMeasurementsIsOnePageThatSaysSo) {
  SKIP_WITHOUT_POPPLER();
  PdfBench bench;
  const std::string pdf = bench.Write(Measurements(0));
  EXPECT_EQ(PageCount(pdf), 1);
  const std::string text = PageText(pdf);
  EXPECT_NE(text.find("This readout holds no measurements."), std::string::npos) << text;
  EXPECT_NE(text.find("Measurements 0"), std::string::npos) << text;
}

TEST(PdfReport, HostileCellsComeOutWhole) {
  SKIP_WITHOUT_POPPLER();
  PdfBench bench;
  const std::string longText(4000, 'w');
  GridRows rows = Measurements(1);
  rows[1][1] = "\"Caf\xe9\" <b>&amp; ;";
  rows[1][3] = "Gas\r\nnaturale";
  rows[1][4] = longText;
  const std::string pdf = bench.Write(rows);
  const std::string text = PageText(pdf);
  EXPECT_NE(text.find("\"Caf\u00e9\" <b>&amp; ;"), std::string::npos) << text.substr(0, 2000);
  EXPECT_TRUE(std::regex_search(text, std::regex("Fuel Gas\n ?naturale"))) << "a line end in a cell breaks its line";
  // The long text wraps over lines (and pages) but loses no character.
  std::string squeezed;
  for (const char c : text)
    if (c == 'w') squeezed += c;
  EXPECT_EQ(squeezed.size(), longText.size() + 0u);
}

TEST(PdfReport, AFullDiskOrAMissingFolderKeepsTheEarlierReportAndNamesThePath) {
  PdfBench bench;
  bench.Fill(Measurements(40));
  const std::string path = bench.folder / "report.pdf";
  WriteBytes(path, "the earlier report");
  ExportResult result;
  {
    FileSizeLimit limit(20000);
    result = bench.engine.ExportToFile(path);
  }
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.Message(), "Export failed: " + path + ": File too large");
  EXPECT_EQ(ReadBytes(path), "the earlier report");
  EXPECT_EQ(bench.folder.Names(), std::vector<std::string>{"report.pdf"});

  const std::string missing = bench.folder / "gone/report.pdf";
  result = bench.engine.ExportToFile(missing);
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.Message().rfind("Export failed: " + missing + ": ", 0), 0u) << result.Message();
}

}  // namespace
}  // namespace zemat::testing
