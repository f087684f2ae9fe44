// Real-time behaviour: a wait costs (almost) no processor time, and a paced export takes the time
// its bytes need on the line, not more.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <optional>

#include "instruments/family_b/cable.h"
#include "instruments/family_b/memory.h"
#include "instruments/family_b/steps.h"
#include "instruments/family_a/database.h"
#include "sim/family_a_records.h"
#include "sim/family_b_model.h"
#include "export/string_grid_export.h"
#include "support/quiet_desk.h"
#include "support/scoped_temp_dir.h"
#include "support/sim_fixture.h"
#include "table/catalogue.h"
#ifdef ZEMAT_WITH_PDF
#include "report/report_renderer.h"
#endif

namespace zemat::integration {
namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

TEST(Performance, WaitingOutATimeOutCostsAlmostNoProcessorTime) {
  SimulatedQvr qvr(SimulatedQvr::DefaultSetup(), false, {*sim::ParseFault("lose@R001")});
  if (!SystemTransportReachesSimulator()) GTEST_SKIP() << "no system serial transport in this build";
  StationRig rig;
  rig.station.ChooseExchangePort();
  rig.station.exchange.OpenExchangePort();
  rig.station.exchange.ApplyExchangeSpeed();

  const double cpuBefore = ThreadCpuSeconds();
  const auto start = Clock::now();
  rig.station.exchange.Exchange("R001");
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  rig.station.exchange.Close();

  EXPECT_TRUE(rig.station.exchange.ExchangeTimedOut);
  EXPECT_GT(wall, 1.8);
  EXPECT_LT(wall, 2.3);
  std::cout << "[ measured ] 2 s time-out: " << wall << " s wall, " << cpu * 1000 << " ms CPU ("
            << 100 * cpu / wall << " % of one core)\n";
  EXPECT_LT(cpu / wall, 0.02);
}

// Fifteen customers with three measurements each: about five seconds of line time at 9600 bit/s.
sim::family_a::QvrSetup BusyDatabase() {
  sim::family_a::QvrSetup setup;
  for (int customer = 0; customer < 15; ++customer) {
    sim::family_a::Entry entry = {sim::family_a::CustomerLine(std::to_string(5000 + customer))};
    for (int k = 0; k < 3; ++k) {
      sim::family_a::Measurement m;
      m.time = {26, 3, 1 + customer, 8 + k, 5 * k};
      m.fuel = 1 + (customer + k) % 8;
      m.airTemperature = 18.5 + k;
      m.flueGasTemperature = 150.0 + customer;
      m.boilerTemperature = 62.0;
      m.o2 = 4.1 + 0.1 * k;
      m.co2 = 9.6;
      m.co = 20 + customer;
      m.coAirFree = 24;
      m.no = 35;
      m.nox = 37;
      m.pressure = -0.12;
      m.lambda = 1.24;
      m.flueGasLoss = 6.4;
      m.soot = 0.5;
      entry.push_back(sim::family_a::MeasurementLine(m));
    }
    entry.push_back(sim::family_a::EndOfEntry());
    setup.database.push_back(entry);
  }
  return setup;
}

TEST(Performance, APacedExportTakesTheTimeOfItsBytesOnTheLine) {
  SimulatedQvr qvr(BusyDatabase(), true);
  if (!SystemTransportReachesSimulator()) GTEST_SKIP() << "no system serial transport in this build";
  StationRig rig;
  const int64_t bytesBefore = qvr.Runner().LineBytes();
  const double cpuBefore = ThreadCpuSeconds();
  const auto start = Clock::now();
  EXPECT_EQ(rig.station.ExecuteExport(Family::A), Outcome::Done) << rig.desk.Errors();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  const int64_t bytes = qvr.Runner().LineBytes() - bytesBefore;
  const double lineTime = static_cast<double>(bytes) * 10 / 9600;
  std::cout << "[ measured ] paced export: " << bytes << " bytes, " << lineTime << " s on the line, " << wall
            << " s wall (" << 100 * (wall / lineTime - 1) << " % more), " << cpu << " s CPU\n";
  EXPECT_EQ(family_a::GatherDatabase(rig.station.lastReadout.value().replies).lines.size(), 15u * 4);
  EXPECT_LT(wall, lineTime * 1.10);
}

// A Plus instrument with 500 records, paced at its line speed: the transfer alone (the check
// before it reads every record at 9600 bit/s, over a minute for this memory) switches to
// 115200 bit/s and then takes little more than the time its bytes need on the line.
//
// Two things cost time beyond the bytes, and the bound names them instead of hiding them in the
// percentage: the protocol's fixed waits (opening with its two 60 ms modem-line pauses, the speed
// change with its five drains of up to a tick each), measured here; and the turn-around of each
// request on the pseudo-terminal, allowed per request: the simulator's and the program's
// wake-ups take 0.1 to 0.2 ms on a quiet machine, but on a shared one their tail brings the mean
// over a transfer to 0.5 to 1.7 ms (any client, not only this program, sees it; a USB-serial
// cable needs a 1 ms frame or more for each reply too).
TEST(Performance, APlusTransferTakesTheTimeOfItsBytesAtTheHigherSpeed) {
  constexpr int kRz470Port = 34;
  constexpr double kTurnAroundPerRequest = 0.002;  // s
  SimulatedInstrument rz('b', {{"plus", "yes"}, {"records", "500"}}, true);
  if (!SystemTransportReaches(kRz470Port)) GTEST_SKIP() << "no system serial transport in this build";
  StationRig rig;

  // Status texts mark the phases: the fixed waits lie between "Open Comport" and "Get
  // information" and between "Change data speed" and "Get Fuel".
  std::map<std::string, Clock::time_point> phaseStart;
  int64_t bytesAtSpeedChange = -1;
  int instrumentSpeed = 0;
  rig.desk.onActivity = [&](const std::string& text) {
    phaseStart.emplace(text, Clock::now());
    if (text == "Change data speed") bytesAtSpeedChange = rz.Runner().LineBytes();
    if (text.find("Prepare records") != std::string::npos)
      instrumentSpeed = rz.WithModel<sim::FamilyBModel>([](sim::FamilyBModel& m) { return m.LineSpeed(); });
  };
  rig.station.session.SetCables({family_b::kCable});
  SessionContext context{rig.desk, rig.desk, rig.desk, rig.station.session, rig.station.settings, {}, {}};
  Readout readout;
  context.transcript = Transcript(readout.replies, family_b::kTransferStep);

  const int64_t bytesBefore = rz.Runner().LineBytes();
  const size_t requestsBefore = rz.Received().size();
  const double cpuBefore = ThreadCpuSeconds();
  const auto start = Clock::now();
  family_b::TransferMeasurements(context, readout);
  EXPECT_NE(readout.completeness.state, Completeness::State::Failed) << rig.desk.Errors();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  const int64_t bytes = rz.Runner().LineBytes() - bytesBefore;
  const auto requests = static_cast<double>(rz.Received().size() - requestsBefore);

  auto between = [&phaseStart](const char* from, const char* to) {
    if (!phaseStart.count(from) || !phaseStart.count(to)) return 0.0;
    return std::chrono::duration<double>(phaseStart[to] - phaseStart[from]).count();
  };
  const double fixedWaits = between("Open Comport", "Get information") + between("Change data speed", "Get Fuel");
  ASSERT_GE(bytesAtSpeedChange, bytesBefore);
  const int64_t slowBytes = bytesAtSpeedChange - bytesBefore;
  const double lineTime =
      static_cast<double>(slowBytes) * 10 / 9600 + static_cast<double>(bytes - slowBytes) * 10 / 115200;
  const double beyondWaits = wall - fixedWaits;
  std::cout << "[ measured ] paced Plus transfer: " << bytes << " bytes (" << slowBytes << " at 9600 bit/s), "
            << lineTime << " s on the line, " << wall << " s wall (" << 100 * (wall / lineTime - 1)
            << " % more), " << cpu << " s CPU\n"
            << "[ measured ] of which fixed protocol waits " << fixedWaits << " s; without them "
            << 100 * (beyondWaits / lineTime - 1) << " % more, " << 1000 * (beyondWaits - lineTime) / requests
            << " ms per request over " << requests << " requests\n";
  EXPECT_EQ(instrumentSpeed, 115200);
  EXPECT_EQ(readout.grid.RowCount() - 1, 500 / 5 * 11);  // every fifth record a single row or a series of four
  EXPECT_LT(fixedWaits, 0.8);
  EXPECT_LT(beyondWaits, lineTime * 1.10 + requests * kTurnAroundPerRequest);
}

// The whole "Execute Export" of a Plus instrument with 500 records, up to the document: the info,
// then, with the fast Plus export, a transfer that checks each record's date as it reads it at
// 115200 bit/s. Without the setting a check pass reads every record at 9600 bit/s first, which
// alone takes about a minute for this memory (the DISABLED_ test below measures it, by hand:
// --gtest_also_run_disabled_tests).
struct PlusExportFigures {
  double wall = 0, lineTime = 0, fixedWaits = 0, requests = 0;
  int64_t bytes = 0, slowBytes = 0;
};

// Nothing when this build has no system serial transport.
std::optional<PlusExportFigures> MeasurePlusExport(bool fast) {
  SimulatedInstrument rz('b', {{"plus", "yes"}, {"records", "500"}}, true);
  PlusExportFigures f;
  if (!SystemTransportReaches(34)) return std::nullopt;
  StationRig rig;
  rig.station.settings.FastPlusExport = fast;
  std::map<std::string, Clock::time_point> phaseStart;
  int64_t bytesAtSpeedChange = -1;
  rig.desk.onActivity = [&](const std::string& text) {
    phaseStart.emplace(text, Clock::now());
    if (text == "Change data speed") bytesAtSpeedChange = rz.Runner().LineBytes();
  };
  rig.station.session.SetCables({family_b::kCable});  // as the station opens the family B session
  SessionContext context{rig.desk, rig.desk, rig.desk, rig.station.session, rig.station.settings, {}, {}};
  Readout readout;
  const int64_t bytesBefore = rz.Runner().LineBytes();
  const size_t requestsBefore = rz.Received().size();
  const auto start = Clock::now();
  family_b::ReadExport(context, readout);
  f.wall = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_NE(readout.completeness.state, Completeness::State::Failed) << rig.desk.Errors();
  EXPECT_EQ(readout.grid.RowCount() - 1, 500 / 5 * 11);
  f.bytes = rz.Runner().LineBytes() - bytesBefore;
  f.slowBytes = bytesAtSpeedChange - bytesBefore;
  f.requests = static_cast<double>(rz.Received().size() - requestsBefore);
  f.lineTime = static_cast<double>(f.slowBytes) * 10 / 9600 + static_cast<double>(f.bytes - f.slowBytes) * 10 / 115200;
  auto between = [&phaseStart](const char* from, const char* to) {
    if (!phaseStart.count(from) || !phaseStart.count(to)) return 0.0;
    return std::chrono::duration<double>(phaseStart[to] - phaseStart[from]).count();
  };
  f.fixedWaits = between("Open Comport", "Get information") + between("Change data speed", "Get Fuel");
  std::cout << "[ measured ] paced Plus export of 500 records" << (fast ? " with the fast check" : "") << ": "
            << f.bytes << " bytes (" << f.slowBytes << " at 9600 bit/s), " << f.lineTime << " s on the line, "
            << f.wall << " s wall (" << f.wall / f.lineTime << " x the line time), " << f.requests
            << " requests, fixed protocol waits of the transfer " << f.fixedWaits << " s\n";
  return f;
}

TEST(Performance, AFastPlusExportTakesLittleMoreThanItsBytesOnTheLine) {
  constexpr double kTurnAroundPerRequest = 0.002;  // s, as for the transfer above
  // The info before the transfer opens the port too: its two 60 ms modem-line pauses.
  constexpr double kInfoOpening = 0.2;               // s
  const std::optional<PlusExportFigures> measured = MeasurePlusExport(true);
  if (!measured) GTEST_SKIP() << "no system serial transport in this build";
  const PlusExportFigures& f = *measured;
  EXPECT_LT(f.fixedWaits, 0.8);
  EXPECT_LT(f.wall - f.fixedWaits - kInfoOpening, f.lineTime * 1.10 + f.requests * kTurnAroundPerRequest);
}

#ifdef ZEMAT_WITH_PDF
// The report of a long day: 200 measurements of every field, drawn and written in under 2 s.
TEST(Performance, APdfReportOfTwoHundredMeasurementsTakesUnderTwoSeconds) {
  testing::ScopedTempDir folder;
  testing::QuietDesk desk;
  TZorStringGridExport engine{desk};
  StringGrid grid;
  grid.SetColCount(kFieldCount + 1);
  grid.SetRowCount(201);
  for (int c = 0; c < kFieldCount; ++c)
    grid.SetCell(c + 1, 0, std::string(EnglishHeadings[c]) + "  " + std::string(UnitSuffixes[c]));
  for (int r = 1; r <= 200; ++r)
    for (int c = 1; c <= kFieldCount; ++c) grid.SetCell(c, r, std::to_string(r * c % 997) + ",5");
  engine.Grid = &grid;
  engine.RenderReport = report::PdfReportRenderer();
  engine.SetExportType(TZorExportType::xtPDF);
  engine.ExportToFile(folder / "warm-up.pdf");  // the fonts are found once per process

  const auto start = Clock::now();
  const ExportResult result = engine.ExportToFile(folder / "day.pdf");
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(result.status, ExportResult::Status::Written) << result.Message();
  std::cout << "PDF report of 200 measurements: " << seconds << " s, "
            << std::filesystem::file_size(folder / "day.pdf") / 1024 << " KiB\n";
  EXPECT_LT(seconds, 2.0);
}
#endif

TEST(Performance, DISABLED_ADefaultPlusExportReadsEveryRecordTwice) {
  if (!MeasurePlusExport(false)) GTEST_SKIP() << "no system serial transport in this build";
}

}  // namespace
}  // namespace zemat::integration
