#pragma once
// Simulated instruments for the tests that run the real program against them: each runs on a
// pseudo-terminal in this process and is published as its family's USB cable, as if the
// technician had plugged it in. The device and sysfs folders are one temporary tree for the whole
// test program, because the core reads ZEMAT_DEV_DIR once per process.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/faults.h"
#include "sim/instrument_model.h"
#include "sim/pty_runner.h"

namespace zemat::testing {

// Creates the device and sysfs folders and points ZEMAT_DEV_DIR / ZEMAT_SYSFS_DIR at them before
// any test makes a Station, and XDG_DATA_HOME (the default readout archive) into the same tree;
// removes the tree at the end. Register it with
// ::testing::AddGlobalTestEnvironment before RUN_ALL_TESTS.
class SimulatorFolders final : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  static const std::string& Root();
  static const std::string& DevDir();
  static const std::string& SysfsDir();
};

class SimulatedInstrument {
 public:
  // `family` 'a', 'b' or 'c'; `settings` as zemat-sim's --set takes them. The instrument sits on
  // the tty its cable usually gets, so that all three can be plugged in at once. `pace`: bytes
  // take their time on the line; `faults` as zemat-sim's --fault.
  explicit SimulatedInstrument(char family, const std::map<std::string, std::string>& settings = {},
                               bool pace = false, std::vector<sim::Fault> faults = {});
  ~SimulatedInstrument();
  SimulatedInstrument(const SimulatedInstrument&) = delete;
  SimulatedInstrument& operator=(const SimulatedInstrument&) = delete;

  sim::PtyRunner& Runner() { return *runner_; }
  int ComNumber() const { return runner_->ComNumber(); }
  // The command lines the instrument has received so far.
  std::vector<std::string> Received() const { return runner_->ReceivedLines(); }
  bool ReceivedLine(const std::string& line) const { return TimesReceived(line) > 0; }
  int TimesReceived(const std::string& line) const;

  // Runs `f` with the model, as its family's class (FamilyBModel, FamilyCModel, ...).
  template <typename Model, typename F>
  auto WithModel(F&& f) {
    return runner_->WithModel([&f](sim::InstrumentModel& model) { return f(dynamic_cast<Model&>(model)); });
  }

 private:
  std::unique_ptr<sim::InstrumentModel> model_;
  std::unique_ptr<sim::PtyRunner> runner_;
};

}  // namespace zemat::testing
