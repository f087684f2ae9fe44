/*
 * Keeps one temporary folder tree for the whole test program in file-level strings, made by
 * SimulatorFolders::SetUp and removed by TearDown, and lets each SimulatedInstrument build its
 * family's model and a PtyRunner that publishes it inside that tree. SetUp must run before any
 * instrument is constructed, because the constructor reads DevDir and SysfsDir. The runner holds a
 * reference to the model, and runner_ is declared after model_, so it is destroyed first.
 */
#include "support/simulators/simulated_instrument.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "sim/models.h"

namespace zemat::testing {

namespace fs = std::filesystem;

namespace {
// Stays empty until SetUp has made the tree, so TearDown after a failed mkdtemp removes nothing.
std::string gRoot;
std::string gDevDir;
std::string gSysfsDir;
}  // namespace

void SimulatorFolders::SetUp() {
  // mkdtemp replaces the trailing XXXXXX in place, which is why it is given the string's own
  // buffer and the result is read back from pattern.
  std::string pattern = (fs::temp_directory_path() / "zemat-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the simulator folders");
  gRoot = pattern;
  gDevDir = gRoot + "/dev";
  gSysfsDir = gRoot + "/sys";
  fs::create_directories(gDevDir);
  fs::create_directories(gSysfsDir + "/class/tty");
  // The overwrite flag 1 replaces any value inherited from the surrounding environment.
  setenv("ZEMAT_DEV_DIR", gDevDir.c_str(), 1);
  setenv("ZEMAT_SYSFS_DIR", gSysfsDir.c_str(), 1);
  // Exports archive their readouts by default: into this tree, never into the user's archive.
  setenv("XDG_DATA_HOME", (gRoot + "/data").c_str(), 1);
}

void SimulatorFolders::TearDown() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  if (!gRoot.empty()) fs::remove_all(gRoot, ec);
}

const std::string& SimulatorFolders::Root() { return gRoot; }
const std::string& SimulatorFolders::DevDir() { return gDevDir; }
const std::string& SimulatorFolders::SysfsDir() { return gSysfsDir; }

SimulatedInstrument::SimulatedInstrument(char family, const std::map<std::string, std::string>& settings, bool pace,
                                         std::vector<sim::Fault> faults) {
  const sim::ModelFactory* factory = sim::FindModelFactory(family);
  // A missing factory and a factory without a make function are both treated as no simulator; the
  // message ends with the family character.
  if (factory == nullptr || factory->make == nullptr)
    throw std::runtime_error(std::string("no simulator for family ") + family);
  sim::ModelOptions options;
  options.settings = settings;
  std::string error;
  model_ = factory->make(options, &error);
  // make reports failure by returning an empty pointer and filling error.
  if (!model_) throw std::runtime_error("simulator: " + error);

  sim::PtyRunnerOptions runnerOptions;
  runnerOptions.devDir = SimulatorFolders::DevDir();
  runnerOptions.sysfsDir = SimulatorFolders::SysfsDir();
  runnerOptions.ttyName = factory->defaultTty;
  runnerOptions.usb = factory->cable;
  runnerOptions.pace = pace;
  runnerOptions.faults = std::move(faults);
  runner_ = std::make_unique<sim::PtyRunner>(*model_, runnerOptions);
  // Throws before Start, so Start is only reached on a runner that opened.
  if (!runner_->Open(&error)) throw std::runtime_error("simulator: " + error);
  runner_->Start();
}

SimulatedInstrument::~SimulatedInstrument() { runner_->Stop(); }

int SimulatedInstrument::TimesReceived(const std::string& line) const {
  const auto lines = Received();
  // Received returns a copy of the lines; std::count matches whole lines exactly, so a line that
  // only contains `line` is not counted.
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace zemat::testing
