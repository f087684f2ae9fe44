/*
 * Creates one temporary device and sysfs tree for the whole test program and runs simulated
 * instruments on pseudo-terminals inside it. SimulatorFolders::SetUp has to run before any
 * SimulatedInstrument is built, because the instrument's runner takes its folders from the statics
 * that SetUp fills. Each instrument builds its family's model, opens a runner on that model and
 * starts it; the destructor stops the runner.
 */
#include "simulated_instrument.h"

#include <stdlib.h>

#include <QSettings>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "sim/models.h"

namespace zemat::app::testing {

namespace fs = std::filesystem;

namespace {
// Filled by SetUp and read by every instrument; empty until SetUp runs.
std::string gRoot;
std::string gDevDir;
std::string gSysfsDir;
}  // namespace

void SimulatorFolders::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "zemat-gui-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern becomes the path of the new folder.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the simulator folders");
  gRoot = pattern;
  gDevDir = gRoot + "/dev";
  gSysfsDir = gRoot + "/sys";
  fs::create_directories(gDevDir);
  fs::create_directories(gSysfsDir + "/class/tty");
  fs::create_directories(gRoot + "/qt");
  // The overwrite flag 1 replaces any value already set in the environment.
  setenv("ZEMAT_DEV_DIR", gDevDir.c_str(), 1);
  setenv("ZEMAT_SYSFS_DIR", gSysfsDir.c_str(), 1);
  // QFileDialog writes its sidebar and last folder into QtProject.conf when it closes.
  const QString qtSettings = QString::fromStdString(gRoot + "/qt");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtSettings);
}

void SimulatorFolders::TearDown() {
  std::error_code ec;
  // With an error code, remove_all does not throw if removal fails; an empty root means no folder
  // was ever created.
  if (!gRoot.empty()) fs::remove_all(gRoot, ec);
}

const std::string& SimulatorFolders::DevDir() { return gDevDir; }
const std::string& SimulatorFolders::SysfsDir() { return gSysfsDir; }

SimulatedInstrument::SimulatedInstrument(char family, std::map<std::string, std::string> settings) {
  const sim::ModelFactory* factory = sim::FindModelFactory(family);
  // A family without a factory or make function throws, which ends the test that asked for it.
  if (!factory || !factory->make) throw std::runtime_error(std::string("no simulator for family ") + family);
  sim::ModelOptions options;
  options.settings = std::move(settings);
  std::string error;
  model_ = factory->make(options, &error);
  if (!model_) throw std::runtime_error("simulator: " + error);

  sim::PtyRunnerOptions runnerOptions;
  runnerOptions.devDir = SimulatorFolders::DevDir();
  runnerOptions.sysfsDir = SimulatorFolders::SysfsDir();
  runnerOptions.ttyName = factory->defaultTty;
  runnerOptions.usb = factory->cable;
  runnerOptions.pace = false;
  runner_ = std::make_unique<sim::PtyRunner>(*model_, runnerOptions);
  // The runner must open successfully before it starts; any error text goes into the exception.
  if (!runner_->Open(&error)) throw std::runtime_error("simulator: " + error);
  runner_->Start();
}

SimulatedInstrument::~SimulatedInstrument() { runner_->Stop(); }

// Looks for an exact whole-line match in a snapshot of the lines received so far.
bool SimulatedInstrument::ReceivedLine(const std::string& line) const {
  const auto lines = Received();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace zemat::app::testing
