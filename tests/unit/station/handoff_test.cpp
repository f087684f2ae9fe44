// The main window's side of the hand-off: header options and a failure the user must see.
#include <gtest/gtest.h>

#include "base/local_time.h"
#include "station/readout_delivery.h"
#include "station/station.h"
#include "support/virtual_clock.h"
#include "support/virtual_desk.h"
#include "support/golden.h"

namespace zemat::testing {
namespace {

using X = TZorExportOptions;

TEST(ApplyHeaderOptions, CopiesTimeStampAndNumberRowsOnly) {
  VirtualClock clock;
  VirtualDesk desk{clock};
  Station station(desk, clock);
  EXPECT_EQ(station.engine.Messages.Caption, "Exporting data");
  station.engine.Options = {X::xoShowExportDate, X::xoTruncate};
  station.settings.TimeStamp = false;
  station.settings.NumberRows = true;
  station.ApplyHeaderOptions();
  EXPECT_EQ(station.engine.Options, (TZorExportOptionSet{X::xoRowNumbers, X::xoTruncate}));
}

// A station over a virtual desk with a one-column grid (heading "O2") to hand off.
struct HandOffBench {
  VirtualClock clock;
  VirtualDesk desk{clock};
  Station station{desk, clock};
  ScopedTempDir folder;
  StringGrid grid;
  HandOffBench() {
    grid.SetColCount(2);
    grid.SetCell(1, 0, "O2");
    station.engine.TempDir = folder.path().string();
  }
};

TEST(HandOff, AppliesTheHeaderOptionsAndReportsAFailedDocument) {
  HandOffBench b;
  b.station.settings.NumberRows = true;
  b.station.engine.ExportStyle = TZorExportStyle::xsFile;
  b.desk.saveName = b.folder / "missing/result";
  b.station.engine.SetExportType(TZorExportType::xtTXT);

  const ExportResult result = b.station.HandOff(b.grid);
  EXPECT_TRUE(b.station.engine.Options.Has(X::xoRowNumbers));
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(b.desk.errors,
            std::vector<std::string>{"Export failed: " + (b.folder / "missing/result.TXT") + ": " + MissingFolderReason()});
  EXPECT_TRUE(b.desk.mainWindowRestored);
}

#ifndef _WIN32
// A folder named in UTF-8 (as Linux names them) shows right in the program's Windows-1252
// messages.
TEST(HandOff, APathWithUmlautsReadsRightInTheMessages) {
  HandOffBench b;
  b.station.engine.ExportStyle = TZorExportStyle::xsFile;
  b.station.engine.SetExportType(TZorExportType::xtCSV);
  std::filesystem::create_directory(b.folder / "M\xc3\xbcller");
  b.desk.saveName = b.folder / "M\xc3\xbcller/readout";
  ASSERT_EQ(b.station.HandOff(b.grid).status, ExportResult::Status::Written);
  EXPECT_EQ(b.desk.infos.back(), "Saved 0 rows to " + (b.folder / "M\xfcller/readout.CSV"));

  b.desk.saveName = b.folder / "M\xc3\xbcller/missing/readout";
  EXPECT_TRUE(b.station.HandOff(b.grid).Failed());
  EXPECT_EQ(b.desk.errors.back(),
            "Export failed: " + (b.folder / "M\xfcller/missing/readout.CSV") + ": " + MissingFolderReason());
}
#endif

TEST(HandOff, ASuccessfulExportShowsNoError) {
  HandOffBench b;
  b.station.engine.SetExportType(TZorExportType::xtCSV);
  EXPECT_EQ(b.station.HandOff(b.grid).status, ExportResult::Status::Written);
  EXPECT_TRUE(b.desk.errors.empty());
  EXPECT_EQ(b.desk.openedDocuments, std::vector<std::string>{b.folder / "ZOR1.CSV"});
}

#ifdef ZEMAT_WITH_PDF
// The report's header names the technician's company and the instrument the readout came from;
// a grid without a readout gets no instrument, and the earlier one is not kept.
TEST(HandOff, TheReportNamesTheCompanyAndTheReadoutsInstrument) {
  HandOffBench b;
  Station& station = b.station;
  station.engine.SetExportType(TZorExportType::xtPDF);
  std::vector<ReportHeading> drawn;
  station.engine.RenderReport = [&](const ReportDocument& report, OutputSink&) { drawn.push_back(report.heading); };
  station.settings.Company = " Heiztechnik M\xfcller ";
  station.settings.Technician = "A. Rossi";
  Readout readout;
  readout.instrument.unit = "QVR 310";
  readout.instrument.serialNumber = "KRYE-0123";
  readout.readAt = 1796725380;

  EXPECT_EQ(station.HandOff(b.grid, &readout).status, ExportResult::Status::Written);
  EXPECT_EQ(station.engine.SuggestedName, "QVR310_KRYE-0123_" + LocalTimeText(readout.readAt, "%Y-%m-%d"));
  EXPECT_EQ(station.HandOff(b.grid).status, ExportResult::Status::Written);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].company, "Heiztechnik M\u00fcller");
  EXPECT_EQ(drawn[0].technician, "A. Rossi");
  EXPECT_EQ(drawn[0].instrument, "QVR 310");
  EXPECT_EQ(drawn[0].serialNumber, "KRYE-0123");
  EXPECT_EQ(drawn[1].company, "Heiztechnik M\u00fcller");
  EXPECT_EQ(drawn[1].instrument, "");
  EXPECT_EQ(station.engine.SuggestedName, "");
}
#endif

// A record that came damaged is missing from the document (or holds what the line made of it):
// the command line says which before the document and does not count the export as done.
TEST(DeliverReadout, RecordsThatCouldNotBeDecodedAreNamedAndTheExportIsIncomplete) {
  VirtualClock clock;
  VirtualDesk desk{clock};
  desk.confirmSelection = false;  // no document needed here
  Station station(desk, clock);
  station.askBeforeIncompleteExport = false;
  Readout readout;
  readout.family = Family::B;
  readout.completeness.total = 5;
  EXPECT_EQ(DeliverReadout(station, readout), Outcome::Done);
  EXPECT_TRUE(desk.errors.empty());

  readout.completeness.undecodable = {{1, "unknown record type"}, {4, "no customer prefix"}};
  EXPECT_EQ(DeliverReadout(station, readout), Outcome::Incomplete);
  EXPECT_EQ(desk.errors, std::vector<std::string>{"2 records could not be decoded (numbers 2, 5)."});
  EXPECT_EQ(desk.handOffs, 2) << "the other records still went to the document";
}

}  // namespace
}  // namespace zemat::testing
