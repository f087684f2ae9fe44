#pragma once
// Simulated instruments for the window tests: each runs on a pseudo-terminal in this process and
// is published as its family's USB cable, as if the technician had plugged it in. The device and
// sysfs folders are one temporary tree for the whole test program, because the core reads
// ZEMAT_DEV_DIR once per process.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/instrument_model.h"
#include "sim/pty_runner.h"

namespace zemat::app::testing {

// Creates the device and sysfs folders and points ZEMAT_DEV_DIR / ZEMAT_SYSFS_DIR at them before
// any test makes a Station; Qt's own user settings (the file dialog keeps some) go there too,
// never into the user's configuration. Removes the tree at the end.
class SimulatorFolders final : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  static const std::string& DevDir();
  static const std::string& SysfsDir();
};

class SimulatedInstrument {
 public:
  // `family` 'a', 'b' or 'c'; `settings` as zemat-sim's --set takes them. Replies go out at once
  // (no pacing at the line speed): these tests look at the window, not at timing.
  explicit SimulatedInstrument(char family, std::map<std::string, std::string> settings = {});
  ~SimulatedInstrument();
  SimulatedInstrument(const SimulatedInstrument&) = delete;
  SimulatedInstrument& operator=(const SimulatedInstrument&) = delete;

  // The command lines the instrument has received so far.
  std::vector<std::string> Received() const { return runner_->ReceivedLines(); }
  bool ReceivedLine(const std::string& line) const;
  sim::PtyRunner& Runner() { return *runner_; }

  // Runs `f` with the model, cast to its family's class.
  template <typename Model, typename F>
  auto WithModel(F&& f) {
    return runner_->WithModel([&f](sim::InstrumentModel& model) { return f(dynamic_cast<Model&>(model)); });
  }

 private:
  std::unique_ptr<sim::InstrumentModel> model_;
  std::unique_ptr<sim::PtyRunner> runner_;
};

}  // namespace zemat::app::testing
