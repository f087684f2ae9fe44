#pragma once
// Fixtures of the integration tests: a fixture tree for device links and sysfs, a simulated
// QVR 310 published there as COM33 with its USB cable, a Desk of the real command line with
// its output captured, and the command line run in-process.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_desk.h"
#include "shell/station.h"
#include "sim/family_a_database.h"
#include "sim/family_a_model.h"
#include "sim/pty_runner.h"

namespace zemat::integration {

// This run's fixture tree; ZEMAT_DEV_DIR and ZEMAT_SYSFS_DIR point into it.
struct FixturePaths {
  std::string root;
  std::string devDir;
  std::string sysfsDir;
};
const FixturePaths& Paths();
void CreateFixtureTree();
void RemoveFixtureTree();

std::string DataFile(const std::string& name);

inline constexpr int kQvrPort = 33;  // ttyUSB0

class SimulatedQvr {
 public:
  explicit SimulatedQvr(sim::family_a::QvrSetup setup = DefaultSetup(), bool pace = false,
                        std::vector<sim::Fault> faults = {});
  ~SimulatedQvr();
  static sim::family_a::QvrSetup DefaultSetup();

  sim::PtyRunner& Runner() { return *runner_; }
  std::vector<sim::family_a::Entry> Database();
  std::vector<std::string> Received() const { return runner_->ReceivedLines(); }
  bool ReceivedLine(const std::string& line) const;
  // Waits (up to a second) until the runner has noticed `count` closes of the port.
  bool WaitForPortCloses(int count) const;

 private:
  std::unique_ptr<sim::family_a::QvrModel> model_;
  std::unique_ptr<sim::PtyRunner> runner_;
};

// The command line's Desk, its output kept in strings; a test may cancel the popup.
struct CapturedStreams {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
};
class TestDesk : private CapturedStreams, public cli::CliDesk {
 public:
  TestDesk() : CliDesk(in, out, err, cli::Terminal{}) {}
  std::function<bool()> cancelWhen;
  int handOffs = 0;
  bool PopupCancelled() override { return cancelWhen && cancelWhen(); }
  // The format dialog is cancelled: these tests look at the grid, not at documents.
  bool RunExportSelection(ExportSelection&) override {
    ++handOffs;
    return false;
  }
  std::string Errors() const { return err.str(); }
};

// A station over the real serial transport with every field selected.
struct StationRig {
  TestDesk desk;
  Station station{desk};
  StationRig();
};

// True when the system serial transport of this build can open the simulator's port.
bool SystemTransportReachesSimulator();

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace zemat::integration
