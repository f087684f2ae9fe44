/*
 * Builds the integration fixtures. SimulatedQvr makes a family-A model and hands it to a PtyRunner
 * that publishes it as ttyUSB0 with family A's cable under the simulators' folders. The
 * constructor opens and starts the runner, and the destructor stops it. StationRig wires a
 * TestDesk to a Station set up as the command line does. RunCli runs the command line in-process
 * over string streams.
 */
#include "support/sim_fixture.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "cli/command_line.h"
#include "link/serial_transport.h"
#include "sim/models.h"

namespace zemat::integration {

namespace fs = std::filesystem;

std::string DataFile(const std::string& name) { return std::string(ZEMAT_INTEGRATION_DATA_DIR) + "/" + name; }

sim::family_a::QvrSetup SimulatedQvr::DefaultSetup() {
  sim::family_a::QvrSetup setup;
  setup.database = sim::family_a::DefaultDatabase();
  return setup;
}

SimulatedQvr::SimulatedQvr(sim::family_a::QvrSetup setup, bool pace, std::vector<sim::Fault> faults)
    : model_(std::make_unique<sim::family_a::QvrModel>(std::move(setup))) {
  sim::PtyRunnerOptions options;
  options.devDir = SimulatorFolders::DevDir();
  options.sysfsDir = SimulatorFolders::SysfsDir();
  options.ttyName = "ttyUSB0";
  options.usb = sim::FindModelFactory('a')->cable;
  options.pace = pace;
  options.faults = std::move(faults);
  runner_ = std::make_unique<sim::PtyRunner>(*model_, options);
  std::string error;
  // An open failure throws, so Start is never reached and the test fails while constructing the
  // fixture.
  if (!runner_->Open(&error)) throw std::runtime_error("simulator: " + error);
  runner_->Start();
}

SimulatedQvr::~SimulatedQvr() { runner_->Stop(); }

std::vector<sim::family_a::Entry> SimulatedQvr::Database() {
  return runner_->WithModel([](sim::InstrumentModel& model) {
    // The cast holds because the runner was given the QvrModel made in the constructor.
    return static_cast<sim::family_a::QvrModel&>(model).Database();
  });
}

bool SimulatedQvr::ReceivedLine(const std::string& line) const {
  const auto lines = Received();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool SimulatedQvr::WaitForPortCloses(int count) const {
  // The runner is polled for up to 100 × 10 ms = 1 s.
  for (int i = 0; i < 100 && runner_->PortCloses() < count; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The count is checked again after the loop, so a close seen during the last sleep still counts.
  return runner_->PortCloses() >= count;
}

StationRig::StationRig() {
  desk.AttachTicks(&station.ticks);
  // As the command line sets it up: an incomplete read is said, not asked about.
  station.askBeforeIncompleteExport = false;
  station.settings.FieldSelected.fill(true);
  station.settings.YearFormatIndex = 0;
}

bool SystemTransportReachesSimulator() { return SystemTransportReaches(kQvrPort); }

bool SystemTransportReaches(int comNumber) { return MakeSystemTransport()->Probe(comNumber); }

CliRun RunCli(const std::vector<std::string>& args, const std::string& input) {
  // argv points into args, which outlives the call. "zemat-export" stands as the program name.
  std::vector<const char*> argv = {"zemat-export"};
  for (const auto& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err, cli::Terminal{});
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace zemat::integration
