#pragma once
// Fixtures of the integration tests: a simulated QVR 310 with a database of its own, published as
// COM33 with its USB cable, a Desk of the real command line with its output captured, and the
// command line run in-process. The simulators' folders and the families' simulated instruments
// are the tests' shared ones (support/simulators).
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_desk.h"
#include "station/station.h"
#include "sim/family_a_database.h"
#include "sim/family_a_model.h"
#include "sim/pty_runner.h"
#include "support/golden.h"
#include "support/scoped_temp_dir.h"
#include "support/simulators/simulated_instrument.h"

namespace zemat::integration {

using testing::ReadBytes;
using testing::ScopedTempDir;
using testing::SimulatedInstrument;
using testing::SimulatorFolders;

// Byte for byte, with the first difference shown.
inline void ExpectSameBytes(const std::string& actual, const std::string& expected) {
  EXPECT_TRUE(testing::SameBytes(actual, expected));
}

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
  std::function<void(const std::string&)> onActivity;  // sees every status text as it is set
  int handOffs = 0;
  bool PopupCancelled() override { return cancelWhen && cancelWhen(); }
  void SetActivity(const std::string& text) override {
    if (onActivity) onActivity(text);
  }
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
bool SystemTransportReaches(int comNumber);

#define SKIP_UNLESS_TRANSPORT_REACHES(comNumber)                                                    \
  if (!::zemat::integration::SystemTransportReaches(comNumber)) {                                  \
    GTEST_SKIP() << "the system serial transport of this build cannot open the simulator's port"; \
  }

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace zemat::integration
