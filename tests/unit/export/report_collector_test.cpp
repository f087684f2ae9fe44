// The hand-over report's content: which heading is which fact, every value with its unit, and
// how a test series' rows become one block. The drawing itself is tested in unit/report.
#include <gtest/gtest.h>

#include "export/report_collector.h"
#include "unit/export/engine_fixture.h"

namespace zemat::testing {
namespace {

#ifdef ZEMAT_WITH_PDF

using T = TZorExportType;

// The engine's walk with a renderer that keeps what it was given.
struct ReportBench : EngineFixture {
  ReportDocument drawn;
  int draws = 0;
  ReportBench() {
    engine.Report = {"Heizung & Co", "A. Rossi", "RZ470", "47012345"};
    engine.RenderReport = [this](const ReportDocument& report, OutputSink& out) {
      drawn = report;
      ++draws;
      out.Append("%PDF-");
    };
  }
  ReportDocument Draw(const GridRows& rows) {
    Fill(rows);
    Export(T::xtPDF, "report.pdf");
    EXPECT_EQ(lastResult.status, ExportResult::Status::Written) << lastResult.Message();
    return drawn;
  }
};

std::vector<std::string> Quantities(const ReportBlock& block) {
  std::vector<std::string> names;
  for (const ReportLine& line : block.lines) names.push_back(line.quantity + " [" + line.unit + "]");
  return names;
}

TEST(ReportContent, HeadingsBecomeFactsAndQuantitiesWithTheirUnits) {
  // With units in the headings (Italian, as family B) and without (English, as family A): the
  // report gives every value its unit either way; the empty last column is no quantity.
  const struct {
    GridRows rows;
    std::vector<ReportFact> facts;
    std::vector<std::string> quantities;
  } cases[] = {
      {{{"Prova", "Codice impianto  ", "Data/ora  ", "Combustibile  ", "T Fumi  / C\xb0", "O2  / Vol%", "Indice aria  ", ""},
        {"", "0042", "2026-12-08  14:03", "Metano", "120,5", "3,2", "1,18", ""}},
       {{"Customer or plant code", "0042"}, {"Date and time", "2026-12-08  14:03"}, {"Fuel", "Metano"}},
       {"T Fumi [C\u00b0]", "O2 [Vol%]", "Indice aria []"}},
      {{{"", "Cust.No.", "Time", "Fuel", "TG", "CO", "Eta"}, {"", "17", "08.12.26 14:03", "Oil", "150", "12", "91,5"}},
       {{"Customer or plant code", "17"}, {"Date and time", "08.12.26 14:03"}, {"Fuel", "Oil"}},
       {"TG [C\u00b0]", "CO [ppm]", "Eta [%]"}},
      // Family C's extended customer block: four facts under their own headings.
      {{{"", "Cliente", "No.Install.", "No.Intervento", "Codice impianto", "CO2"},
        {"", "Bianchi", "I-7", "33", "P-9", "9,8"}},
       {{"Cliente", "Bianchi"}, {"No.Install.", "I-7"}, {"No.Intervento", "33"}, {"Customer or plant code", "P-9"}},
       {"CO2 [Vol%]"}},
  };
  for (const auto& c : cases) {
    ReportBench bench;
    const ReportDocument report = bench.Draw(c.rows);
    ASSERT_EQ(report.blocks.size(), 1u) << c.rows[0][1];
    const ReportBlock& block = report.blocks[0];
    ASSERT_EQ(block.facts.size(), c.facts.size()) << c.rows[0][1];
    for (size_t i = 0; i < c.facts.size(); ++i) {
      EXPECT_EQ(block.facts[i].label, c.facts[i].label);
      EXPECT_EQ(block.facts[i].value, c.facts[i].value);
    }
    EXPECT_EQ(Quantities(block), c.quantities);
    EXPECT_EQ(block.columns, std::vector<std::string>{"Value"});
  }
}

TEST(ReportContent, TestSeriesBecomeOneBlockWithTheirTestsAndAverage) {
  ReportBench bench;
  const ReportDocument report = bench.Draw({
      {"Prova", "Codice impianto", "Data/ora", "CO"},
      {"", "A-1", "08.12.2026 10:00", "5"},        // a measurement
      {"Pr.1", "B-2", "08.12.2026 11:00", "10"},   // a series of three tests and its average
      {"Pr.2", "", "", "12"},
      {"Pr.3", "", "", "14"},
      {"Med.", "", "", "12"},
      {"Pr.1", "C-3", "08.12.2026 12:00", "20"},  // a series cut short by the next measurement
      {"Pr.2", "", "", "22"},
      {"Pr.1", "D-4", "08.12.2026 13:00", "30"},  // a first test after others starts the next series
      {"Med.", "", "", "30"},
      {"Tir.corr.", "", "", ""},
      {"", "E-5", "08.12.2026 14:00", ""},
  });
  ASSERT_EQ(report.blocks.size(), 6u);
  const std::vector<std::string> titles = {"Measurement 1", "Test series 2", "Test series 3",
                                           "Test series 4", "Corrected draft 5", "Measurement 6"};
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(report.blocks[i].title, titles[i]);

  const ReportBlock& series = report.blocks[1];
  EXPECT_EQ(series.columns, (std::vector<std::string>{"Test 1", "Test 2", "Test 3", "Average"}));
  ASSERT_EQ(series.lines.size(), 1u);
  EXPECT_EQ(series.lines[0].values, (std::vector<std::string>{"10", "12", "14", "12"}));
  // The series' facts come from its first row; its later rows carry none.
  ASSERT_EQ(series.facts.size(), 2u);
  EXPECT_EQ(series.facts[0].value, "B-2");
  EXPECT_EQ(series.facts[1].value, "08.12.2026 11:00");

  EXPECT_EQ(report.blocks[2].columns, (std::vector<std::string>{"Test 1", "Test 2"}));
  EXPECT_EQ(report.blocks[3].columns, (std::vector<std::string>{"Test 1", "Average"}));
  // A value the record does not have stays empty (drawn as a dash), never left out.
  EXPECT_EQ(report.blocks[5].lines[0].values, std::vector<std::string>{""});
}

TEST(ReportContent, TheEngineGivesHeadingsAndWholeCellsWhateverTheTableOptions) {
  ReportBench bench;
  // The report needs the headings even when the table documents leave them out, and cells whole
  // even when they cut them to a width.
  bench.engine.Options.Exclude(TZorExportOptions::xoShowHeader);
  bench.engine.Options.Include(TZorExportOptions::xoTruncate);
  bench.engine.Options.Include(TZorExportOptions::xoRowNumbers);
  bench.engine.ColumnWidths = {"", "", "4"};
  const std::string hostile = "\"Caf\xe9\" <b>&amp; ;\r\nline 2 \xb0" + std::string(3000, 'x');
  const ReportDocument report = bench.Draw({{"", "Cust.No.", "TG"}, {"", hostile, "120,5"}});
  EXPECT_EQ(report.heading.company, "Heizung & Co");
  EXPECT_EQ(report.heading.serialNumber, "47012345");
  EXPECT_EQ(report.createdAt, "08.12.2026 14:03:27");
  ASSERT_EQ(report.blocks.size(), 1u);
  ASSERT_EQ(report.blocks[0].facts.size(), 1u);
  EXPECT_EQ(report.blocks[0].facts[0].value,
            "\"Caf\u00e9\" <b>&amp; ;\r\nline 2 \u00b0" + std::string(3000, 'x'));
  EXPECT_EQ(report.blocks[0].lines[0].values, std::vector<std::string>{"120,5"});
}

TEST(ReportContent, AReadoutWithoutMeasurementsIsStillDrawn) {
  ReportBench bench;
  const ReportDocument report = bench.Draw({{"", "Cust.No.", "TG"}});
  EXPECT_EQ(bench.draws, 1);
  EXPECT_TRUE(report.blocks.empty());
}

TEST(ReportContent, WithoutARendererTheReportFailsAndTheEarlierFileStays) {
  EngineFixture f;
  f.Fill(kNoTemp);
  WriteBytes(f.folder / "report.PDF", "the earlier report");
  f.engine.SetExportType(T::xtPDF);
  const ExportResult result = f.engine.ExportToFile(f.folder / "report.PDF");
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.Message(), "Export failed: " + (f.folder / "report.PDF") +
                                  ": this program was built without PDF reports");
  EXPECT_EQ(ReadBytes(f.folder / "report.PDF"), "the earlier report");
  EXPECT_EQ(f.folder.Names(), std::vector<std::string>{"report.PDF"});
}

#endif  // ZEMAT_WITH_PDF

}  // namespace
}  // namespace zemat::testing
