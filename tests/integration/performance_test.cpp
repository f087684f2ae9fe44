// Real-time behaviour: a wait costs (almost) no processor time, and a paced export takes the time
// its bytes need on the line, not more.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "instruments/operations.h"
#include "sim/family_a_records.h"
#include "support/sim_fixture.h"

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
  EXPECT_EQ(ExecuteExport(rig.station, Family::A), Outcome::Done) << rig.desk.Errors();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = ThreadCpuSeconds() - cpuBefore;
  const int64_t bytes = qvr.Runner().LineBytes() - bytesBefore;
  const double lineTime = static_cast<double>(bytes) * 10 / 9600;
  std::cout << "[ measured ] paced export: " << bytes << " bytes, " << lineTime << " s on the line, " << wall
            << " s wall (" << 100 * (wall / lineTime - 1) << " % more), " << cpu << " s CPU\n";
  EXPECT_EQ(rig.station.familyARawLines.size(), 15u * 4);
  EXPECT_LT(wall, lineTime * 1.10);
}

}  // namespace
}  // namespace zemat::integration
