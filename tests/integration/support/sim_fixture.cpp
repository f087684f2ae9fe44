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

namespace {
FixturePaths gPaths;
}

const FixturePaths& Paths() { return gPaths; }

void CreateFixtureTree() {
  std::string pattern = (fs::temp_directory_path() / "zemat-integration-XXXXXX").string();
  gPaths.root = mkdtemp(pattern.data());
  gPaths.devDir = gPaths.root + "/dev";
  gPaths.sysfsDir = gPaths.root + "/sys";
  fs::create_directories(gPaths.devDir);
  fs::create_directories(gPaths.sysfsDir + "/class/tty");
  setenv("ZEMAT_DEV_DIR", gPaths.devDir.c_str(), 1);
  setenv("ZEMAT_SYSFS_DIR", gPaths.sysfsDir.c_str(), 1);
}

void RemoveFixtureTree() {
  std::error_code ec;
  if (!gPaths.root.empty()) fs::remove_all(gPaths.root, ec);
}

std::string DataFile(const std::string& name) { return std::string(ZEMAT_INTEGRATION_DATA_DIR) + "/" + name; }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ExpectSameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return;
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  ADD_FAILURE() << "first difference at byte " << at << "\n  expected: "
                << ::testing::PrintToString(expected.substr(from, 160))
                << "\n  actual:   " << ::testing::PrintToString(actual.substr(from, 160));
}

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "zemat-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

sim::family_a::QvrSetup SimulatedQvr::DefaultSetup() {
  sim::family_a::QvrSetup setup;
  setup.database = sim::family_a::DefaultDatabase();
  return setup;
}

SimulatedQvr::SimulatedQvr(sim::family_a::QvrSetup setup, bool pace, std::vector<sim::Fault> faults)
    : model_(std::make_unique<sim::family_a::QvrModel>(std::move(setup))) {
  sim::PtyRunnerOptions options;
  options.devDir = Paths().devDir;
  options.sysfsDir = Paths().sysfsDir;
  options.ttyName = "ttyUSB0";
  options.usb = sim::FindModelFactory('a')->cable;
  options.pace = pace;
  options.faults = std::move(faults);
  runner_ = std::make_unique<sim::PtyRunner>(*model_, options);
  std::string error;
  if (!runner_->Open(&error)) throw std::runtime_error("simulator: " + error);
  runner_->Start();
}

SimulatedQvr::~SimulatedQvr() { runner_->Stop(); }

std::vector<sim::family_a::Entry> SimulatedQvr::Database() {
  return runner_->WithModel([](sim::InstrumentModel& model) {
    return static_cast<sim::family_a::QvrModel&>(model).Database();
  });
}

bool SimulatedQvr::ReceivedLine(const std::string& line) const {
  const auto lines = Received();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool SimulatedQvr::WaitForPortCloses(int count) const {
  for (int i = 0; i < 100 && runner_->PortCloses() < count; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return runner_->PortCloses() >= count;
}

SimulatedInstrument::SimulatedInstrument(char family, const std::map<std::string, std::string>& settings, bool pace,
                                         std::vector<sim::Fault> faults) {
  const sim::ModelFactory* factory = sim::FindModelFactory(family);
  if (factory == nullptr || factory->make == nullptr) throw std::runtime_error("simulator: no such family");
  sim::ModelOptions options;
  options.settings = settings;
  std::string error;
  model_ = factory->make(options, &error);
  if (!model_) throw std::runtime_error("simulator: " + error);
  sim::PtyRunnerOptions runnerOptions;
  runnerOptions.devDir = Paths().devDir;
  runnerOptions.sysfsDir = Paths().sysfsDir;
  runnerOptions.ttyName = factory->defaultTty;
  runnerOptions.usb = factory->cable;
  runnerOptions.pace = pace;
  runnerOptions.faults = std::move(faults);
  runner_ = std::make_unique<sim::PtyRunner>(*model_, runnerOptions);
  if (!runner_->Open(&error)) throw std::runtime_error("simulator: " + error);
  runner_->Start();
}

SimulatedInstrument::~SimulatedInstrument() { runner_->Stop(); }

int SimulatedInstrument::TimesReceived(const std::string& line) const {
  const auto lines = Received();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

StationRig::StationRig() {
  desk.AttachTicks(&station.ticks);
  station.settings.FieldSelected.fill(true);
  station.settings.YearFormatIndex = 0;
}

bool SystemTransportReachesSimulator() { return SystemTransportReaches(kQvrPort); }

bool SystemTransportReaches(int comNumber) { return MakeSystemTransport()->Probe(comNumber); }

CliRun RunCli(const std::vector<std::string>& args, const std::string& input) {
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
